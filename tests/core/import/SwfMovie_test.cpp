// The SWF reader: header and compression, the malformed files it refuses, the budgets, shapes
// with their fill-edge linking and style groups, morphs, bitmaps, text, the display list, nested
// sprites and random access; and the bounds the tools' writer gives what it defines.
#include "core/import/swf/SwfMovie.h"

#include <gtest/gtest.h>

#include "SwfFixture.h"
#include "core/import/swf/SwfReader.h"
#include "core/import/swf/SwfStage.h"
#include "platform/zlib/ZlibInflate.h"

using namespace glow;
using namespace glow::swf;
using namespace glow::testing;

namespace {

Result<std::shared_ptr<const Movie>> parse(const std::vector<uint8_t>& bytes, const Limits& limits = {}) {
    return Movie::parse(bytes.data(), bytes.size(), inflateZlib, limits);
}

std::shared_ptr<const Movie> movieOf(const std::vector<uint8_t>& bytes) {
    auto m = parse(bytes);
    EXPECT_TRUE(m) << m.error().message;
    return m ? *m : nullptr;
}

// A movie of one frame holding one shape at depth 1.
std::vector<uint8_t> oneShape(const swfw::ShapeBuilder& s, int version = 3) {
    swfw::SwfWriter w(8, 64, 32, 12);
    const uint16_t id = w.defineShape(s, version);
    w.main.place(1, {.character = id});
    w.main.showFrame();
    return w.finish(false);
}

// Just enough of a picture's header for its size to be read: a JPEG frame header (SOF0), a PNG
// IHDR.
std::vector<uint8_t> jpegHeader(int w, int h) {
    return {0xFF,
            0xD8,
            0xFF,
            0xC0,
            0x00,
            0x11,
            8,
            static_cast<uint8_t>(h >> 8),
            static_cast<uint8_t>(h),
            static_cast<uint8_t>(w >> 8),
            static_cast<uint8_t>(w),
            3,
            1,
            0x11,
            0,
            2,
            0x11,
            1,
            3,
            0x11,
            1,
            0xFF,
            0xDA,
            0x00,
            0x02,
            0xFF,
            0xD9};
}

std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
    out.insert(out.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return out;
}

std::vector<uint8_t> le32(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

}  // namespace

TEST(SwfHeader, PlainAndCompressedReadAlike) {
    for (bool compressed : {false, true}) {
        auto m = movieOf(fixtureMovie(compressed));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->compressed, compressed);
        EXPECT_EQ(m->version, 8);
        EXPECT_DOUBLE_EQ(m->stage.width(), 64 * 20);
        EXPECT_DOUBLE_EQ(m->stage.height(), 32 * 20);
        EXPECT_DOUBLE_EQ(m->frameRate, 10);
        EXPECT_EQ(m->frameCount(), 5);
        EXPECT_EQ(m->background, (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(m->sprites.size(), 1u);
        EXPECT_EQ(m->morphs.size(), 1u);
        EXPECT_EQ(m->fonts.size(), 1u);
        EXPECT_EQ(m->texts.size(), 1u);
        EXPECT_EQ(m->bitmaps.size(), 1u);
        // The fixture's empty script is skipped, and says so.
        EXPECT_EQ(m->notes, std::vector<std::string>{"Actions are skipped: scripts never run."});
    }
}

TEST(SwfHeader, MalformedFilesAreRefused) {
    const std::vector<uint8_t> good = fixtureMovie(false);
    const std::vector<uint8_t> packed = fixtureMovie(true);
    auto cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(n);
        return v;
    };
    auto with = [](std::vector<uint8_t> v, size_t at, uint8_t b) {
        v[at] = b;
        return v;
    };
    // A compressed movie whose length field promises more than may be inflated.
    std::vector<uint8_t> bomb = {'C', 'W', 'S', 8};
    for (uint8_t b : le32(0xF0000000u)) bomb.push_back(b);
    const std::vector<uint8_t> zeros(4 << 20, 0);
    for (uint8_t b : swfw::deflate(zeros)) bomb.push_back(b);
    // One that declares little and inflates to much more.
    std::vector<uint8_t> liar = {'C', 'W', 'S', 8};
    for (uint8_t b : le32(1000)) liar.push_back(b);
    for (uint8_t b : swfw::deflate(zeros)) liar.push_back(b);
    // A tag whose length runs past the end.
    std::vector<uint8_t> longTag = cut(good, good.size() - 2);
    for (uint8_t b : {0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00}) longTag.push_back(b);

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"seven bytes", cut(good, 7)},
        {"not a movie", with(good, 0, 'X')},
        {"lzma", with(good, 0, 'Z')},
        {"header cut short", cut(good, 10)},
        {"cut inside a tag", cut(good, good.size() / 2)},
        {"compressed and cut", cut(packed, packed.size() / 2)},
        {"corrupt zlib", with(packed, 9, 0xFF)},
        {"zlib bomb", bomb},
        {"inflates past its length", liar},
        {"tag past the end", longTag},
    };
    for (const auto& c : cases) {
        auto m = parse(c.bytes);
        EXPECT_FALSE(m) << c.name;
        if (!m) {
            EXPECT_EQ(m.error().code, ErrorCode::BadFile) << c.name;
        }
    }
}

