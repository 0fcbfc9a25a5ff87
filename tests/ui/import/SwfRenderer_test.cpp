// Our Flash renderer and player, probed pixel by pixel on movies the tests write: every kind of
// fill, sprites, morphs, colour transforms, masks and text; the rules of the format a player
// must keep (even-odd and nonzero fills, glyphs by the nonzero rule, caps of their own at each
// end of a line, lines of no length drawn as dots, gradients in linear light, style groups, nested sprites,
// transparent gradient stops, premultiplied JPEG alpha, the first of two definitions, empty bitmaps left
// out); random access against sequential play; zoom; JPEG bitmaps with their tables and alpha; refused files;
// the importer's sampling.
#include <QBuffer>
#include <QImageWriter>
#include <QtTest>

#include "core/import/SwfFixture.h"
#include "platform/import/SwfFrames.h"
#include "platform/import/SwfPlayer.h"

using namespace glow;
using namespace glow::testing;

namespace {

QByteArray bytesOf(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// Within a few levels of (r, g, b): edges are antialiased and JPEG is lossy.
bool near(QRgb c, int r, int g, int b, int tolerance = 6) {
    return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
           std::abs(qBlue(c) - b) <= tolerance;
}

QString rgbText(QRgb c) { return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

std::vector<uint8_t> jpegOf(QColor color, int quality = 95) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(color);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(img);
    return std::vector<uint8_t>(out.begin(), out.end());
}

// ---- small movies, one for each rule; every one on black, one stage pixel per picture pixel

swfw::SwfWriter onBlack(int width, int height) {
    swfw::SwfWriter w(8, width, height, 12);
    w.background({0, 0, 0, 255});
    return w;
}

std::vector<uint8_t> finished(swfw::SwfWriter& w, int frames = 1) {
    for (int k = 0; k < frames; ++k) w.main.showFrame();
    return w.finish(false);
}

// Two overlapping squares at x drawn the same way round with one fill, by the nonzero rule when
// `winding` (a DefineShape4 asking for it).
swfw::ShapeBuilder twoSquares(int x, swf::Rgba c, bool winding = false) {
    swfw::ShapeBuilder s;
    const int f = s.solid(c);
    s.rect((x + 0) * kTw, 0, (x + 12) * kTw, 12 * kTw, f);
    s.rect((x + 4) * kTw, 4 * kTw, (x + 16) * kTw, 16 * kTw, f);
    if (winding) s.fillByWinding();
    return s;
}

// Left: the two squares. Right: the same two squares as a mask over white.
std::vector<uint8_t> evenOddMovie() {
    swfw::SwfWriter w = onBlack(32, 16);
    w.main.place(1, {.character = w.defineShape(twoSquares(0, {255, 0, 0, 255}))});
    w.main.place(
        2, {.character = w.defineShape(twoSquares(16, {255, 255, 255, 255})), .clipDepth = uint16_t{3}});
    w.main.place(3, {.character = w.defineShape(rectShape(16, 0, 32, 16, {255, 255, 255, 255}))});
    return finished(w);
}

// As the even-odd movie with DefineShape4 shapes that fill by the nonzero rule, and a third
// pair of squares (DefineShape4 without the rule) on the right.
std::vector<uint8_t> windingMovie() {
    swfw::SwfWriter w = onBlack(48, 16);
    w.main.place(1, {.character = w.defineShape(twoSquares(0, {255, 0, 0, 255}, true), 4)});
    w.main.place(2, {.character = w.defineShape(twoSquares(16, {255, 255, 255, 255}, true), 4),
                     .clipDepth = uint16_t{3}});
    w.main.place(3, {.character = w.defineShape(rectShape(16, 0, 32, 16, {255, 255, 255, 255}))});
    w.main.place(4, {.character = w.defineShape(twoSquares(32, {255, 0, 0, 255}), 4)});
    return finished(w);
}

// Lines 10 pixels wide from x = 10 to x = 50: at y = 10 with no start cap and a square end cap,
// at y = 30 with a round start cap and no end cap.
std::vector<uint8_t> endCapsMovie() {
    swfw::SwfWriter w = onBlack(64, 40);
    swfw::ShapeBuilder s;
    const int square = s.line(10 * kTw, {255, 0, 0, 255}, swf::Cap::None, swf::Cap::Square);
    const int round = s.line(10 * kTw, {0, 255, 0, 255}, swf::Cap::Round, swf::Cap::None);
    for (const auto& [style, y] : {std::pair{square, 10}, std::pair{round, 30}}) {
        s.style(0, 0, style);
        s.moveTo(10 * kTw, y * kTw);
        s.lineTo(50 * kTw, y * kTw);
    }
    w.main.place(1, {.character = w.defineShape(s, 4)});
    return finished(w);
}

// Black to white over x = 0..255: blended in linear light on the top half, as stored on the
// bottom half.
std::vector<uint8_t> linearRgbMovie() {
    swfw::SwfWriter w = onBlack(256, 16);
    swfw::ShapeBuilder s;
    swf::Matrix m;
    m.a = m.d = 255.0 * kTw / 32768;
    m.tx = 127.5 * kTw;
    const std::vector<swfw::Stop> blackToWhite = {{0, {0, 0, 0, 255}}, {255, {255, 255, 255, 255}}};
    const int light = s.linear(m, blackToWhite, 0, true);
    const int stored = s.linear(m, blackToWhite);
    s.rect(0, 0, 256 * kTw, 8 * kTw, light);
    s.rect(0, 8 * kTw, 256 * kTw, 16 * kTw, stored);
    w.main.place(1, {.character = w.defineShape(s, 4)});
    return finished(w);
}

// A bitmap 0 pixels wide filling the left half, a red square on the right half.
std::vector<uint8_t> emptyBitmapMovie() {
    swfw::SwfWriter w = onBlack(16, 16);
    const uint16_t id = w.defineLossless(0, 16, {}, false);
    swfw::ShapeBuilder s;
    swf::Matrix m;
    m.a = m.d = kTw;
    const int f = s.bitmap(id, m, true, false);
    s.rect(0, 0, 8 * kTw, 16 * kTw, f);
    w.main.place(1, {.character = w.defineShape(s)});
    w.main.place(2, {.character = w.defineShape(rectShape(8, 0, 16, 16, {255, 0, 0, 255}))});
    return finished(w);
}

// A red square with a green stroke 4 pixels wide, then a new style group: a blue square over
// the right half, stroke included.
std::vector<uint8_t> styleGroupsMovie() {
    swfw::SwfWriter w = onBlack(24, 24);
    swfw::ShapeBuilder s;
    const int red = s.solid({255, 0, 0, 255});
    const int green = s.line(4 * kTw, {0, 255, 0, 255});
    s.rect(4 * kTw, 4 * kTw, 20 * kTw, 20 * kTw, red, green);
    s.newStyles();
    const int blue = s.solid({0, 0, 255, 255});
    s.rect(12 * kTw, 0, 24 * kTw, 24 * kTw, blue);
    w.main.place(1, {.character = w.defineShape(s)});
    return finished(w);
}

// A sprite of two frames (red, green) inside a sprite of three, inside a movie of six.
std::vector<uint8_t> nestedSpriteMovie() {
    swfw::SwfWriter w = onBlack(16, 16);
    swfw::TimelineBuilder parent;
    parent.place(1, {.character = redGreenSprite(w, 16)});
    for (int k = 0; k < 3; ++k) parent.showFrame();
    w.main.place(1, {.character = w.defineSprite(parent)});
    return finished(w, 6);
}

// Transparent blue to opaque red across the stage, the middle at pixel 16's centre.
std::vector<uint8_t> transparentStopMovie() {
    swfw::SwfWriter w = onBlack(33, 8);
    swfw::ShapeBuilder s;
    swf::Matrix m;
    m.a = m.d = 32.0 * kTw / 32768;
    m.tx = 16.5 * kTw;
    const int f = s.linear(m, {{0, {0, 0, 255, 0}}, {255, {255, 0, 0, 255}}});
    s.rect(0, 0, 33 * kTw, 8 * kTw, f);
    w.main.place(1, {.character = w.defineShape(s)});
    return finished(w);
}

// A grey JPEG whose alpha plane is 128 everywhere.
std::vector<uint8_t> jpegAlphaMovie() {
    swfw::SwfWriter w = onBlack(16, 16);
    const uint16_t id = w.defineJpeg3(jpegOf(QColor(128, 128, 128)), std::vector<uint8_t>(16 * 16, 128));
    swfw::ShapeBuilder s;
    swf::Matrix m;
    m.a = m.d = kTw;
    const int f = s.bitmap(id, m, true, false);
    s.rect(0, 0, 16 * kTw, 16 * kTw, f);
    w.main.place(1, {.character = w.defineShape(s)});
    return finished(w);
}

// A red square placed on frame 0; its id defined again, as a blue one, before frame 1.
std::vector<uint8_t> definedTwiceMovie() {
    swfw::SwfWriter w = onBlack(16, 16);
    const uint16_t id = w.defineShape(rectShape(0, 0, 16, 16, {255, 0, 0, 255}));
    w.main.place(1, {.character = id});
    w.main.showFrame();
    w.defineShapeAgain(id, rectShape(0, 0, 16, 16, {0, 0, 255, 255}));
    return finished(w);
}

// Two masks, one inside the other's clip depths: white shows where both cover.
std::vector<uint8_t> nestedMasksMovie() {
    swfw::SwfWriter w = onBlack(32, 16);
    const swf::Rgba white{255, 255, 255, 255};
    w.main.place(1, {.character = w.defineShape(rectShape(0, 0, 20, 16, white)), .clipDepth = uint16_t{4}});
    w.main.place(2, {.character = w.defineShape(rectShape(10, 0, 32, 16, white)), .clipDepth = uint16_t{3}});
    w.main.place(3, {.character = w.defineShape(rectShape(0, 0, 32, 16, white))});
    return finished(w);
}

// A white line `width` twips wide from (x, y) back to (x, y) on black, 64 x 40: a straight
// edge of no length, or a curve whose control point lies on its ends too. `scale` places the
// shape that many times its size.
struct PointLine {
    int version = 4;  // caps are written by DefineShape4 only; earlier lines are round
    swf::Cap start = swf::Cap::Round, end = swf::Cap::Round;
    bool curved = false;
    int width = 16 * kTw;
    int x = 30 * kTw, y = 20 * kTw;
    double scale = 1;
};

std::vector<uint8_t> pointMovie(const PointLine& p) {
    swfw::SwfWriter w = onBlack(64, 40);
    swfw::ShapeBuilder s;
    s.style(0, 0, s.line(p.width, {255, 255, 255, 255}, p.start, p.end));
    s.moveTo(p.x, p.y);
    if (p.curved)
        s.curveTo(p.x, p.y, p.x, p.y);
    else
        s.lineTo(p.x, p.y);
    w.main.place(1, {.character = w.defineShape(s, p.version), .matrix = swf::scaling(p.scale, p.scale)});
    return finished(w);
}

// White lines on black, 64 x 40, round caps: a curve 4 pixels wide from (10, 10) out to its
// control point (30, 10) and back, whose ends meet but which has a length; and, 10 pixels
// wide with square caps, a diagonal from (10, 20) to (30, 40) with an edge of no length at
// (20, 30) between its two halves.
std::vector<uint8_t> pointsInsideLinesMovie() {
    swfw::SwfWriter w = onBlack(64, 40);
    swfw::ShapeBuilder s;
    s.style(0, 0, s.line(4 * kTw, {255, 255, 255, 255}));
    s.moveTo(10 * kTw, 10 * kTw);
    s.curveTo(30 * kTw, 10 * kTw, 10 * kTw, 10 * kTw);
    s.style(0, 0, s.line(10 * kTw, {255, 255, 255, 255}, swf::Cap::Square, swf::Cap::Square));
    s.moveTo(10 * kTw, 20 * kTw);
    s.lineTo(20 * kTw, 30 * kTw);
    s.lineTo(20 * kTw, 30 * kTw);
    s.lineTo(30 * kTw, 40 * kTw);
    w.main.place(1, {.character = w.defineShape(s, 4)});
    return finished(w);
}

// Static red text 16 pixels high on black, 48 x 16, in a DefineFont2 or DefineFont3 font: a
// glyph of two overlapping squares drawn the same way round (0..12 and 4..16 pixels), a glyph
// of a square with a square hole drawn the other way round (hole 20..28); then the two squares
// again as a shape (even-odd) at x = 32.
std::vector<uint8_t> glyphWindingMovie(int fontVersion) {
    swfw::SwfWriter w = onBlack(48, 16);
    const int em = fontVersion == 3 ? 20480 : 1024, q = em / 4;
    swfw::ShapeBuilder overlapping, ring;
    overlapping.rect(0, -em, 3 * q, -q, 1);
    overlapping.rect(q, -3 * q, em, 0, 1);
    ring.rect(0, -em, em, 0, 1);
    ring.polygon({{q, -3 * q}, {q, -q}, {3 * q, -q}, {3 * q, -3 * q}}, 1);
    const uint16_t font = w.defineFont({overlapping, ring}, "Glow", fontVersion);
    w.main.place(1, {.character = w.defineText(
                         swf::Matrix{},
                         {{font, {255, 0, 0, 255}, 0, 16 * kTw, 16 * kTw, {{0, 16 * kTw}, {1, 16 * kTw}}}})});
    w.main.place(2, {.character = w.defineShape(twoSquares(32, {255, 0, 0, 255}))});
    return finished(w);
}

}  // namespace

class SwfRendererTest : public QObject {
    Q_OBJECT
  private slots:
    void framesShowWhatTheMovieSays_data();
    void framesShowWhatTheMovieSays();
    void rulesOfTheFormat_data();
    void rulesOfTheFormat();
    void anyOrderEqualsPlayingInOrder();
    void zoomShrinksAndGrowsAboutTheCentre();
    void jpegBitmapsWithTablesAndAlpha();
    void malformedMoviesLeaveNoFrames();
    void playerPlaysStopsAndLoops();
    void importerSamplesEverySthPixel();
};

void SwfRendererTest::framesShowWhatTheMovieSays_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("color");
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0), white(255, 255, 255),
        black(0, 0, 0);
    QTest::newRow("solid fill") << 0 << QPoint(8, 8) << red;
    QTest::newRow("gradient dark end") << 0 << QPoint(16, 8) << QColor(8, 8, 8);
    QTest::newRow("gradient middle") << 0 << QPoint(24, 8) << QColor(128, 128, 128);
    QTest::newRow("gradient light end") << 0 << QPoint(31, 8) << QColor(247, 247, 247);
    QTest::newRow("bitmap fill") << 0 << QPoint(40, 8) << green;
    QTest::newRow("sprite frame 0") << 0 << QPoint(56, 8) << blue;
    QTest::newRow("sprite frame 1") << 1 << QPoint(56, 8) << yellow;
    QTest::newRow("sprite loops") << 2 << QPoint(56, 8) << blue;
    QTest::newRow("morph start") << 0 << QPoint(4, 24) << red;
    QTest::newRow("morph start is narrow") << 0 << QPoint(12, 24) << black;
    QTest::newRow("morph halfway") << 2 << QPoint(4, 24) << QColor(255, 128, 128);
    QTest::newRow("morph end") << 4 << QPoint(12, 24) << white;
    QTest::newRow("inside the mask") << 0 << QPoint(20, 24) << white;
    QTest::newRow("outside the mask") << 0 << QPoint(32, 24) << black;
    QTest::newRow("colour transform") << 1 << QPoint(44, 24) << red;
    QTest::newRow("colour transform changed") << 2 << QPoint(44, 24) << green;
    QTest::newRow("glyph") << 0 << QPoint(52, 20) << yellow;
    QTest::newRow("below the glyph") << 0 << QPoint(52, 28) << black;
    QTest::newRow("removed") << 3 << QPoint(8, 8) << black;
    QTest::newRow("placed again, tinted") << 4 << QPoint(8, 8) << blue;
}

