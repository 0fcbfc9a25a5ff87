/*
 * Tests the run view, which plays the output store's frames onto a picture by painting each placed
 * cell as a marker in its frame colour. RunSequence keeps the read position between drawNext calls
 * and wraps at the end, and runDelayMs turns the stored speed into a delay. runCanvas picks the
 * picture to paint on, and RunFramePainter's precomputed layout must paint what drawRunFrame
 * paints.
 */
#include "core/output/RunView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/Document.h"

namespace glow {
namespace {

constexpr uint64_t kSmallStore = 1 << 20;

TEST(RunView, DelayFollowsTheSpeedByteClampedToOneToTen) {
    struct Case {
        int speed, ms;
    };
    // Each delay is 206 - 20 x speed after clamping the speed to 1..10: 5 gives 106, 0 acts as 1
    // and gives 186, and 255 acts as 10 and gives 6.
    for (const Case c : {Case{1, 186}, Case{9, 26}, Case{10, 6}, Case{5, 106}, Case{0, 186}, Case{255, 6}})
        EXPECT_EQ(runDelayMs(c.speed), c.ms) << c.speed;
}

// Draws markers as ASCII: '.' untouched, '#' painted.
std::vector<std::string> ascii(const Picture& pic, uint32_t background) {
    std::vector<std::string> rows;
    for (int y = 0; y < pic.height; ++y) {
        std::string row;
        for (int x = 0; x < pic.width; ++x) row += pic.at(x, y) == background ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

TEST(RunView, MarkerShapesSpanOnePixelBeyondTheirFigure) {
    Picture pic(9, 7, 0);
    fillMarker(pic, PixelPlace{1, 1, 2, 1, 3, 4}, 0xFF);
    // The rectangle has half width 2 and half height 1 and is centred at left 4, top 3. It covers
    // columns 4 - 3 to 4 + 3 and rows 3 - 2 to 3 + 2, one pixel past each half size.
    EXPECT_EQ(ascii(pic, 0), (std::vector<std::string>{
                                 ".........",
                                 ".#######.",
                                 ".#######.",
                                 ".#######.",
                                 ".#######.",
                                 ".#######.",
                                 ".........",
                             }));
    Picture round(11, 11, 0);
    fillMarker(round, PixelPlace{1, 0, 3, 3, 5, 5}, 0xFF);
    // Shape 0 is the rounded marker: half sizes 3 give a 9 x 9 footprint with its corners cut.
    EXPECT_EQ(ascii(round, 0), (std::vector<std::string>{
                                   "...........",
                                   "...#####...",
                                   "..#######..",
                                   ".#########.",
                                   ".#########.",
                                   ".#########.",
                                   ".#########.",
                                   ".#########.",
                                   "..#######..",
                                   "...#####...",
                                   "...........",
                               }));
}

TEST(RunView, MarkersAreClippedAtThePictureEdges) {
    Picture pic(4, 3, 0);
    fillMarker(pic, PixelPlace{1, 1, 3, 3, 0, 0}, 0xFF);
    fillMarker(pic, PixelPlace{1, 0, 50, 50, -500, 9000}, 0xFF);  // wholly outside
    // The first rectangle spans -4 to 4 on both axes and fills the whole 4 x 3 picture; the second
    // lies wholly outside and paints nothing.
    EXPECT_EQ(ascii(pic, 0), (std::vector<std::string>{"####", "####", "####"}));
}

// A W x 1 document whose frame k paints cell x with (r, g, b) = (10k + x + 1, 100 + k, 200 + k).
struct Movie {
    Movie(int w, int colorType, uint32_t frames) : doc(kSmallStore) {
        // The colour type sets the plane count. Frames are written to the frame store and then
        // copied to the output store that the run view reads.
        doc.createBlank(Geometry{static_cast<uint16_t>(w), 1, static_cast<uint16_t>(colorType)});
        doc.setFrameCount(frames);
        const Geometry& g = doc.geometry();
        for (uint32_t k = 0; k < frames; ++k) {
            for (int x = 0; x < w; ++x) {
                const uint8_t values[3] = {static_cast<uint8_t>(10 * k + x + 1),
                                           static_cast<uint8_t>(100 + k), static_cast<uint8_t>(200 + k)};
                for (int p = 0; p < g.planes(); ++p) doc.frameStore()[g.cellOffset(k, p, x, 0)] = values[p];
            }
        }
        doc.copyToOutputStore();
        positions.resize(w, 1);
        // Cell x gets a rectangle of half size 1 centred at left 5 + 10x, top 5, so pixel (5 +
        // 10x, 5) shows cell x.
        for (int x = 0; x < w; ++x) positions.at(x, 0) = PixelPlace{1, 1, 1, 1, 5, 5 + 10 * x};
    }
    Document doc;
    PixelPositions positions;
};

TEST(RunView, ThreeFramesPlayInOrderAndWrap) {
    Movie m(2, 5, 3);
    Picture pic(30, 12, 0);
    RunSequence run;
    run.start(m.doc.outputStore());
    // A freshly created document's output store yields the delay for speed 9.
    EXPECT_EQ(run.delayMs(), runDelayMs(9));
    const uint32_t expected[] = {0, 1, 2, 0, 1, 2, 0};
    for (uint32_t k : expected) {
        EXPECT_EQ(run.drawNext(m.doc.outputStore(), m.doc.geometry(), m.positions, pic), k);
        // (15, 5) is cell 1, whose red is 10k + 2 in frame k; the frames run 0, 1, 2 and then
        // start again at 0.
        EXPECT_EQ(pic.at(15, 5), makeColor(static_cast<uint8_t>(10 * k + 2), static_cast<uint8_t>(100 + k),
                                           static_cast<uint8_t>(200 + k)));
    }
}

TEST(RunView, ColourTypesUseTheirPlanesOnly) {
    struct Case {
        int colorType;
        Color cell0;
    };
    // Types 3 and 0 fill red only, type 4 fills red and green, and types 5 and 2 fill all three;
    // the colour's low byte holds the first plane.
    for (const Case c :
         {Case{3, makeColor(1, 0, 0)}, Case{0, makeColor(1, 0, 0)}, Case{4, makeColor(1, 100, 0)},
          Case{5, makeColor(1, 100, 200)}, Case{2, makeColor(1, 100, 200)}}) {
        Movie m(3, c.colorType, 2);
        Picture pic(40, 12, 0);
        RunSequence run;
        run.start(m.doc.outputStore());
        run.drawNext(m.doc.outputStore(), m.doc.geometry(), m.positions, pic);
        EXPECT_EQ(pic.at(5, 5), c.cell0) << "type " << c.colorType;
        EXPECT_EQ(pic.at(25, 5) & 0xFF, 3u) << "type " << c.colorType;
        // The second frame starts one whole frame later, whatever the plane count.
        run.drawNext(m.doc.outputStore(), m.doc.geometry(), m.positions, pic);
        EXPECT_EQ(pic.at(5, 5) & 0xFF, 11u) << "type " << c.colorType;
    }
}

TEST(RunView, UnplacedCellsAndCellsBeyondTheTableAreNotDrawn) {
    Movie m(3, 5, 1);
    m.positions.at(1, 0).placed = 0;
    m.positions.resize(2, 1);  // a table smaller than the document: cell 2 has no record
    Picture pic(40, 12, 0);
    drawRunFrame(m.doc.outputStore().data() + ByteStore::kHeaderSize + 2, m.doc.geometry(), m.positions, pic);
    EXPECT_NE(pic.at(5, 5), 0u);
    // Cell 1 is unplaced, and cell 2 has no record once the table is 2 wide, so both centres keep
    // the background.
    EXPECT_EQ(pic.at(15, 5), 0u);
    EXPECT_EQ(pic.at(25, 5), 0u);
}

TEST(RunView, HeaderBeyondTheStoreWrapsInsteadOfReadingPastIt) {
    Movie m(2, 5, 2);
    // The header claims a million frames and a used length of 0xFFFFFFFF, far past a 1 MiB store.
    m.doc.outputStore().setHeaderCount(1000000);
    m.doc.outputStore().setUsedLength(0xFFFFFFFF);
    Picture pic(30, 12, 0);
    RunSequence run;
    run.start(m.doc.outputStore());
    uint32_t last = 0;
    for (int i = 0; i < 200000; ++i)
        last = run.drawNext(m.doc.outputStore(), m.doc.geometry(), m.positions, pic);
    // After 200000 draws the read position is still inside the store, and the frame number has
    // wrapped instead of counting up to 200000.
    EXPECT_LE(run.readPosition(), m.doc.outputStore().capacity());
    EXPECT_LT(last, 200000u);
}

TEST(RunView, CanvasIsTheDesignPictureOrBlackAroundTheMarkers) {
    PixelPositions p;
    p.resize(2, 1);
    p.at(0, 0) = PixelPlace{1, 0, 5, 6, 100, 50};
    p.at(1, 0) = PixelPlace{0, 0, 0, 0, 900, 900};  // unplaced: ignored
    const Picture black = runCanvas(Picture{}, p);
    // With no design picture the canvas just covers the placed markers, each reaching one pixel
    // past its half size. That gives 50 + 5 + 1 + 1 = 57 wide and 100 + 6 + 1 + 1 = 108 tall.
    EXPECT_EQ(black.width, 57);
    EXPECT_EQ(black.height, 108);
    EXPECT_EQ(black.pixels[0], 0u);
    const Picture design(3, 2, 0x123456);
    EXPECT_EQ(runCanvas(design, p).pixels, design.pixels);
}

// However far a layout reaches (a file's 16-bit positions, half sizes up to 65,535), the canvas
// stays within room for the largest design picture.
TEST(RunView, CanvasIsCapped) {
    PixelPositions p;
    p.resize(1, 1);
    p.at(0, 0) = PixelPlace{1, 0, 65535, 255, 65535, 65535};
    const Picture black = runCanvas(Picture{}, p);
    // Both sides stop at kMaxRunCanvas, and a wider design picture is cropped on the right,
    // keeping its left columns and its height.
    EXPECT_EQ(black.width, kMaxRunCanvas);
    EXPECT_EQ(black.height, kMaxRunCanvas);
    Picture wide(kMaxRunCanvas + 5, 3);
    for (int x = 0; x < wide.width; ++x) wide.at(x, 2) = static_cast<uint32_t>(x);
    const Picture cropped = runCanvas(wide, p);
    EXPECT_EQ(cropped.width, kMaxRunCanvas);
    EXPECT_EQ(cropped.height, 3);
    EXPECT_EQ(cropped.at(kMaxRunCanvas - 1, 2), static_cast<uint32_t>(kMaxRunCanvas - 1));
}

// The ready layout paints exactly what the frame routine paints: markers apart (painted row by
// row), markers overlapping (the later one in x-outer order wins), markers past the edges.
TEST(RunView, ReadyLayoutPaintsTheSamePicture) {
    struct Case {
        const char* name;
        int step;   // between centres
        int half;   // half size of every marker
        int shift;  // all centres moved, so some fall off the canvas
    };
    const Case cases[] = {{"apart", 9, 3, 4}, {"overlapping", 5, 4, 4}, {"past the edges", 9, 3, -6}};
    for (const Case& c : cases) {
        const Geometry g{7, 5, 5};
        PixelPositions positions;
        positions.resize(g.width, g.height);
        // Every cell whose x + y leaves 3 mod 4 stays unplaced. Shapes alternate with x * y, and
        // odd columns get markers one pixel taller.
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y)
                if ((x + y) % 4 != 3)
                    positions.at(x, y) = PixelPlace{1,
                                                    static_cast<uint8_t>((x * y) & 1),
                                                    static_cast<uint16_t>(c.half),
                                                    static_cast<uint8_t>(c.half + (x & 1)),
                                                    c.shift + y * c.step,
                                                    c.shift + x * c.step};
        std::vector<uint8_t> planes(static_cast<size_t>(g.planes()) * g.planeSize());
        // Varied plane bytes give neighbouring cells different colours, so a marker painted in the
        // wrong order shows up.
        for (size_t i = 0; i < planes.size(); ++i) planes[i] = static_cast<uint8_t>(i * 37 + 11);
        Picture want(60, 40, 0x010203), got(60, 40, 0x010203);
        drawRunFrame(planes.data(), g, positions, want);
        const RunFramePainter painter(g, positions, got.width, got.height);
        ASSERT_TRUE(painter.fits(g, got));
        painter.draw(planes.data(), got);
        EXPECT_EQ(got.pixels, want.pixels) << c.name;
    }
}

}  // namespace
}  // namespace glow