TEST(SwfHeader, BudgetsRefuseHugeMovies) {
    Limits edges;
    edges.maxEdges = 20;
    EXPECT_FALSE(parse(fixtureMovie(), edges));
    Limits perShape;
    perShape.maxEdgesPerShape = 3;
    EXPECT_FALSE(parse(fixtureMovie(), perShape));
    Limits pixels;
    pixels.maxBitmapPixels = 15;  // the fixture's bitmap has 16
    EXPECT_FALSE(parse(fixtureMovie(), pixels));
    Limits ops;
    ops.maxDisplayOps = 5;
    EXPECT_FALSE(parse(fixtureMovie(), ops));
    Limits body;
    body.maxBodyBytes = 100;
    EXPECT_FALSE(parse(fixtureMovie(true), body));
    EXPECT_TRUE(parse(fixtureMovie(false), body));  // only compressed bodies are inflated
}

TEST(SwfHeader, WhatIsNotDrawnIsNotedOnceAndTheRestStillPlays) {
    swfw::SwfWriter w(8, 64, 32, 12);
    const uint16_t red = w.defineShape(rectShape(0, 0, 16, 16, {255, 0, 0, 255}));
    const std::vector<uint8_t> two = {9, 0};
    for (uint16_t code : {34, 37, 14, 60, 91, 78, 91}) w.rawTag(code, two);  // 91 twice: noted once
    // PlaceObject3 of the red square at depth 2 with a blur filter, a multiply blend mode and
    // the visible flag: the square is still placed, read past its filter.
    w.main.rawTag(70, {0x02, 0x23, 2, 0, static_cast<uint8_t>(red), 0,  // flags, depth, character
                       1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0x20,              // one blur filter
                       3, 1});                                          // blend mode, visible
    w.main.showFrame();
    auto m = movieOf(w.finish(false));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->notes,
              (std::vector<std::string>{
                  "Buttons are not drawn.", "Dynamic text fields are not drawn.", "Sound is ignored.",
                  "Video is ignored.", "Fonts without outlines (DefineFont4) are not drawn.",
                  "9-slice scaling is ignored.", "Filters are ignored.", "Blend modes are ignored."}));
    Stage stage(m);
    ASSERT_EQ(stage.draw(0).items.size(), 1u);
    EXPECT_EQ(stage.displayList(0).at(2).characterId, red);
}