void SwfRendererTest::framesShowWhatTheMovieSays() {
    QFETCH(int, frame);
    QFETCH(QPoint, at);
    QFETCH(QColor, color);
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie(true))));
    QCOMPARE(player.totalFrames(), 5);
    player.gotoFrame(frame);
    const QImage img = player.snapshot(QSize(64, 32));
    // Probes sit half a pixel in, at pixel centres.
    const QRgb c = img.pixel(at);
    QVERIFY2(near(c, color.red(), color.green(), color.blue(), 10), qPrintable(rgbText(c)));
}

void SwfRendererTest::rulesOfTheFormat_data() {
    QTest::addColumn<QByteArray>("movie");
    QTest::addColumn<QSize>("size");  // the stage's, in pixels
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("color");
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255), black(0, 0, 0);
    const QByteArray evenOdd = bytesOf(evenOddMovie());
    QTest::newRow("even-odd: first square") << evenOdd << QSize(32, 16) << 0 << QPoint(2, 2) << red;
    QTest::newRow("even-odd: overlap is a hole") << evenOdd << QSize(32, 16) << 0 << QPoint(8, 8) << black;
    QTest::newRow("even-odd: second square") << evenOdd << QSize(32, 16) << 0 << QPoint(14, 14) << red;
    QTest::newRow("even-odd mask: first square") << evenOdd << QSize(32, 16) << 0 << QPoint(18, 2) << white;
    QTest::newRow("even-odd mask: overlap is a hole")
        << evenOdd << QSize(32, 16) << 0 << QPoint(24, 8) << black;
    const QByteArray winding = bytesOf(windingMovie());
    QTest::newRow("nonzero: overlap is filled") << winding << QSize(48, 16) << 0 << QPoint(8, 8) << red;
    QTest::newRow("nonzero: second square") << winding << QSize(48, 16) << 0 << QPoint(14, 14) << red;
    QTest::newRow("nonzero mask: overlap is filled")
        << winding << QSize(48, 16) << 0 << QPoint(24, 8) << white;
    QTest::newRow("nonzero mask: outside") << winding << QSize(48, 16) << 0 << QPoint(30, 2) << black;
    QTest::newRow("DefineShape4 without the rule: a hole")
        << winding << QSize(48, 16) << 0 << QPoint(40, 8) << black;
    const QByteArray caps = bytesOf(endCapsMovie());
    QTest::newRow("no start cap: nothing before the start")
        << caps << QSize(64, 40) << 0 << QPoint(9, 10) << black;
    QTest::newRow("no start cap: the line from its start")
        << caps << QSize(64, 40) << 0 << QPoint(10, 10) << red;
    QTest::newRow("square end cap: half the width past the end")
        << caps << QSize(64, 40) << 0 << QPoint(54, 10) << red;
    QTest::newRow("square end cap: no further") << caps << QSize(64, 40) << 0 << QPoint(55, 10) << black;
    QTest::newRow("round start cap") << caps << QSize(64, 40) << 0 << QPoint(6, 30) << green;
    QTest::newRow("round start cap: half the width") << caps << QSize(64, 40) << 0 << QPoint(4, 30) << black;
    QTest::newRow("no end cap: the line to its end") << caps << QSize(64, 40) << 0 << QPoint(49, 30) << green;
    QTest::newRow("no end cap: nothing past the end")
        << caps << QSize(64, 40) << 0 << QPoint(50, 30) << black;
    const QByteArray linearRgb = bytesOf(linearRgbMovie());
    const int inLight[3] = {138, 188, 225}, asStored[3] = {65, 129, 192};
    for (int q = 0; q < 3; ++q) {
        const int x = 64 * (q + 1), v = inLight[q], w = asStored[q];
        QTest::addRow("linear RGB gradient at x = %d", x)
            << linearRgb << QSize(256, 16) << 0 << QPoint(x, 4) << QColor(v, v, v);
        QTest::addRow("plain gradient at x = %d", x)
            << linearRgb << QSize(256, 16) << 0 << QPoint(x, 12) << QColor(w, w, w);
    }
    const QByteArray emptyBitmap = bytesOf(emptyBitmapMovie());
    QTest::newRow("empty bitmap: not drawn") << emptyBitmap << QSize(16, 16) << 0 << QPoint(4, 8) << black;
    QTest::newRow("empty bitmap: the rest plays")
        << emptyBitmap << QSize(16, 16) << 0 << QPoint(12, 8) << red;
    const QByteArray groups = bytesOf(styleGroupsMovie());
    QTest::newRow("style groups: first fill") << groups << QSize(24, 24) << 0 << QPoint(8, 12) << red;
    QTest::newRow("style groups: first stroke") << groups << QSize(24, 24) << 0 << QPoint(4, 12) << green;
    QTest::newRow("style groups: next fill over the stroke")
        << groups << QSize(24, 24) << 0 << QPoint(20, 12) << blue;
    const QByteArray nested = bytesOf(nestedSpriteMovie());
    const QColor sequence[6] = {red, green, red, green, red, green};
    for (int k = 0; k < 6; ++k)
        QTest::addRow("nested sprite plays round: frame %d", k)
            << nested << QSize(16, 16) << k << QPoint(8, 8) << sequence[k];
    const QByteArray gradient = bytesOf(transparentStopMovie());
    QTest::newRow("transparent stop: halfway")
        << gradient << QSize(33, 8) << 0 << QPoint(16, 4) << QColor(64, 0, 64);
    QTest::newRow("transparent stop: opaque end") << gradient << QSize(33, 8) << 0 << QPoint(32, 4) << red;
    QTest::newRow("JPEG alpha: colours already premultiplied")
        << bytesOf(jpegAlphaMovie()) << QSize(16, 16) << 0 << QPoint(8, 8) << QColor(128, 128, 128);
    const QByteArray twice = bytesOf(definedTwiceMovie());
    QTest::newRow("defined twice: first frame") << twice << QSize(16, 16) << 0 << QPoint(8, 8) << red;
    QTest::newRow("defined twice: first definition kept")
        << twice << QSize(16, 16) << 1 << QPoint(8, 8) << red;
    const QByteArray masks = bytesOf(nestedMasksMovie());
    QTest::newRow("nested masks: first only") << masks << QSize(32, 16) << 0 << QPoint(5, 8) << black;
    QTest::newRow("nested masks: both") << masks << QSize(32, 16) << 0 << QPoint(15, 8) << white;
    QTest::newRow("nested masks: second only") << masks << QSize(32, 16) << 0 << QPoint(25, 8) << black;

    // A line of no length is a dot as wide as the line: round, square along the axes, or none.
    using swf::Cap;
    const QSize stage(64, 40);
    struct Probe {
        const char* name;
        PointLine line;
        QPoint at;
        QColor color;
    };
    const Probe points[] = {
        {"round caps: the centre", {}, {30, 20}, white},
        {"round caps: 6 pixels out", {}, {36, 20}, white},
        {"round caps: no further than half the width", {}, {38, 20}, black},
        {"round caps: no corners", {}, {36, 26}, black},
        {"square caps: the centre", {.start = Cap::Square, .end = Cap::Square}, {30, 20}, white},
        {"square caps: 6 pixels out", {.start = Cap::Square, .end = Cap::Square}, {36, 20}, white},
        {"square caps: the corners", {.start = Cap::Square, .end = Cap::Square}, {37, 27}, white},
        {"square caps: no further than half the width",
         {.start = Cap::Square, .end = Cap::Square},
         {38, 20},
         black},
        {"no caps: nothing", {.start = Cap::None, .end = Cap::None}, {30, 20}, black},
        {"DefineShape3 (round caps): the centre", {.version = 3}, {30, 20}, white},
        {"DefineShape3 (round caps): 6 pixels out", {.version = 3}, {36, 20}, white},
        {"curve of no length", {.curved = true}, {36, 20}, white},
        {"round start, no end cap: round", {.start = Cap::Round, .end = Cap::None}, {36, 20}, white},
        {"no start, round end cap: round", {.start = Cap::None, .end = Cap::Round}, {36, 20}, white},
        {"round start, no end cap: no corners", {.start = Cap::Round, .end = Cap::None}, {36, 26}, black},
        {"round start, square end cap: square", {.start = Cap::Round, .end = Cap::Square}, {37, 27}, white},
        {"scaled with its shape",
         {.width = 8 * kTw, .x = 15 * kTw, .y = 10 * kTw, .scale = 2},
         {36, 20},
         white},
        {"scaled with its shape: no further",
         {.width = 8 * kTw, .x = 15 * kTw, .y = 10 * kTw, .scale = 2},
         {38, 20},
         black},
        {"hairline: a pixel",
         {.start = Cap::Square, .end = Cap::Square, .width = 0, .x = 30 * kTw + 10, .y = 20 * kTw + 10},
         {30, 20},
         white},
    };
    for (const Probe& p : points)
        QTest::addRow("point, %s", p.name) << bytesOf(pointMovie(p.line)) << stage << 0 << p.at << p.color;
    const QByteArray inside = bytesOf(pointsInsideLinesMovie());
    QTest::newRow("curve whose ends meet: drawn out to its middle")
        << inside << stage << 0 << QPoint(18, 10) << white;
    QTest::newRow("edge of no length inside a line: the line goes on")
        << inside << stage << 0 << QPoint(25, 35) << white;
    QTest::newRow("edge of no length inside a line: no square of its own")
        << inside << stage << 0 << QPoint(24, 25) << black;

    // Glyphs fill by the nonzero rule; shapes without the rule stay even-odd.
    for (int version : {2, 3}) {
        const QByteArray glyphs = bytesOf(glyphWindingMovie(version));
        QTest::addRow("DefineFont%d glyph: overlap filled", version)
            << glyphs << QSize(48, 16) << 0 << QPoint(8, 8) << red;
        QTest::addRow("DefineFont%d glyph: a square", version)
            << glyphs << QSize(48, 16) << 0 << QPoint(14, 14) << red;
        QTest::addRow("DefineFont%d glyph: a contour the other way round is a hole", version)
            << glyphs << QSize(48, 16) << 0 << QPoint(24, 8) << black;
        QTest::addRow("DefineFont%d glyph: around the hole", version)
            << glyphs << QSize(48, 16) << 0 << QPoint(17, 8) << red;
        QTest::addRow("DefineFont%d movie: a shape's overlap is still a hole", version)
            << glyphs << QSize(48, 16) << 0 << QPoint(40, 8) << black;
    }
}

