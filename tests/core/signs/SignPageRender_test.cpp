// The 16-row page renderer: graphic and text pages, the glyph spans of the Word effects, the
// preview scroll, and pages that outgrow the original fixed buffers.
#include "core/signs/SignPageRender.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/signs/SignEditing.h"
#include "core/signs/SignFontFixture.h"

namespace glow {
namespace {

using testing::columnsOf;
using testing::pageRows;
using testing::Synthetic16;
using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::string>;

// A synthetic 16 font: in the default Persian font 2, beh (5) two columns wide with its gap, the
// joined form (4) a three-row stroke; in English font 10, "A" (98) a single column.
Synthetic16 smallFont() {
    Synthetic16 f;
    f.fonts.set(2, 5, columnsOf({"##", "##"}, 14));
    f.fonts.set(2, 4, columnsOf({"###", "###", "###"}, 12));
    f.fonts.set(0, 5, columnsOf({"#"}, 0));
    f.fonts.set(10, 98, columnsOf({"#", "#"}, 0));
    f.fonts.set(11, 98, columnsOf({"###"}, 0));
    f.fonts.setSymbol(7, columnsOf({"#.#"}, 5));
    return f;
}

struct Rendered {
    SignPage16 page;
    size_t readPosition = 0;
    bool complete = false;
};

Rendered render(const Synthetic16& f, const Bytes& buffer, int displayWidth = 96, int caret = 0,
                SignDrawState state = SignDrawState::family16(), size_t start = 0) {
    Rendered r;
    r.readPosition = start;
    r.complete =
        RenderPage(f.tables(), buffer, r.readPosition, RenderPageOptions{displayWidth, caret}, state, r.page);
    return r;
}

TEST(RenderPage, GraphicPageIsLoadedReversedSoItsFirstColumnIsLeftmost) {
    const Synthetic16 f = smallFont();
    // At 20 as in a packet: FE 00 80, L = 2, three words, then the effect list.
    Bytes buffer = {0xFE, 0x00, 0x80, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00, 0x04, 0x80, 41, 0x0C};
    buffer.insert(buffer.begin(), 20, 0xFF);
    const Rendered r = render(f, buffer, 96, 0, SignDrawState::family16(), 20);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.page.width, 3u);
    EXPECT_EQ(r.page.a, (std::vector<uint16_t>{0, 0x8004, 0x0002, 0x0001}));
    EXPECT_EQ(r.page.b, (std::vector<uint16_t>{0, 0, 0, 0}));
    EXPECT_EQ(r.readPosition, 31u);
    EXPECT_EQ(buffer[r.readPosition], 41);
    // The picture is one span for the Word effects.
    EXPECT_EQ(r.page.glyphWidths, (std::vector<uint16_t>{3}));
}

TEST(RenderPage, GraphicPageCutShortStopsAtTheBufferEnd) {
    const Synthetic16 f = smallFont();
    const Bytes buffer = {0xFE, 0x00, 0x80, 0xE7, 0x03, 0x01, 0x00, 0x02};  // 1000 columns announced
    const Rendered r = render(f, buffer, 96);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.readPosition, buffer.size());
    EXPECT_EQ(r.page.width, 1000u);
    EXPECT_EQ(r.page.columnA(1000), 0x0001);
    EXPECT_EQ(r.page.columnA(999), 0);
    EXPECT_EQ(r.page.glyphWidths, (std::vector<uint16_t>{96}));
}

TEST(RenderPage, TextPageDrawsGlyphsRecordsAndGraphicsUpToTheEndByte) {
    const Synthetic16 f = smallFont();
    // Beh in the default font and colour; "A" after a record for English font 10 in Color2;
    // symbol 7 in it; beh again in Persian font 0 (a new record) in Color3.
    const Bytes buffer = {5, 0xFE, 10, 1, 98, 0xFD, 7, 0xFD, 0xFE, 0, 2, 5, 0xFF, 56, 0x0C};
    const Rendered r = render(f, buffer);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.readPosition, 13u);
    // Page columns 1.. from the right: beh (2 + gap), A (1 + gap), symbol (3 + gap), beh in
    // font 0 (1 + gap).
    const Rows rows = pageRows(r.page);
    EXPECT_EQ(rows[0], ".3.....2...");
    EXPECT_EQ(rows[1], ".......2...");
    EXPECT_EQ(rows[5], "...2.2.....");
    EXPECT_EQ(rows[14], ".........11");
    EXPECT_EQ(rows[15], ".........11");
    EXPECT_EQ(r.page.glyphWidths, (std::vector<uint16_t>{3, 2, 4, 2}));
}