TEST(SwfHeader, ACharacterDefinedTwiceKeepsItsFirstDefinition) {
    swfw::SwfWriter w(8, 64, 32, 12);
    const uint16_t id = w.defineShape(rectShape(0, 0, 16, 16, {255, 0, 0, 255}));
    w.main.place(1, {.character = id});
    w.main.showFrame();
    w.defineShapeAgain(id, rectShape(0, 0, 16, 16, {0, 0, 255, 255}));
    w.defineShapeAgain(id, rectShape(0, 0, 8, 8, {0, 255, 0, 255}));
    w.defineJpeg2(jpegHeader(4, 4));  // the next id is a bitmap, defined again as a shape below
    w.defineShapeAgain(static_cast<uint16_t>(id + 1), rectShape(0, 0, 8, 8, {0, 255, 0, 255}));
    w.main.showFrame();
    auto m = movieOf(w.finish(false));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shapes.size(), 1u);
    EXPECT_EQ(m->shapes.at(id).fills.at(0).style.color, (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(m->kindOf(static_cast<uint16_t>(id + 1)), CharacterKind::Bitmap);
    EXPECT_EQ(m->notes,
              (std::vector<std::string>{"Character 1 is defined again; the first definition is kept.",
                                        "Character 2 is defined again; the first definition is kept."}));
}

TEST(SwfBitmaps, EveryBitmapAndAlphaPlaneCountsAgainstOneBudget) {
    // Three JPEGs of 16 x 16 with an alpha plane each: 3 x 256 pixels and 3 x 256 alpha bytes.
    swfw::SwfWriter alpha(8, 8, 8, 12);
    for (int i = 0; i < 3; ++i) alpha.defineJpeg3(jpegHeader(16, 16), std::vector<uint8_t>(256, 128));
    alpha.main.showFrame();
    const std::vector<uint8_t> alphas = alpha.finish(false);
    // PNG headers of 4096 x 4096 (in DefineBitsJPEG3 tags, which carry PNG data as it stands),
    // whose pixels only a decoder would make: five pass 64 million.
    auto pngs = [](int count) {
        swfw::SwfWriter w(8, 8, 8, 12);
        for (int i = 0; i < count; ++i) w.defineJpeg3(pngHeader(4096, 4096), {});
        w.main.showFrame();
        return w.finish(false);
    };
    Limits exact;
    exact.maxAllBitmapPixels = 6 * 256;
    Limits short1 = exact;
    short1.maxAllBitmapPixels -= 1;
    EXPECT_TRUE(parse(alphas, exact));
    EXPECT_FALSE(parse(alphas, short1));
    EXPECT_TRUE(parse(pngs(4)));
    const auto five = parse(pngs(5));
    ASSERT_FALSE(five);
    EXPECT_EQ(five.error().message, "A bitmap of the movie is too large.");
    auto m = movieOf(alphas);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->bitmaps.at(1).width, 16);
    EXPECT_EQ(m->bitmaps.at(1).alpha.size(), 256u);
}

TEST(SwfBitmaps, EmptyAndUnreadablePictures) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto with = [](auto define) {
        swfw::SwfWriter w(8, 8, 8, 12);
        define(w);
        w.main.showFrame();
        return w.finish(false);
    };
    const Case empty[] = {
        {"lossless 0 wide", with([](swfw::SwfWriter& w) { w.defineLossless(0, 16384, {}, false); })},
        {"lossless 0 high", with([](swfw::SwfWriter& w) { w.defineLossless(16, 0, {}, true); })},
        {"JPEG 0 high", with([](swfw::SwfWriter& w) { w.defineJpeg2(jpegHeader(16, 0)); })},
        {"PNG 0 wide", with([](swfw::SwfWriter& w) { w.defineJpeg3(pngHeader(0, 16), {}); })},
    };
    // A bitmap with no pixels keeps its id but draws nothing; the movie is read all the same.
    for (const Case& c : empty) {
        const auto m = movieOf(c.bytes);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->kindOf(1), CharacterKind::Bitmap) << c.name;
        EXPECT_EQ(m->bitmaps.at(1).width, 0) << c.name;
        EXPECT_TRUE(m->bitmaps.at(1).argb.empty() && m->bitmaps.at(1).encoded.empty()) << c.name;
        EXPECT_EQ(m->notes,
                  std::vector<std::string>{"A bitmap with no pixels (0 wide or 0 high) is not drawn."})
            << c.name;
        EXPECT_EQ(m->frameCount(), 1) << c.name;
    }
    // A picture of no known kind keeps its id but draws nothing; a PNG takes no alpha plane.
    auto m = movieOf(with([](swfw::SwfWriter& w) {
        w.defineJpeg2({1, 2, 3});
        w.defineJpeg3(pngHeader(2, 2), {255, 255, 255, 255});
    }));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kindOf(1), CharacterKind::Bitmap);
    EXPECT_EQ(m->bitmaps.at(1).width, 0);
    EXPECT_TRUE(m->bitmaps.at(1).encoded.empty());
    EXPECT_EQ(m->bitmaps.at(2).width, 2);
    EXPECT_TRUE(m->bitmaps.at(2).alpha.empty());
    EXPECT_EQ(m->notes, std::vector<std::string>{"A bitmap whose picture cannot be read is not drawn."});
    // An alpha plane larger than its picture is refused.
    EXPECT_FALSE(
        parse(with([](swfw::SwfWriter& w) { w.defineJpeg3(jpegHeader(2, 2), std::vector<uint8_t>(5)); })));
}