void SwfRendererTest::rulesOfTheFormat() {
    QFETCH(QByteArray, movie);
    QFETCH(QSize, size);
    QFETCH(int, frame);
    QFETCH(QPoint, at);
    QFETCH(QColor, color);
    SwfPlayer player;
    QVERIFY(player.loadData(movie));
    player.gotoFrame(frame);
    const QImage img = player.snapshot(size);
    const QRgb c = img.pixel(at);
    QVERIFY2(near(c, color.red(), color.green(), color.blue(), 3), qPrintable(rgbText(c)));
}

void SwfRendererTest::anyOrderEqualsPlayingInOrder() {
    SwfPlayer played, jumped;
    QVERIFY(played.loadData(bytesOf(fixtureMovie())));
    QVERIFY(jumped.loadData(bytesOf(fixtureMovie())));
    QList<QImage> inOrder;
    for (int k = 0; k < played.totalFrames(); ++k) {
        played.gotoFrame(k);
        inOrder.append(played.snapshot(QSize(128, 64)));
    }
    for (int k : {3, 0, 4, 1, 1, 2, 0}) {
        jumped.gotoFrame(k);
        QCOMPARE(jumped.snapshot(QSize(128, 64)), inOrder[k]);
    }
    // Frames going past the end stay on the last one.
    jumped.gotoFrame(99);
    QCOMPARE(jumped.currentFrame(), 4);
}

