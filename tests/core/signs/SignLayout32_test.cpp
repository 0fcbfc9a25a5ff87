// The 32-row text layout: font resolution, line breaking, display order, placing lines in the
// work area, and the preview line.
#include "core/signs/SignLayout32.h"

#include <gtest/gtest.h>

#include "core/signs/SignEditing.h"
#include "core/signs/SignFontFixture.h"
#include "core/signs/SignPlayer32.h"

namespace glow {
namespace {

using testing::bandRows;
using testing::columnsOf;
using testing::lineRows;
using testing::Synthetic32;
using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::string>;

constexpr uint8_t A = 98, B = 99, E1 = 124, E2 = 125, E3 = 126, Beh = 5, P2 = 2, Sp = 0;

// 7-byte record: size, font byte, colour, flags.
Bytes rec(uint8_t size, uint8_t font, uint8_t colour = 0, uint8_t flags = 0) {
    return {0xFE, size, font, colour, flags, 0, 0};
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Bytes glyphs(std::initializer_list<uint8_t> codes) { return Bytes(codes); }
Bytes repeat(uint8_t code, size_t n) { return Bytes(n, code); }
const Bytes End = {0xFF};

// Every English letter of table 8 is two columns (three measured with its gap); in table 9 one
// column, table 10 four. Persian beh (5) of table 0 is two columns, of table 1 three; the alef
// (2) one column. The drawings differ in their rows so a test can tell the tables apart.
Synthetic32 testFonts() {
    Synthetic32 f;
    for (int code = 98; code <= 180; ++code) {
        f.set(8, code, columnsOf({"#.", "##"}, 0));
        f.set(9, code, columnsOf({"#"}, 1));
        f.set(10, code, columnsOf({"####"}, 2));
    }
    f.set(0, Beh, columnsOf({"##"}, 3));
    f.set(1, Beh, columnsOf({"###"}, 4));
    f.set(0, P2, columnsOf({"#"}, 5));
    return f;
}

struct Layout {
    Synthetic32 fonts = testFonts();
    LineLayout32 layout;
    SignDrawState state = SignDrawState::family32();
    SignLine32 line;
    Random random{1234};

    void render(const Bytes& message, WorkArea area) {
        RenderLine(fonts.tables(), message, area, layout, state, line, random);
    }
};

WorkArea area(int top, int left, int bottom, int right) { return WorkArea{top, left, bottom, right}; }

// --- font resolution ---------------------------------------------------------------------

TEST(FontResolution, RandomFontsDrawFromTheSystemGenerator) {
    Random random(99);
    Random same(99);
    for (int font = 0; font <= 13; ++font) {
        uint8_t expected = 0;
        if (font <= 7)
            expected = static_cast<uint8_t>(font);
        else if (font == 8)
            expected = static_cast<uint8_t>(same.next(8));
        else if (font == 12)
            expected = static_cast<uint8_t>(8 + same.next(3));
        else
            expected = static_cast<uint8_t>(font - 1);
        EXPECT_EQ(ResolveSignFont32(static_cast<uint8_t>(font), random), expected) << font;
    }
    EXPECT_EQ(random.seed(), same.seed());
}

TEST(FontResolution, PreviewUsesFixedTables) {
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 0}, {7, 7}, {8, 1}, {9, 8}, {10, 9}, {11, 10}, {12, 8}};
    for (auto [font, table] : cases) EXPECT_EQ(ResolvePreviewFont32(font), table) << int(font);
}

TEST(FontResolution, EachLineDrawsItsRandomFontAgain) {
    // A random English font over two lines: each line resolves the record in force again.
    Layout t;
    const Bytes message = rec(1, 12) + repeat(A, 4) + glyphs({Sp}) + repeat(A, 4) + End;
    Random expected(1234);
    const WorkArea a = area(0, 0, 32, 16);
    t.render(message, a);
    const uint8_t first = static_cast<uint8_t>(8 + expected.next(3));
    EXPECT_EQ(t.layout.line[2], first);
    EXPECT_EQ(t.layout.linePosition, 12u);  // after the space
    BandPlanes source(4, 16);
    ASSERT_TRUE(PlaceLine(t.line, t.layout, a, source));
    t.render(message, a);
    const uint8_t second = static_cast<uint8_t>(8 + expected.next(3));
    ASSERT_GE(t.layout.line.size(), 7u);
    EXPECT_EQ(t.layout.line[0], 0xFE);  // the record in force is put in front of the line
    EXPECT_EQ(t.layout.line[2], second);
    EXPECT_EQ(t.random.seed(), expected.seed());
}

// --- line breaking -----------------------------------------------------------------------

TEST(LineBreaking, LineWithoutSpacesIsCutAtThreeWidthsLessTwentyAndPlayedAsMarquee) {
    Layout t;
    // Area 16 wide: lines end past 3 x 16 - 20 = 28 columns. Each "A" measures 3.
    const Bytes message = rec(1, 9) + repeat(A, 12) + End;
    t.render(message, area(0, 0, 32, 16));
    EXPECT_EQ(t.layout.linePosition, 7u + 10u);  // ten glyphs: 30 > 28
    EXPECT_EQ(t.line.textWidth, 30u);
    EXPECT_TRUE(t.layout.lineTooWide);
    EXPECT_FALSE(t.layout.messageDone);
}

TEST(LineBreaking, ShorterLineWithoutSpacesRunsPastTheArea) {
    Layout t;
    const Bytes message = rec(1, 9) + repeat(A, 8) + End;
    t.render(message, area(0, 0, 32, 16));
    EXPECT_EQ(t.line.textWidth, 24u);
    EXPECT_EQ(t.layout.linePosition, message.size() - 1);  // at the end byte
    EXPECT_TRUE(t.layout.lineTooWide);
    EXPECT_TRUE(t.layout.messageDone);  // at row 0 a too wide last line ends the message
    // Lower in the sign it does not.
    Layout lower;
    lower.layout.lineTop = 8;
    lower.render(message, area(8, 0, 32, 16));
    EXPECT_FALSE(lower.layout.messageDone);
}

struct BreakCase {
    const char* name;
    int width;
    Bytes message;
    size_t lineBytes;     // bytes of the line (with its record)
    size_t nextPosition;  // LinePosition after it
};

class LineBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreak, CutsBackToTheRightSpace) {
    const BreakCase& c = GetParam();
    Layout t;
    t.render(c.message, area(0, 0, 32, c.width));
    EXPECT_EQ(t.layout.line.size(), c.lineBytes);
    EXPECT_EQ(t.layout.linePosition, c.nextPosition);
}