TEST(SwfShapes, FillEdgesLinkIntoClosedContours) {
    // A square whose four edges come in a scrambled order, two of them with the fill on
    // their other side (fill0), and a second style's triangle in the middle.
    swfw::ShapeBuilder s;
    const int red = s.solid({255, 0, 0, 255});
    const int blue = s.solid({0, 0, 255, 255});
    s.style(0, red, 0);
    s.moveTo(0, 0);
    s.lineTo(200, 0);
    s.style(red, 0, 0);
    s.moveTo(200, 200);
    s.lineTo(200, 0);
    s.style(0, red, 0);
    s.moveTo(200, 200);
    s.lineTo(0, 200);
    s.style(red, 0, 0);
    s.moveTo(0, 0);
    s.lineTo(0, 200);
    s.polygon({{50, 50}, {150, 50}, {100, 150}}, blue);
    auto m = movieOf(oneShape(s));
    ASSERT_TRUE(m);
    const ShapeGeometry& g = m->shapes.begin()->second;
    ASSERT_EQ(g.fills.size(), 2u);
    const Path& square = g.fills[0].path;
    ASSERT_EQ(square.size(), 5u);  // one move, four lines: a single contour
    EXPECT_EQ(square[0].kind, Segment::Move);
    EXPECT_DOUBLE_EQ(square.back().x, square[0].x);
    EXPECT_DOUBLE_EQ(square.back().y, square[0].y);
    for (size_t i = 1; i < square.size(); ++i) EXPECT_EQ(square[i].kind, Segment::Line);
    EXPECT_EQ(g.fills[1].style.color, (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(g.fills[1].path.size(), 4u);
}

TEST(SwfShapes, StyleGroupsKeepTheirOrderAndEdgesBetweenOneFillBoundNothing) {
    swfw::ShapeBuilder s;
    const int red = s.solid({255, 0, 0, 255});
    const int green = s.line(20, {0, 255, 0, 255});
    s.rect(0, 0, 200, 200, red, green);
    s.style(red, red, 0);  // a diagonal with the square's fill on both sides
    s.moveTo(0, 0);
    s.lineTo(200, 200);
    s.newStyles();
    const int blue = s.solid({0, 0, 255, 255});
    s.rect(100, 0, 300, 200, blue);
    auto m = movieOf(oneShape(s));
    ASSERT_TRUE(m);
    const ShapeGeometry& g = m->shapes.begin()->second;
    ASSERT_EQ(g.fills.size(), 2u);
    EXPECT_EQ(g.fills[0].group, 0u);
    EXPECT_EQ(g.fills[0].path.size(), 5u);  // the square alone: one move, four lines
    EXPECT_EQ(g.fills[1].group, 1u);
    EXPECT_EQ(g.fills[1].style.color, (Rgba{0, 0, 255, 255}));
    ASSERT_EQ(g.lines.size(), 1u);
    EXPECT_EQ(g.lines[0].group, 0u);
}

TEST(SwfShapes, StylesCurvesAndLines) {
    swfw::ShapeBuilder s;
    const int f = s.radial(Matrix{}, {{0, {255, 255, 255, 255}}, {255, {0, 0, 0, 0}}});
    const int l = s.line(40, {0, 255, 0, 255});
    s.ellipse(500, 500, 300, 200, f, l);
    auto m = movieOf(oneShape(s));
    ASSERT_TRUE(m);
    const ShapeGeometry& g = m->shapes.begin()->second;
    ASSERT_EQ(g.fills.size(), 1u);
    EXPECT_EQ(g.fills[0].style.kind, FillKind::Radial);
    ASSERT_EQ(g.fills[0].style.gradient.stops.size(), 2u);
    EXPECT_EQ(g.fills[0].style.gradient.stops[1].color, (Rgba{0, 0, 0, 0}));
    ASSERT_EQ(g.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(g.lines[0].style.width, 40);
    EXPECT_EQ(g.lines[0].path.size(), 9u);  // a move and eight curves, drawn as one stroke
    EXPECT_EQ(g.lines[0].path[1].kind, Segment::Quad);
}

TEST(SwfShapes, MorphInterpolatesEdgesAndColours) {
    auto m = movieOf(fixtureMovie());
    ASSERT_TRUE(m);
    const MorphShape& morph = m->morphs.begin()->second;
    const struct {
        double t;
        double right;
        Rgba color;
    } cases[] = {{0, 8 * 20, {255, 0, 0, 255}},
                 {1, 16 * 20, {255, 255, 255, 255}},
                 {0.5, 12 * 20, {255, 128, 128, 255}}};
    for (const auto& c : cases) {
        const ShapeGeometry g = buildGeometry(interpolate(morph, c.t));
        ASSERT_EQ(g.fills.size(), 1u);
        double right = 0;
        for (const Segment& s : g.fills[0].path) right = std::max(right, s.x);
        EXPECT_DOUBLE_EQ(right, c.right) << c.t;
        EXPECT_EQ(g.fills[0].style.color, c.color) << c.t;
    }
}

TEST(SwfBitmaps, LosslessFormatsDecodeToPremultipliedPixels) {
    swfw::SwfWriter w(8, 8, 8, 12);
    // 0xAARRGGBB: half-transparent red stays premultiplied; a colour brighter than its
    // alpha is clamped to it.
    const uint16_t argb = w.defineLossless(2, 1, {0x80800000u, 0x40FFFFFFu}, true);
    const uint16_t opaque = w.defineLossless(1, 1, {0x00123456u}, false);
    const uint16_t palette =
        w.defineLosslessPalette(3, 2, {{10, 20, 30, 255}, {200, 100, 50, 255}}, {0, 1, 0, 1, 1, 7});
    w.main.showFrame();
    auto m = movieOf(w.finish(true));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->bitmaps.at(argb).argb, (std::vector<uint32_t>{0x80800000u, 0x40404040u}));
    EXPECT_EQ(m->bitmaps.at(opaque).argb, (std::vector<uint32_t>{0xFF123456u}));
    const Bitmap& p = m->bitmaps.at(palette);
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    // Rows are padded to four bytes; an index past the table is see-through.
    EXPECT_EQ(p.argb,
              (std::vector<uint32_t>{0xFF0A141Eu, 0xFFC86432u, 0xFF0A141Eu, 0xFFC86432u, 0xFFC86432u, 0}));
}

TEST(SwfBitmaps, JpegStreamsAreMadeWhole) {
    // SOI, a table, an erroneous EOI+SOI pair, a frame header and the scan.
    const std::vector<uint8_t> tables = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x07, 0xFF, 0xD9};
    const std::vector<uint8_t> image = {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x03,
                                        0x09, 0xFF, 0xDA, 0x00, 0x02, 0x55, 0xFF, 0xD9};
    const std::vector<uint8_t> whole = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x07, 0xFF, 0xC0, 0x00,
                                        0x03, 0x09, 0xFF, 0xDA, 0x00, 0x02, 0x55, 0xFF, 0xD9};
    EXPECT_EQ(mergeJpeg(tables.data(), tables.size(), image.data(), image.size()), whole);
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(mergeJpeg(tables.data(), tables.size(), png.data(), png.size()), png);
}