void SwfRendererTest::zoomShrinksAndGrowsAboutTheCentre() {
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie())));
    player.setZoom(50);  // the stage at half size in the middle: the red corner moves in
    QImage img = player.snapshot(QSize(64, 32));
    QVERIFY2(near(img.pixel(2, 2), 0, 0, 0), qPrintable(rgbText(img.pixel(2, 2))));
    QVERIFY2(near(img.pixel(20, 12), 255, 0, 0), qPrintable(rgbText(img.pixel(20, 12))));
    player.setZoom(200);
    QCOMPARE(player.zoom(), SwfPlayer::kMaxZoom);
    player.setZoom(5);
    QCOMPARE(player.zoom(), SwfPlayer::kMinZoom);
}

void SwfRendererTest::jpegBitmapsWithTablesAndAlpha() {
    swfw::SwfWriter w = onBlack(48, 16);
    const std::vector<uint8_t> alpha(16 * 16, 128);
    const uint16_t ids[3] = {w.defineJpegWithTables(jpegOf(QColor(200, 40, 40))),
                             w.defineJpeg2(jpegOf(QColor(40, 200, 40))),
                             // Colours already multiplied by the alpha, as the format has them.
                             w.defineJpeg3(jpegOf(QColor(20, 20, 100)), alpha)};
    for (int i = 0; i < 3; ++i) {
        swfw::ShapeBuilder s;
        swf::Matrix m;
        m.a = m.d = 20;
        m.tx = i * 16 * 20;
        const int f = s.bitmap(ids[i], m, true, false);
        s.rect(i * 16 * 20, 0, (i + 1) * 16 * 20, 16 * 20, f);
        w.main.place(static_cast<uint16_t>(i + 1), {.character = w.defineShape(s)});
    }
    w.main.showFrame();
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(w.finish(true))));
    const QImage img = player.snapshot(QSize(48, 16));
    QVERIFY2(near(img.pixel(8, 8), 200, 40, 40), qPrintable(rgbText(img.pixel(8, 8))));
    QVERIFY2(near(img.pixel(24, 8), 40, 200, 40), qPrintable(rgbText(img.pixel(24, 8))));
    // Half see-through over black: the colours as they stand.
    QVERIFY2(near(img.pixel(40, 8), 20, 20, 100), qPrintable(rgbText(img.pixel(40, 8))));
}

