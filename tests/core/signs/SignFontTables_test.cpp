// Lint over the packed sign font tables: what the sign player and the effects rely on.
#include "core/signs/fonts/SignFontTables.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "core/signs/fonts/SignGlyphClass.h"

namespace glow {
namespace {

struct Family {
    const char* name;
    std::span<const std::uint16_t> index;
    std::span<const std::uint16_t> columns;
    std::span<const std::uint8_t> baseline;
    int persianFonts;
    int englishFonts;
};

const Family kFamilies[] = {
    {"SignFont", SignFontIndex, SignFontColumns, SignFontBaseline, 10, 4},
    {"Font12", Font12Index, Font12Columns, Font12Baseline, 8, 3},
    {"Font16", Font16Index, Font16Columns, Font16Baseline, 8, 3},
};

bool isPersian(const Family& f, int font) { return font < f.persianFonts; }

// First index entry of glyph code `code` in `font` (Persian codes 1..97, English 98..180).
int entry(const Family& f, int font, int code) {
    if (isPersian(f, font)) return 97 * font + code - 1;
    return 97 * f.persianFonts + 83 * (font - f.persianFonts) + (code - 97) - 1;
}

// The glyph's column words in the sign's order: element 0 is the rightmost column.
std::span<const std::uint16_t> glyph(const Family& f, int font, int code) {
    const int e = entry(f, font, code);
    return f.columns.subspan(f.index[e], f.index[e + 1] - f.index[e]);
}

int firstCode(const Family& f, int font) { return isPersian(f, font) ? 1 : 98; }
int lastCode(const Family& f, int font) { return isPersian(f, font) ? 97 : 180; }

int lowestRow(std::span<const std::uint16_t> cols) {
    int lowest = -1;
    for (std::uint16_t w : cols)
        for (int r = 0; r < 16; ++r)
            if (w & (1u << r)) lowest = std::max(lowest, r);
    return lowest;
}

std::string where(const Family& f, int font, int code) {
    return std::string(f.name) + " font " + std::to_string(font) + " glyph " + std::to_string(code);
}

TEST(SignFontTables, IndexSpansTheColumnTableFromZero) {
    for (const Family& f : kFamilies) {
        ASSERT_EQ(f.index.size(), static_cast<size_t>(97 * f.persianFonts + 83 * f.englishFonts + 1))
            << f.name;
        EXPECT_EQ(f.index.front(), 0) << f.name;
        EXPECT_EQ(f.index.back(), f.columns.size()) << f.name;
        EXPECT_EQ(f.baseline.size(), static_cast<size_t>(f.persianFonts + f.englishFonts)) << f.name;
    }
}

TEST(SignFontTables, EveryCodeOfEveryFontIsOneTo126ColumnsWide) {
    for (const Family& f : kFamilies)
        for (int font = 0; font < f.persianFonts + f.englishFonts; ++font)
            for (int code = firstCode(f, font); code <= lastCode(f, font); ++code) {
                const size_t width = glyph(f, font, code).size();
                EXPECT_GE(width, 1u) << where(f, font, code);
                EXPECT_LE(width, 126u) << where(f, font, code);
            }
}

// Forms shown after a joining letter (final and medial, and the codes they share with
// isolated or initial forms): their rightmost column carries the joining stroke.
bool joinsPreviousLetter(int code) {
    switch (code) {
        case 1:
        case 2:
        case 29:
        case 32:
        case 39:
        case 42:
        case 43:
        case 46:
        case 62:
        case 65:
        case 68:
        case 69:
            return false;
        default:
            return code <= 71 || code == 97;
    }
}

TEST(SignFontTables, JoinedFormsMeetOnTheFontsOneJoinRow) {
    for (const Family& f : kFamilies)
        for (int font = 0; font < f.persianFonts; ++font) {
            const unsigned joinBit = 1u << f.baseline[font];
            for (int code = 1; code <= 97; ++code) {
                const auto cols = glyph(f, font, code);
                if (cols.empty()) continue;
                if (GlyphClass[code] == 0) {
                    EXPECT_TRUE(cols.back() & joinBit)
                        << where(f, font, code) << ": no join pixel on its left edge";
                }
                if (joinsPreviousLetter(code)) {
                    EXPECT_TRUE(cols.front() & joinBit)
                        << where(f, font, code) << ": no join pixel on its right edge";
                }
            }
        }
}

TEST(SignFontTables, TwelvePixelGlyphsStayInRows2To13) {
    for (size_t k = 0; k < Font12Columns.size(); ++k)
        EXPECT_EQ(Font12Columns[k] & 0xC003, 0) << "Font12 column " << k;
    for (std::uint8_t b : Font12Baseline) {
        EXPECT_GE(b, 2);
        EXPECT_LE(b, 13);
    }
}

TEST(SignFontTables, EnglishCapitalsAndDigitsStandOnTheBaseline) {
    for (const Family& f : kFamilies)
        for (int font = f.persianFonts; font < f.persianFonts + f.englishFonts; ++font) {
            // The 16-row English fonts put the baseline under row 12: the clock's colon and the
            // temperature's point are drawn for that.
            if (f.index.data() != Font12Index.data()) {
                EXPECT_EQ(f.baseline[font], 12) << f.name << " font " << font;
            }
            for (int code = 98; code <= 159; ++code) {
                const bool capital = code <= 123 && code != 98 + ('J' - 'A') && code != 98 + ('Q' - 'A');
                if (!capital && code < 150) continue;
                EXPECT_EQ(lowestRow(glyph(f, font, code)), f.baseline[font]) << where(f, font, code);
            }
        }
}

TEST(SignFontTables, DigitsFitTheClockAndTemperatureCells) {
    const Family& sign = kFamilies[0];
    const Family& small = kFamilies[1];
    for (int code = 150; code <= 159; ++code) {
        // 16-row time (font 12) and temperature (font 11): 10-column cells, one kept blank.
        EXPECT_LE(glyph(sign, 12, code).size(), 9u) << where(sign, 12, code);
        EXPECT_LE(glyph(sign, 11, code).size(), 9u) << where(sign, 11, code);
        // 32-row time: 12-px English table 9 in 9-column cells.
        EXPECT_LE(glyph(small, 9, code).size(), 8u) << where(small, 9, code);
    }
    // Its colon cell is three columns, the glyph's own blank column included.
    EXPECT_LE(glyph(small, 9, 175).size(), 2u);
}

// True when the bracket bulges to the right, as ")" does: its middle row sits further right
// (nearer the sign's column 0) than its top row.
bool bulgesRight(std::span<const std::uint16_t> cols) {
    int top = 16, bottom = -1;
    for (std::uint16_t w : cols)
        for (int r = 0; r < 16; ++r)
            if (w & (1u << r)) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
            }
    const int middle = (top + bottom) / 2;
    auto firstColumnWith = [&](int row) {
        for (size_t c = 0; c < cols.size(); ++c)
            if (cols[c] & (1u << row)) return static_cast<int>(c);
        return -1;
    };
    return firstColumnWith(middle) < firstColumnWith(top);
}

TEST(SignFontTables, PersianBracketsAreMirroredEnglishOnesAreNot) {
    for (const Family& f : kFamilies)
        for (int font = 0; font < f.persianFonts + f.englishFonts; ++font) {
            if (isPersian(f, font)) {
                // Typed "(" (92) shows as ")" in right-to-left text, and ")" (93) as "(".
                EXPECT_TRUE(bulgesRight(glyph(f, font, 92))) << where(f, font, 92);
                EXPECT_FALSE(bulgesRight(glyph(f, font, 93))) << where(f, font, 93);
            } else {
                EXPECT_TRUE(bulgesRight(glyph(f, font, 170))) << where(f, font, 170);
                EXPECT_FALSE(bulgesRight(glyph(f, font, 171))) << where(f, font, 171);
            }
        }
}

TEST(SignFontTables, FontZeroStartsWithFourColumnsThenOne) {
    EXPECT_EQ(SignFontIndex[0], 0);
    EXPECT_EQ(SignFontIndex[1], 4);
    EXPECT_EQ(SignFontIndex[2], 5);
}

TEST(SignFontTables, SixteenPixelTablesAreTheSixteenRowFontsOfTheSameName) {
    const Family& sign = kFamilies[0];
    const Family& big = kFamilies[2];
    // "Elham" .. "Zar" are 16-row fonts 2..9; "Arial", "Times", "Univers" are fonts 11..13.
    const int same[11] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13};
    for (int table = 0; table < 11; ++table) {
        EXPECT_EQ(big.baseline[table], sign.baseline[same[table]]) << "Font16 table " << table;
        for (int code = firstCode(big, table); code <= lastCode(big, table); ++code) {
            const auto a = glyph(big, table, code);
            const auto b = glyph(sign, same[table], code);
            EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << where(big, table, code);
        }
    }
}

}  // namespace
}  // namespace glow