TEST(SwfTimeline, PlacementsMovesRemovalsAndReplacements) {
    swfw::SwfWriter w(8, 64, 32, 12);
    const uint16_t a = w.defineShape(rectShape(0, 0, 4, 4, {255, 0, 0, 255}));
    const uint16_t b = w.defineShape(rectShape(0, 0, 4, 4, {0, 255, 0, 255}));
    swf::Matrix at10 = translation(200, 0);
    w.main.placeV1(1, a, Matrix{});
    w.main.place(2, {.character = b, .ratio = uint16_t{7}});
    w.main.showFrame();
    w.main.place(1, {.move = true, .matrix = at10});  // moved
    w.main.place(2, {.character = a, .move = true});  // replaced, keeps its ratio
    w.main.showFrame();
    w.main.remove(1);
    w.main.place(3, {.move = true, .matrix = at10});  // nothing at depth 3: ignored
    w.main.showFrame();
    auto m = movieOf(w.finish(false));
    ASSERT_TRUE(m);
    Stage stage(m);
    const DisplayList f0 = stage.displayList(0);
    ASSERT_EQ(f0.size(), 2u);
    EXPECT_EQ(f0.at(1).characterId, a);
    EXPECT_EQ(f0.at(2).characterId, b);
    EXPECT_EQ(f0.at(2).ratio, 7);
    const DisplayList f1 = stage.displayList(1);
    EXPECT_EQ(f1.at(1).matrix, at10);
    EXPECT_EQ(f1.at(1).placedAt, 0);
    EXPECT_EQ(f1.at(2).characterId, a);
    EXPECT_EQ(f1.at(2).ratio, 7);
    EXPECT_EQ(f1.at(2).placedAt, 1);
    const DisplayList f2 = stage.displayList(2);
    ASSERT_EQ(f2.size(), 1u);
    EXPECT_EQ(f2.count(2), 1u);
    // Backwards again.
    EXPECT_EQ(stage.displayList(0), f0);
}