void SwfRendererTest::malformedMoviesLeaveNoFrames() {
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie())));
    std::vector<uint8_t> cut = fixtureMovie();
    cut.resize(cut.size() / 2);
    const QList<QByteArray> bad = {QByteArray(), QByteArray("GIF89a"), bytesOf(cut)};
    for (const QByteArray& b : bad) {
        const Status s = player.loadData(b);
        QVERIFY(!s);
        QVERIFY(!s.error().message.empty());
        QCOMPARE(player.totalFrames(), 0);
        QVERIFY(!player.loaded());
        QCOMPARE(player.snapshot(QSize(4, 4)).pixel(1, 1), qRgb(255, 255, 255));
    }
    QVERIFY(!player.load(QStringLiteral("/nonexistent/movie.swf")));
}

void SwfRendererTest::playerPlaysStopsAndLoops() {
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie())));
    QSignalSpy frames(&player, &SwfPlayer::frameChanged);
    player.setLoop(false);
    player.setPlaying(true);
    QVERIFY(player.playing());
    // 10 fps: five frames in about half a second, then it stops on the last one.
    QTRY_VERIFY_WITH_TIMEOUT(!player.playing(), 3000);
    QCOMPARE(player.currentFrame(), 4);
    QCOMPARE(frames.count(), 4);
    player.setLoop(true);
    player.setPlaying(true);
    QTRY_VERIFY_WITH_TIMEOUT(player.currentFrame() < 4, 3000);  // round again
    player.stop();
    QVERIFY(!player.playing());
    // A one-frame movie does not play.
    swfw::SwfWriter one(8, 8, 8, 12);
    one.main.showFrame();
    QVERIFY(player.loadData(bytesOf(one.finish(false))));
    player.setPlaying(true);
    QVERIFY(!player.playing());
}

void SwfRendererTest::importerSamplesEverySthPixel() {
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie())));
    SwfFrames frames(player, 2);
    QCOMPARE(frames.frameCount(), 5);
    Picture cells;
    QVERIFY(frames.frame(1, 32, 16, cells));
    QCOMPARE(player.currentFrame(), 1);  // the player went to the frame it gave
    QCOMPARE(cells.width, 32);
    QCOMPARE(cells.height, 16);
    const QImage shot = player.snapshot(QSize(64, 32));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = shot.pixel(2 * x, 2 * y);
            QCOMPARE(cells.at(x, y), makeColor(qRed(c), qGreen(c), qBlue(c)));
        }
    QVERIFY(!frames.frame(5, 32, 16, cells));
}

QTEST_MAIN(SwfRendererTest)
#include "SwfRenderer_test.moc"