const Bytes R = rec(1, 9);
const Bytes R2 = rec(1, 9, 1);

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreak,
    ::testing::Values(
        // A A _ A A A A: reaches 16 at the fourth A (3 + 3 + 4 + 3 + 3 = 16): cut after the space.
        BreakCase{"last_space", 16, R + glyphs({A, A, Sp, A, A, A, A}) + End, 7 + 3, 7 + 3},
        // A A _ A R _ A A (width 20): the last space directly follows a record, so the line is
        // cut at the one before it.
        BreakCase{"not_after_a_record", 20, R + glyphs({A, A, Sp, A}) + R2 + glyphs({Sp, A, A}) + End, 7 + 3,
                  7 + 3},
        // A A _ A _ : the overflowing glyph is a space and the line holds two: the run of spaces at
        // its end is skipped, the cut goes to the first space.
        BreakCase{"overflowing_space_skipped", 16, R + glyphs({A, A, Sp, A, Sp, A}) + End, 7 + 3, 7 + 3},
        // A A A A _ : the only space overflows: the line ends with it.
        BreakCase{"only_space_overflows", 16, R + glyphs({A, A, A, A, Sp, A}) + End, 7 + 5, 7 + 5},
        // A A A A A A _ A (28 > 3 x 16 - 20 is not reached until the space): cut at the space.
        BreakCase{"late_space", 16, R + glyphs({A, A, A, A, A, A, Sp, A}) + End, 7 + 7, 7 + 7},
        // A whole line that fits takes the message to its end.
        BreakCase{"fits", 64, R + glyphs({A, Sp, A}) + End, 7 + 3, 7 + 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineBreaking, LinesFollowEachOtherWithTheRecordInForce) {
    Layout t;
    // A colour change inside the first line; the third word goes to the next line, which
    // starts with the record in force there. The lines are English: in display order.
    const Bytes message = R + glyphs({A, Sp}) + R2 + glyphs({A, A, A, Sp, A, A, A}) + End;
    const WorkArea a = area(0, 0, 64, 21);
    BandPlanes source(8, 21);
    t.render(message, a);
    EXPECT_EQ(t.layout.line, rec(1, 8, 1) + glyphs({Sp, A, A, A}) + rec(1, 8) + glyphs({Sp, A}));
    ASSERT_TRUE(PlaceLine(t.line, t.layout, a, source));
    t.render(message, a);
    EXPECT_EQ(t.layout.line, rec(1, 8, 1) + glyphs({A, A, A}));
    EXPECT_TRUE(t.layout.messageDone);
}

TEST(LineBreaking, LineHeightIsTheLargestSizeOnTheLine) {
    const std::pair<Bytes, int> cases[] = {
        {rec(0, 9) + glyphs({A}) + End, 16},
        {rec(1, 9) + glyphs({A}) + End, 16},
        {rec(2, 9) + glyphs({A}) + End, 32},
        {rec(1, 9) + glyphs({A}) + rec(3, 9) + glyphs({A}) + End, 32},
        {rec(3, 9) + End, 32},
    };
    for (const auto& [message, height] : cases) {
        Layout t;
        t.render(message, area(0, 0, 32, 64));
        EXPECT_EQ(t.layout.lineHeight, height);
    }
}

// --- display order ------------------------------------------------------------------------

TEST(DisplayOrder, EnglishRunsAreReversedWithTheirRecords) {
    // Persian p1 p2, space, English e1 e2, space, e3 (tables 0 and 8).
    const Bytes line = rec(1, 0) + glyphs({Beh, P2, Sp}) + rec(1, 8) + glyphs({E1, E2, Sp, E3});
    EXPECT_EQ(OrderLineForDisplay(line),
              rec(1, 0) + glyphs({Beh, P2, Sp}) + rec(1, 8) + glyphs({E3, Sp, E2, E1}));
    // Two segments of an English run: the segments in reverse, each led by its record.
    const Bytes two = rec(1, 8) + glyphs({E1, E2}) + rec(1, 10, 3) + glyphs({E3, Sp});
    EXPECT_EQ(OrderLineForDisplay(two), rec(1, 10, 3) + glyphs({Sp, E3}) + rec(1, 8) + glyphs({E2, E1}));
    // Tables 8..10 are English whatever the font byte was; Persian lines stay as they are.
    const Bytes persian = rec(1, 7) + glyphs({Beh, Sp, P2});
    EXPECT_EQ(OrderLineForDisplay(persian), persian);
}

// The player's line for a message typed in the memo, rows firstRow..lastRow, leftmost LED
// first. The player takes the packet's message back to typing order for its line layout; the
// preview strip draws the packet's message as it stands, and both must show the same columns.
Rows playerLineAsPreviewShowsIt(Layout& t, const testing::Memo& memo, int firstRow, int lastRow) {
    t.render(RestoreTypingOrder(memo.display()), area(0, 0, 32, 64));
    PreviewLine32 preview;
    SignDrawState s = SignDrawState::family32();
    RenderPreviewLine(t.fonts.tables(), memo.display(), 0, s, preview);
    EXPECT_EQ(preview.totalWidth, t.line.textWidth);
    for (uint32_t i = 0; i < std::min(preview.totalWidth, t.line.textWidth); ++i) {
        EXPECT_EQ(preview.shown.columnA(i), t.line.columnA(i)) << i;
        EXPECT_EQ(preview.shown.columnB(i), t.line.columnB(i)) << i;
    }
    return lineRows(t.line, firstRow, lastRow);
}

TEST(DisplayOrder, NumberInPersianDigitsReadsAsTypedOnThePlayerAndThePreview) {
    // "123" in Persian digits under table 0, the "1" in Color1 and "23" in Color2: the number
    // must come out 3, 2, 1 from the line's column 0 (its right end), so that it reads 123
    // from the left.
    Layout t;
    t.fonts.set(0, 72, columnsOf({"#"}, 0));
    t.fonts.set(0, 73, columnsOf({"##"}, 0));
    t.fonts.set(0, 74, columnsOf({"###"}, 0));
    testing::Memo memo(SignFamily::Rows32, AttributeRecord{Size16, 0, 0, 0});
    memo.type(testing::T("1"));
    memo.attributes(AttributeRecord{Size16, 0, 1, 0}).type(testing::T("23"));
    EXPECT_EQ(playerLineAsPreviewShowsIt(t, memo, 8, 8), Rows{".1.22.222"});
}

TEST(DisplayOrder, NumbersWithSeparatorsReadAsTypedOnThePlayerAndThePreview) {
    // Persian digits in row 8, each as wide as its value (0 two columns with a hole), and the
    // slash in row 9; the comma is English (table 8: "#." over "##"). Each glyph has its gap
    // on its left.
    struct Piece {
        uint8_t colour;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Piece> typed;
        Rows shown;  // rows 8 and 9
    };
    const Case cases[] = {
        {"a date",
         {{0, "1402/05/12"}},
         {".1.1111.1.1.11...1.1.11111...1.11", "...............1...........1....."}},
        {"a date with the month in another colour",
         {{0, "1402/"}, {1, "05"}, {0, "/12"}},
         {".1.1111.1.1.11...2.2.22222...1.11", "...............1...........1....."}},
        {"a thousands comma", {{0, "1,250"}}, {".1.1..11.11111.1.1", "...11............."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout t;
        t.fonts.set(0, 72, columnsOf({"#"}, 0));
        t.fonts.set(0, 73, columnsOf({"##"}, 0));
        t.fonts.set(0, 75, columnsOf({"####"}, 0));
        t.fonts.set(0, 76, columnsOf({"#####"}, 0));
        t.fonts.set(0, 81, columnsOf({"#.#"}, 0));
        t.fonts.set(0, 96, columnsOf({"#"}, 1));
        testing::Memo memo(SignFamily::Rows32, AttributeRecord{Size16, 0, 0, 0});
        for (const Piece& p : c.typed)
            memo.attributes(AttributeRecord{Size16, 0, p.colour, 0}).type(testing::T(p.text));
        EXPECT_EQ(playerLineAsPreviewShowsIt(t, memo, 8, 9), c.shown);
    }
}

TEST(DisplayOrder, RunsWithMoreThan21RecordsAndSpaces) {
    Bytes line = rec(1, 8);
    for (int k = 0; k < 30; ++k) {
        line.push_back(static_cast<uint8_t>(E1 + k % 3));
        line.push_back(Sp);
    }
    Bytes expected = rec(1, 8);
    for (int k = 29; k >= 0; --k) {
        expected.push_back(Sp);
        expected.push_back(static_cast<uint8_t>(E1 + k % 3));
    }
    EXPECT_EQ(OrderLineForDisplay(line), expected);
}

TEST(DisplayOrder, LineIsDrawnInDisplayOrderFromColumnZero) {
    Layout t;
    // English "A" (table 8, 2 columns) then "B" in table 10 (4 columns): in display order B
    // comes first, so it takes the line's first columns (the right end).
    const Bytes message = rec(1, 9) + glyphs({A}) + rec(1, 11) + glyphs({B}) + End;
    t.render(message, area(0, 0, 32, 64));
    ASSERT_EQ(t.line.textWidth, 8u);
    EXPECT_EQ(lineRows(t.line, 8, 10), (Rows{".1......", ".11.....", "....1111"}));
}

// --- placing lines ------------------------------------------------------------------------

TEST(PlaceLine, CentresTheLineAndWritesRows8To23IntoTwoBands) {
    Layout t;
    const Bytes message = rec(1, 9) + glyphs({A, A}) + End;  // 6 columns: A _ A _ from the right
    const WorkArea a = area(8, 8, 40, 24);                   // 16 wide, bands 1..4
    t.layout.lineTop = 8;
    t.render(message, a);
    BandPlanes source(5, 32);
    ASSERT_TRUE(PlaceLine(t.line, t.layout, a, source));
    EXPECT_EQ(t.layout.lineTop, 24);
    // First column = 8 + (16 - 6) / 2 = 13; line column 0 ends at column 18. The message is
    // done, so the line then moves down by half the area's two empty bands: from rows 8..23
    // to rows 16..31.
    EXPECT_TRUE(t.layout.messageDone);
    EXPECT_EQ(bandRows(source, 16, 18, 8, 24),
              (Rows{"......1..1......", "......11.11.....", "................"}));
    EXPECT_EQ(bandRows(source, 8, 15, 8, 24), Rows(8, "................"));
}

TEST(PlaceLine, ThirtyTwoRowLinesFillFourBands) {
    Layout t;
    Synthetic32 f;
    f.large.set(8, A, columnsOf({"#"}, 15));  // doubled: rows 30, 31
    t.fonts = f;
    t.render(rec(3, 9) + glyphs({A}) + End, area(0, 0, 32, 8));
    BandPlanes source(4, 8);
    ASSERT_EQ(t.layout.lineHeight, 32);
    ASSERT_TRUE(PlaceLine(t.line, t.layout, area(0, 0, 32, 8), source));
    // Four columns (two doubled, two gap) centred in 8: the glyph at columns 4 and 5.
    EXPECT_EQ(source.a.get(3, 4), 0xC0);
    EXPECT_EQ(source.a.get(3, 5), 0xC0);
    EXPECT_EQ(source.a.get(3, 3), 0);
    EXPECT_EQ(source.a.get(0, 4), 0);
}

TEST(PlaceLine, AreaLowerThanOneLineTakesTheLinesTopRows) {
    struct Case {
        int size;
        int height;
        int bands;  // line bands written
    };
    const Case cases[] = {{1, 8, 1}, {3, 8, 1}, {3, 16, 2}, {3, 24, 3}};
    for (const Case& c : cases) {
        Layout t;
        Synthetic32 f;
        f.set(8, A, std::vector<uint16_t>{0xFFFF});
        t.fonts = f;
        const WorkArea a = area(0, 0, c.height, 8);
        t.render(rec(static_cast<uint8_t>(c.size), 9) + glyphs({A}) + End, a);
        BandPlanes source(4, 8);
        ASSERT_TRUE(PlaceLine(t.line, t.layout, a, source)) << c.size << "/" << c.height;
        for (int band = 0; band < 4; ++band)
            EXPECT_EQ(source.a.get(band, 4), band < c.bands ? 0xFF : 0)
                << c.size << "/" << c.height << " " << band;
    }
}

TEST(PlaceLine, LineThatDoesNotFitBelowComesBackOnTheNextStep) {
    Layout t;
    const Bytes message = R + glyphs({A, A, A, Sp, A, A, A, Sp, A, A}) + End;
    const WorkArea a = area(0, 0, 24, 16);
    BandPlanes source(3, 16);
    t.render(message, a);
    ASSERT_TRUE(PlaceLine(t.line, t.layout, a, source));
    const size_t second = t.layout.linePosition;
    t.render(message, a);
    EXPECT_FALSE(PlaceLine(t.line, t.layout, a, source));
    EXPECT_EQ(t.layout.linePosition, second);
    EXPECT_FALSE(t.layout.messageDone);
    EXPECT_EQ(t.layout.lineTop, 32);
    EXPECT_EQ(source.a.get(2, 7), 0);  // nothing written below the first line
}

TEST(CentreLines, MovesFilledBandsDownByHalfTheEmptyOnes) {
    BandPlanes source(6, 4);
    source.a.set(0, 1, 0x11);
    source.b.set(1, 2, 0x22);
    source.a.set(5, 0, 0x55);  // below the area's lines, left alone... until overwritten
    LineLayout32 layout;
    layout.lineTop = 16;
    CentreLinesInArea(layout, area(0, 0, 48, 4), source);
    EXPECT_EQ(source.a.get(2, 1), 0x11);
    EXPECT_EQ(source.b.get(3, 2), 0x22);
    EXPECT_EQ(source.a.get(0, 1), 0);
    EXPECT_EQ(source.b.get(1, 2), 0);
    EXPECT_EQ(source.a.get(5, 0), 0x55);
    // An odd number of empty bands moves by the whole half below it; a full area not at all.
    BandPlanes full(2, 4);
    full.a.set(0, 0, 1);
    layout.lineTop = 16;
    CentreLinesInArea(layout, area(0, 0, 16, 4), full);
    EXPECT_EQ(full.a.get(0, 0), 1);
}

// The layout of one effect step, as the 32 player runs it.
int layOutStep(Layout& t, const Bytes& message, const WorkArea& a, BandPlanes& source) {
    int placed = 0;
    const int width = a.right - a.left;
    if (!t.layout.messageDone) source.clear();
    t.layout.lineTop = a.top;
    t.layout.lineTooWide = false;
    while (t.layout.lineTop < a.bottom && !t.layout.messageDone && !t.layout.lineTooWide) {
        t.render(message, a);
        if (t.line.textWidth > static_cast<uint32_t>(width) && t.layout.lineTop != a.top) {
            CentreLinesInArea(t.layout, a, source);
            t.line.textWidth = 0;
            t.layout.linePosition = t.layout.lineStart;
            t.layout.messageDone = false;
        } else if (t.line.textWidth <= static_cast<uint32_t>(width)) {
            placed += PlaceLine(t.line, t.layout, a, source) ? 1 : 0;
        }
    }
    return placed;
}

TEST(PageLayout, ThreeLinesInA32RowAreaTakeTwoSteps) {
    Layout t;
    // Three words, each a line of its own in an area 16 wide.
    const Bytes message = R + glyphs({A, A, A, A, Sp, A, A, A, A, Sp, A, A}) + End;
    const WorkArea a = area(0, 0, 32, 16);
    BandPlanes source(4, 16);
    t.layout.startMessage();
    EXPECT_EQ(layOutStep(t, message, a, source), 2);
    EXPECT_FALSE(t.layout.messageDone);
    EXPECT_NE(source.a.get(0, 8), 0);
    EXPECT_NE(source.a.get(2, 8), 0);
    EXPECT_EQ(layOutStep(t, message, a, source), 1);
    EXPECT_TRUE(t.layout.messageDone);
    // The third line alone, centred: bands 1 and 2 (rows 8..23), not the top band.
    EXPECT_EQ(source.a.get(0, 9), 0);
    EXPECT_NE(source.a.get(1, 9), 0);
}

// --- buffer limits of the original player ---------------------------------------------------

TEST(LayoutLimits, LongMessagesAndLinesRenderWhole) {
    Layout t;
    // A 300-byte message whose one line holds far more than 51 bytes.
    Bytes message = rec(1, 9);
    while (message.size() < 299) message.push_back(message.size() % 5 == 0 ? Sp : A);
    message.push_back(0xFF);
    ASSERT_GE(message.size(), 257u);
    t.render(message, area(0, 0, 32, 384));
    EXPECT_GT(t.layout.line.size(), 52u);
    EXPECT_LE(t.line.textWidth, 384u);  // cut back to a space
    EXPECT_FALSE(t.layout.messageDone);
    // The same without any end byte: the line stops at the message's end.
    message.pop_back();
    Layout u;
    u.render(message, area(0, 0, 32, 2000));
    EXPECT_EQ(u.layout.linePosition, message.size());
    EXPECT_TRUE(u.layout.messageDone);
    // A record cut short at the end is not read past.
    Layout v;
    v.render(rec(1, 9) + glyphs({A}) + Bytes{0xFE, 1, 9}, area(0, 0, 32, 64));
    EXPECT_EQ(v.line.textWidth, 3u);
}

// --- the preview line ---------------------------------------------------------------------

// The whole message drawn as one line with the preview's font resolution.
SignLine32 fullLine(const Synthetic32& f, const Bytes& message) {
    SignLine32 line;
    SignDrawState s = SignDrawState::family32();
    SignGlyph32 g;
    for (size_t p = 0; p < message.size() && message[p] != 0xFF;) {
        if (message[p] == 0xFE) {
            Bytes r(message.begin() + static_cast<std::ptrdiff_t>(p),
                    message.begin() + static_cast<std::ptrdiff_t>(p) + 7);
            r[2] = ResolvePreviewFont32(r[2]);
            applyRecord32(s, r.data());
            p += 7;
        } else {
            DrawSignGlyph32(f.tables(), message[p++], s, g, line);
        }
    }
    return line;
}

TEST(PreviewLine, ResolvesRandomFontsToFixedTables) {
    const Synthetic32 f = testFonts();
    PreviewLine32 preview;
    SignDrawState s = SignDrawState::family32();
    RenderPreviewLine(f.tables(), rec(1, 8) + glyphs({Beh}) + rec(1, 12) + glyphs({A}) + End, 0, s, preview);
    // Beh of table 1 (3 columns + gap) and A of table 8 (2 + gap).
    EXPECT_EQ(preview.totalWidth, 7u);
    EXPECT_EQ(preview.shown.columnA(0), 0x1000u);
    EXPECT_EQ(preview.shown.columnA(4), 0x0200u);
    EXPECT_EQ(preview.shown.columnA(5), 0x0300u);
}

TEST(PreviewLine, KeepsOnlyTheShownColumnsAndScrollsToTheCaret) {
    const Synthetic32 f = testFonts();
    // 1500 glyphs of 3 columns in changing colour types, bold contours among them: 4500
    // columns and more, past the original 3700.
    Bytes message;
    for (int k = 0; k < 60; ++k) {
        message = message + rec(1, 9, static_cast<uint8_t>((k * 7) % 40)) + repeat(A, 25);
    }
    message.push_back(0xFF);
    const SignLine32 full = fullLine(f, message);
    ASSERT_GT(full.textWidth, 4500u);
    struct Case {
        int caret;
        int32_t offset;
    };
    // Glyph n ends at the sum of the widths before it; the strip scrolls when that passes 620.
    int64_t widthAt300 = 0;
    {
        Bytes upTo;
        int glyphsSeen = 0;
        for (size_t p = 0; p < message.size() && glyphsSeen < 300;) {
            if (message[p] == 0xFE) {
                upTo.insert(upTo.end(), message.begin() + static_cast<std::ptrdiff_t>(p),
                            message.begin() + static_cast<std::ptrdiff_t>(p) + 7);
                p += 7;
            } else {
                upTo.push_back(message[p++]);
                ++glyphsSeen;
            }
        }
        widthAt300 = fullLine(f, upTo).textWidth;
    }
    const Case cases[] = {{0, 0}, {2, 0}, {301, static_cast<int32_t>(widthAt300 - 600)}};
    for (const Case& c : cases) {
        PreviewLine32 preview;
        SignDrawState s = SignDrawState::family32();
        RenderPreviewLine(f.tables(), message, c.caret, s, preview);
        EXPECT_EQ(preview.offset, c.offset) << c.caret;
        EXPECT_EQ(preview.totalWidth, full.textWidth);
        ASSERT_EQ(preview.shown.a.size(), static_cast<size_t>(PreviewLine32::kColumns));
        for (int i = 0; i < PreviewLine32::kColumns; ++i) {
            ASSERT_EQ(preview.shown.columnA(i), full.columnA(c.offset + i)) << c.caret << " column " << i;
            ASSERT_EQ(preview.shown.columnB(i), full.columnB(c.offset + i)) << c.caret << " column " << i;
        }
    }
}

// --- golden lines with the built-in fonts --------------------------------------------------

// The message typed into a 32 memo, laid out as one line of a work area 192 columns wide.
Rows builtInLine(const SignText& text, AttributeRecord attributes, int firstRow, int lastRow) {
    testing::Memo memo(SignFamily::Rows32, attributes);
    memo.type(text);
    LineLayout32 layout;
    SignDrawState state = SignDrawState::family32();
    SignLine32 line;
    Random random(1);
    RenderLine(builtInSignFonts32(), memo.message.messageStream(), area(0, 0, 32, 192), layout, state, line,
               random);
    EXPECT_TRUE(layout.messageDone);
    return lineRows(line, firstRow, lastRow);
}

TEST(GoldenLines, PersianGreetingInHoma12PxInThreeBands) {
    using namespace glow::testing;
    // Seen, Lam, Alef, Meem: "salam" in table 1 at 12 px, "Color1,Color2,Color3" (15).
    const Rows rows = builtInLine(T({Seen, Lam, Alef, Meem}), AttributeRecord{Size12, 1, 15, 0}, 8, 23);
    const Rows expected = {
#include "golden/persian32.inc"
    };
    EXPECT_EQ(rows, expected);
}

TEST(GoldenLines, EnglishWordInArial24PxWithAShadow) {
    using namespace glow::testing;
    // "Color1 With Color2 Shadow": the doubled, smoothed glyphs in Color1, their shadow one row
    // down and one column to the left in Color2; English in display order reads left to right.
    const Rows rows = builtInLine(T("Ab 42"), AttributeRecord{Size24, 9, 37, 0}, 0, 31);
    const Rows expected = {
#include "golden/english32.inc"
    };
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace glow