TEST(RenderPage, FontsStartAsPersian2AndEnglish10OnEveryPage) {
    const Synthetic16 f = smallFont();
    SignDrawState state = SignDrawState::family16();
    state.persianFont = 0;
    state.englishFont = 11;
    const Rendered r = render(f, {0xFE, 2, 0, 5, 98, 0xFF}, 96, 0, state);
    EXPECT_EQ(pageRows(r.page)[15], "...11");
    EXPECT_EQ(pageRows(r.page)[0], ".1...");
}

TEST(RenderPage, ContourOfAJoinedLetterFollowsTheGlyphBeforeIt) {
    const Synthetic16 f = smallFont();
    // Initial beh (class 0) then initial beh again, in "Color1 With Color2 Contour": the second
    // continues the first's stroke, so its middle row has no outline at the joining edge; the
    // first starts the page and is outlined on its right.
    const Rendered r = render(f, {0xFE, 2, 19, 4, 4, 0xFF});
    const Rows rows = pageRows(r.page);
    EXPECT_EQ(rows[12], "222222");
    EXPECT_EQ(rows[13], "211212");
    EXPECT_EQ(rows[14], "222222");
}

TEST(RenderPage, RainbowPhaseCarriesAcrossCodesAndPagesAndRestartsWithThePlay) {
    const Synthetic16 f = smallFont();
    // Four joined forms in Rainbow, Rainbow1, Mix and Rainbow: phases 0, 1, 2, 0.
    const Bytes page = {0xFE, 2, 9, 4, 0xFE, 2, 16, 4, 0xFE, 2, 18, 4, 0xFE, 2, 9, 4, 0xFF};
    SignDrawState state = SignDrawState::family16();
    SignPage16 out;
    size_t rp = 0;
    ASSERT_TRUE(RenderPage(f.tables(), page, rp, {96, 0}, state, out));
    // Row 12 is in the top band (0x00FF masks) and the top and middle bands of 0x07FF.
    // Rainbow phase 0 = code 4: A 0x00FF / B 0xFF00 -> row 12 Color2; Rainbow1 phase 1 = code
    // 10: A 0xFFE0 / B 0x07FF -> row 12 Color1; Mix phase 2 = Color3; Rainbow phase 0 again.
    EXPECT_EQ(pageRows(out)[12],
              "222"
              "333"
              "111"
              "222");
    EXPECT_EQ(state.rainbowPhase, 1);
    // The next page goes on from phase 1 (Rainbow as code 5: Color1 in the lower band).
    rp = 12;
    ASSERT_TRUE(RenderPage(f.tables(), page, rp, {96, 0}, state, out));
    EXPECT_EQ(pageRows(out)[12], "111");
    // A new play starts at phase 0 again.
    state.startPlay();
    rp = 12;
    ASSERT_TRUE(RenderPage(f.tables(), page, rp, {96, 0}, state, out));
    EXPECT_EQ(pageRows(out)[12], "222");
}

// --- the spans of the Word effects ---------------------------------------------------------

TEST(GlyphWidths, NarrowPageRecordsEveryGlyph) {
    const Synthetic16 f = smallFont();
    const Rendered r = render(f, {0xFE, 2, 0, 5, 0, 5, 0xFF}, 96);
    EXPECT_EQ(r.page.glyphWidths, (std::vector<uint16_t>{3, 4, 3}));
}