namespace {

// A shape by what it draws (morphs are built per stage, so their addresses differ).
std::vector<double> signature(const ShapeGeometry* g) {
    std::vector<double> out;
    for (const FillPath& f : g->fills) {
        out.push_back(f.style.color.r * 65536.0 + f.style.color.g * 256 + f.style.color.b);
        for (const Segment& s : f.path) {
            out.push_back(s.x);
            out.push_back(s.y);
        }
    }
    return out;
}

struct Flat {
    std::vector<double> shape;
    Matrix matrix;
    ColorTransform cx;
    std::vector<int> clip;
    bool operator==(const Flat&) const = default;
};

std::vector<Flat> flat(const Drawing& d) {
    std::vector<Flat> out;
    for (const DrawItem& i : d.items)
        out.push_back(
            {signature(i.shape), i.matrix, i.cx, i.clip < 0 ? std::vector<int>{} : d.clipSets[i.clip]});
    return out;
}

}  // namespace

TEST(SwfTimeline, GoingToAnyFrameEqualsPlayingThere) {
    auto m = movieOf(fixtureMovie());
    ASSERT_TRUE(m);
    Stage played(m);
    std::vector<std::vector<Flat>> sequence;
    for (int k = 0; k < m->frameCount(); ++k) sequence.push_back(flat(played.draw(k)));
    for (int k : {4, 0, 3, 1, 2, 4, 2, 0}) {
        Stage jumped(m);
        EXPECT_EQ(flat(jumped.draw(k)), sequence[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(flat(played.draw(k)), sequence[static_cast<size_t>(k)]) << k;
    }
    // The sprite shows its own frames in turn, one per movie frame.
    EXPECT_NE(sequence[0], sequence[1]);
}

TEST(SwfTimeline, MasksClipTheDepthsBelowTheirClipDepth) {
    auto m = movieOf(fixtureMovie());
    ASSERT_TRUE(m);
    Stage stage(m);
    const Drawing& d = stage.draw(0);
    ASSERT_EQ(d.masks.size(), 1u);
    int clipped = 0;
    for (const DrawItem& i : d.items)
        if (i.clip >= 0) ++clipped;
    EXPECT_EQ(clipped, 1);  // only the white square at depth 7
    // red, gradient, bitmap, sprite's square, morph, white, tinted square, one glyph
    EXPECT_EQ(d.items.size(), 8u);
    const DrawItem& glyph = d.items.back();
    EXPECT_TRUE(glyph.recolor);
    EXPECT_EQ(glyph.color, (Rgba{255, 255, 0, 255}));
    EXPECT_DOUBLE_EQ(glyph.matrix.a, 160.0 / 1024);
    EXPECT_DOUBLE_EQ(glyph.matrix.tx, 48 * 20);
}

TEST(SwfTimeline, NestedSpritesPlayOnThroughTheirParentsRounds) {
    // A red-green sprite inside a sprite of three frames: at depth 1 from the parent's first
    // frame to its last, at depth 2 (30 twips right) from its second frame only, so the parent
    // places that one afresh every round.
    swfw::SwfWriter w(8, 64, 32, 12);
    const uint16_t childId = redGreenSprite(w, 1);
    swfw::TimelineBuilder parent;
    parent.place(1, {.character = childId});
    parent.showFrame();
    parent.place(2, {.character = childId, .matrix = translation(30, 0)});
    parent.showFrame();
    parent.showFrame();
    w.main.place(1, {.character = w.defineSprite(parent)});
    for (int k = 0; k < 7; ++k) w.main.showFrame();
    auto m = movieOf(w.finish(false));
    ASSERT_TRUE(m);
    // Frame by frame: depth 1, then depth 2 when the parent shows it ('r' red, 'g' green).
    const std::vector<std::string> expected = {"r", "gr", "rg", "g", "rr", "gg", "r"};
    auto shown = [](const Drawing& d) {
        std::string out;
        for (const DrawItem& i : d.items) out += i.shape->fills.at(0).style.color.r == 255 ? 'r' : 'g';
        return out;
    };
    Stage played(m);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(shown(played.draw(k)), expected[static_cast<size_t>(k)]) << k;
    for (int k : {5, 3, 6, 1}) {
        Stage jumped(m);
        EXPECT_EQ(shown(jumped.draw(k)), expected[static_cast<size_t>(k)]) << k;
    }
}

TEST(SwfTimeline, SpritesNestedInThemselvesStopAtTheNestingCap) {
    swfw::SwfWriter w(8, 64, 32, 12);
    const uint16_t dot = w.defineShape(rectShape(0, 0, 1, 1, {255, 255, 255, 255}));
    swfw::TimelineBuilder inner;
    inner.place(1, {.character = dot});
    inner.place(2, {.character = uint16_t(dot + 1)});  // the sprite itself
    inner.showFrame();
    const uint16_t sprite = w.defineSprite(inner);
    ASSERT_EQ(sprite, dot + 1);
    w.main.place(1, {.character = sprite});
    w.main.showFrame();
    auto m = movieOf(w.finish(false));
    ASSERT_TRUE(m);
    Stage stage(m);
    EXPECT_EQ(stage.draw(0).items.size(), static_cast<size_t>(Stage::kMaxNesting));
}

TEST(SwfTimeline, SpritesPlacingThemselvesManyTimesAreCutShort) {
    // Eight placements of itself at every level: without a budget, 8^16 placements a frame,
    // whether the sprite is drawn or used as a mask.
    for (const bool asMask : {false, true}) {
        swfw::SwfWriter w(8, 64, 32, 12);
        const uint16_t self = 1;
        swfw::TimelineBuilder inner;
        for (uint16_t depth = 1; depth <= 8; ++depth) inner.place(depth, {.character = self});
        inner.showFrame();
        ASSERT_EQ(w.defineSprite(inner), self);
        if (asMask)
            w.main.place(1, {.character = self, .clipDepth = 2});
        else
            w.main.place(1, {.character = self});
        w.main.showFrame();
        auto m = movieOf(w.finish(false));
        ASSERT_TRUE(m);
        Stage stage(m);
        const Drawing& d = stage.draw(0);
        EXPECT_TRUE(d.items.empty()) << asMask;
        EXPECT_EQ(d.masks.size(), asMask ? 1u : 0u);
    }
}

TEST(ColorTransforms, ApplyAndCompose) {
    ColorTransform half;
    half.mult = {128, 256, 256, 128};
    ColorTransform plus;
    plus.add = {10, -300, 0, 0};
    EXPECT_EQ(half.apply({200, 100, 50, 255}), (Rgba{100, 100, 50, 127}));
    EXPECT_EQ(plus.apply({200, 100, 50, 255}), (Rgba{210, 0, 50, 255}));
    EXPECT_EQ((plus * half).apply({200, 100, 50, 255}), plus.apply(half.apply({200, 100, 50, 255})));
    EXPECT_TRUE(ColorTransform{}.identity());
}

namespace {

// The bounds written into the first tag of `code` after its character id.
swf::Rect boundsOf(const std::vector<uint8_t>& file, uint16_t code) {
    Reader r(file.data() + 8, file.size() - 8);
    r.rect();
    r.u32();
    while (r.ok() && r.remaining() > 0) {
        const uint16_t head = r.u16();
        size_t length = head & 0x3F;
        if (length == 0x3F) length = r.u32();
        Reader body(r.take(length), length);
        if (head >> 6 == code) {
            body.u16();
            return body.rect();
        }
    }
    ADD_FAILURE() << "no tag " << code;
    return {};
}

}  // namespace

TEST(SwfWriter, ShapesMorphsAndTextsCarryTheirTrueBounds) {
    // A square 100..300 x 200..400 with a stroke 40 wide, and a curve whose control point lies
    // past its true extent.
    swfw::ShapeBuilder s;
    const int f = s.solid({255, 0, 0, 255});
    s.rect(100, 200, 300, 400, f, s.line(40, {0, 255, 0, 255}));
    s.style(0, f, 0);
    s.moveTo(100, 200);
    s.curveTo(200, 0, 300, 200);
    const std::vector<uint8_t> shape = oneShape(s);
    const swf::Rect b = boundsOf(shape, 32);
    EXPECT_EQ(b.xMin, 80);
    EXPECT_EQ(b.xMax, 320);
    EXPECT_EQ(b.yMin, 80);  // the curve's top is 100, less half the stroke
    EXPECT_EQ(b.yMax, 420);

    swfw::SwfWriter w(8, 64, 32, 12);
    w.defineMorph(rectShape(0, 0, 4, 4, {255, 0, 0, 255}), rectShape(10, 10, 30, 40, {255, 0, 0, 255}));
    swfw::ShapeBuilder glyph;
    glyph.rect(0, -1024, 1024, 0, 1);
    const uint16_t font = w.defineFont({glyph});
    // Two glyphs 200 twips high from (100, 500), 250 apart, the whole moved 1000 to the right.
    w.defineText(translation(1000, 0), {{font, {255, 255, 255, 255}, 100, 500, 200, {{0, 250}, {0, 250}}}});
    w.main.showFrame();
    const std::vector<uint8_t> file = w.finish(false);
    const swf::Rect morph = boundsOf(file, 46);  // the start shape's; the end's follows
    EXPECT_EQ(morph.xMax, 4 * 20);
    EXPECT_EQ(morph.yMax, 4 * 20);
    const swf::Rect text = boundsOf(file, 11);
    EXPECT_EQ(text.xMin, 1100);
    EXPECT_EQ(text.xMax, 1550);
    EXPECT_EQ(text.yMin, 300);
    EXPECT_EQ(text.yMax, 500);
}