TEST(GlyphWidths, PageAsWideAsTheDisplayOrWiderEndsWithTheRoomLeft) {
    const Synthetic16 f = smallFont();
    // Spaces are 4 columns: pages of 1..6 spaces on a display 12 columns wide.
    struct Case {
        int spaces;
        std::vector<uint16_t> spans;
    };
    const Case cases[] = {
        {2, {4, 4}},     // narrower: CentrePage adds the margins
        {3, {4, 4, 4}},  // exactly as wide: the last space ends at the edge, is its own room
        {4, {4, 4, 4}},  // wider: the third space ends at the edge
        {6, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        Bytes page = {0xFE, 2, 0};
        page.resize(3 + static_cast<size_t>(c.spaces), 0);
        page.push_back(0xFF);
        const Rendered r = render(f, page, 12);
        EXPECT_EQ(r.page.glyphWidths, c.spans) << c.spaces;
    }
    // Glyphs that do not end on the edge: 3 + 4 + 3 = 10, then a space crosses the edge of 12.
    const Rendered r = render(f, {0xFE, 2, 0, 5, 0, 5, 0, 5, 0xFF}, 12);
    EXPECT_EQ(r.page.glyphWidths, (std::vector<uint16_t>{3, 4, 3, 2}));
    for (int display : {8, 9, 10, 11, 13, 14, 15, 16, 17}) {
        const Rendered w = render(f, {0xFE, 2, 0, 5, 0, 5, 0, 5, 0xFF}, display);
        if (w.page.width < static_cast<uint32_t>(display)) continue;
        const auto& spans = w.page.glyphWidths;
        ASSERT_FALSE(spans.empty());
        EXPECT_NE(spans.back(), 0) << display;
        EXPECT_EQ(std::accumulate(spans.begin(), spans.end(), 0), display) << display;
    }
}

// --- outgrowing the original buffers -------------------------------------------------------

TEST(PageLimits, FortyOneSpansAndMore) {
    const Synthetic16 f = smallFont();
    Bytes page(41, 5);  // 41 beh of 3 columns: 123 columns on a 384-column sign
    page.push_back(0xFF);
    const Rendered r = render(f, page, 384);
    ASSERT_EQ(r.page.glyphWidths.size(), 41u);
    EXPECT_EQ(r.page.width, 123u);
}

TEST(PageLimits, PagesWiderThan2000ColumnsRenderWhole) {
    const Synthetic16 f = smallFont();
    Bytes page(667, 5);  // 2001 columns
    page.push_back(0xFF);
    page.push_back(41);
    const Rendered r = render(f, page, 384);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.page.width, 2001u);
    EXPECT_EQ(r.page.columnA(2000), 0xC000);  // the last beh's left column
    EXPECT_EQ(r.page.columnA(2001), 0);       // its gap
    EXPECT_EQ(r.page.columnA(2002), 0);       // past the page
    EXPECT_EQ(page[r.readPosition], 41);
    // Only the spans inside the display, then the room left.
    EXPECT_EQ(std::accumulate(r.page.glyphWidths.begin(), r.page.glyphWidths.end(), 0), 384);
    // A page of a whole 128 KB packet's worth of glyphs.
    Bytes huge(131000, 5);
    huge.push_back(0xFF);
    EXPECT_EQ(render(f, huge, 384).page.width, 393000u);
}

TEST(PageLimits, TextPageWithoutEndByteStopsAtTheBufferEnd) {
    const Synthetic16 f = smallFont();
    for (const Bytes& page : {Bytes{5, 5}, Bytes{5, 0xFE, 2}, Bytes{5, 0xFD, 7}, Bytes{}}) {
        const Rendered r = render(f, page);
        EXPECT_FALSE(r.complete);
        EXPECT_EQ(r.readPosition, page.size());
    }
    // A read position past the end renders an empty page.
    Rendered r = render(f, {5, 0xFF}, 96, 0, SignDrawState::family16(), 9);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.page.width, 0u);
}

TEST(PageLimits, StrayCodesAndFontsDrawNothing) {
    const Synthetic16 f = smallFont();
    // Codes 181..252, a font byte naming font 63, an inline graphic 250.
    const Rendered r = render(f, {0xFE, 2, 0, 181, 200, 252, 0xFE, 0x3F, 0, 98, 0xFD, 250, 0xFD, 5, 0xFF});
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.page.width, 3u);
    EXPECT_EQ(r.page.glyphWidths, (std::vector<uint16_t>{3}));
}

// --- the preview strip ---------------------------------------------------------------------

TEST(PreviewScroll, FollowsTheGlyphBeforeTheCaretPastColumn285) {
    const Synthetic16 f = smallFont();
    Bytes page(120, 5);  // 3 columns each
    page.push_back(0xFF);
    struct Case {
        int caret;
        int32_t offset;
    };
    // After glyph n the page is 3n wide: it scrolls once 3 (caret - 1) exceeds 285.
    const Case cases[] = {{0, 0}, {1, 0}, {96, 0}, {97, 288 - 275}, {121, 360 - 275}, {122, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(render(f, page, 96, c.caret).page.previewOffset, c.offset) << c.caret;
}

// --- golden pages with the built-in fonts --------------------------------------------------

using testing::Memo;
using testing::T;

Rows builtInPage(const SignText& text, AttributeRecord attributes) {
    Memo memo(SignFamily::Rows16, attributes);
    memo.type(text);
    const Bytes& stream = memo.message.displayStream();
    SignPage16 page;
    SignDrawState state = SignDrawState::family16();
    size_t rp = 0;
    EXPECT_TRUE(RenderPage(builtInSignFonts16(), stream, rp, {192, 0}, state, page));
    return pageRows(page);
}

TEST(GoldenPages, PersianGreetingInHomaColour1) {
    using namespace glow::testing;
    // Seen, Lam, Alef, Meem: "salam" in font 3, Color1.
    const Rows rows = builtInPage(T({Seen, Lam, Alef, Meem}), AttributeRecord{0, 3, 0, 0});
    const Rows expected = {
#include "golden/persian16.inc"
    };
    EXPECT_EQ(rows, expected);
}

TEST(GoldenPages, EnglishWordInArialWithABoldContour) {
    const Rows rows = builtInPage(T("Sign 42"), AttributeRecord{0, 11, 28, 0});
    const Rows expected = {
#include "golden/english16.inc"
    };
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace glow
