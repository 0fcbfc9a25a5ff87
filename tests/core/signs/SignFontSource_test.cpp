// The pixel files are edited by hand: the packer must refuse a damaged file rather than pack
// a wrong table, and must pack what the file shows.
#include "core/signs/fonts/SignFontSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signs/fonts/SignGlyphClass.h"

namespace glow {
namespace {

// Builds the text of a sign font file: header lines, then one glyph block per code of the script,
// each a one-column glyph lit only in its first row unless `special` draws it. Each field below
// spoils one thing, so a test can break a file in exactly one way.
struct FontText {
    std::string script = "english";
    int rows = 3;
    int top = 0;
    int baseline = 2;
    // Glyphs written instead of the default one-column glyph: code -> rows.
    std::vector<std::pair<int, std::vector<std::string>>> special;
    int skip = -1;       // a code left out
    int duplicate = -1;  // a code written twice
    std::string extra;   // appended at the end

    std::string text() const {
        std::string t = "; a comment\nfont Test\nsource Some Free Font\ncopyright Nobody\nlicence OFL-1.1\n";
        t += "script " + script + "\nrows " + std::to_string(rows) + "\ntop " + std::to_string(top) +
             "\nbaseline " + std::to_string(baseline) + "\n";
        // Persian files hold codes 1..97 (97 glyphs), English ones 98..180 (83 glyphs, as the
        // first test expects).
        const int first = script == "persian" ? 1 : 98;
        const int last = script == "persian" ? 97 : 180;
        for (int code = first; code <= last; ++code) {
            if (code == skip) continue;
            for (int copy = 0; copy < (code == duplicate ? 2 : 1); ++copy) {
                // The class is taken from GlyphClass, so a default file always agrees with the
                // class table.
                t += "\nglyph " + std::to_string(code) + " class " + std::to_string(GlyphClass[code]) +
                     " ; note\n";
                const std::vector<std::string>* rowsOf = nullptr;
                // If a code is listed twice in `special`, the later drawing wins.
                for (const auto& [c, r] : special)
                    if (c == code) rowsOf = &r;
                for (int r = 0; r < rows; ++r)
                    t += (rowsOf ? (*rowsOf)[r] : std::string(r == 0 ? "#" : ".")) + "\n";
            }
        }
        // `extra` lands after the last glyph block, so it can add a block that is cut short, of
        // the other script, or plain stray text.
        return t + extra;
    }
};

TEST(SignFontSource, PacksColumnsRightmostFirstWithRowsFromTheTop) {
    FontText f;
    f.top = 2;
    f.baseline = 4;
    // A 3 x 3 diagonal from the top-left to the bottom-right, so each column lights a different
    // row.
    f.special = {{98, {"#..", ".#.", "..#"}}};
    auto font = parseSignFontFile(f.text(), "test.txt");
    ASSERT_TRUE(font.ok()) << font.error().message;
    ASSERT_EQ(font->glyphs.size(), 83u);
    EXPECT_EQ(font->glyphs.front().width(), 3);
    EXPECT_EQ(font->source, "Some Free Font");
    // Pack as the English tables 8..10 of the 12-px family (rows from row 2 on).
    FontText persian;
    persian.script = "persian";
    persian.top = 2;
    persian.baseline = 4;
    auto p = parseSignFontFile(persian.text(), "p.txt");
    ASSERT_TRUE(p.ok()) << p.error().message;
    // Font12 has 8 Persian tables and then 3 English ones, so these 11 files fill its slots in
    // that order.
    std::vector<SignFontFile> fonts(8, *p);
    fonts.insert(fonts.end(), 3, *font);
    // A 12-px table takes 12-row files; these 3-row ones are refused...
    EXPECT_FALSE(packSignFonts(SignFontTable::Font12, fonts).ok());
    // ...so make them 12 rows high.
    f.rows = persian.rows = 12;
    f.special = {{98, {"#..", ".#.", "..#", "...", "...", "...", "...", "...", "...", "...", "...", "..."}}};
    font = parseSignFontFile(f.text(), "test.txt");
    p = parseSignFontFile(persian.text(), "p.txt");
    ASSERT_TRUE(font.ok() && p.ok());
    fonts.assign(8, *p);
    fonts.insert(fonts.end(), 3, *font);
    auto packed = packSignFonts(SignFontTable::Font12, fonts);
    ASSERT_TRUE(packed.ok()) << packed.error().message;
    // 97 * 8 + 83 * 3 entries plus the closing one: 776 + 249 + 1 = 1026.
    ASSERT_EQ(packed->index.size(), 1026u);
    const int first = 97 * 8;  // glyph 98 of English table 8
    ASSERT_EQ(packed->index[first + 1] - packed->index[first], 3);
    const std::uint16_t* g = &packed->columns[packed->index[first]];
    // Rightmost column (row 2 of the file, word row 4) first, leftmost (file row 0, word row 2) last.
    EXPECT_EQ(g[0], 1u << 4);
    EXPECT_EQ(g[1], 1u << 3);
    EXPECT_EQ(g[2], 1u << 2);
    // One baseline per table, 11 in all, each being the file's baseline 4.
    EXPECT_EQ(packed->baseline, std::vector<std::uint8_t>(11, 4));
}

TEST(SignFontSource, RefusesDamagedFiles) {
    struct Case {
        const char* what;
        FontText font;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, auto change) {
        FontText f;
        change(f);
        cases.push_back({what, f});
    };
    add("ragged rows", [](FontText& f) { f.special = {{100, {"##", "#", ".."}}}; });
    add("other characters", [](FontText& f) { f.special = {{100, {"#o", "..", ".."}}}; });
    // The block gives one row where the file declares three.
    add("a glyph cut short", [](FontText& f) { f.extra = "glyph 180 class 8\n#\n"; });
    add("a code twice", [](FontText& f) { f.duplicate = 120; });
    add("a code missing", [](FontText& f) { f.skip = 150; });
    add("a code of the other script", [](FontText& f) { f.extra = "glyph 5 class 8\n#\n.\n.\n"; });
    add("a wrong class", [](FontText& f) { f.extra = "x"; });
    // With 3 rows from top 0 the rows are 0..2, so baseline 3 lies outside them.
    add("a baseline outside the rows", [](FontText& f) { f.baseline = 3; });
    // Rows 14, 15 and 16: the last is past the 16-row word.
    add("a file reaching past row 15", [](FontText& f) { f.top = 14; });
    add("an unknown script", [](FontText& f) { f.script = "latin"; });
    for (const Case& c : cases) {
        std::string text = c.font.text();
        // The class is changed after the text is built; 16 is the length of the searched string,
        // so only the class digit changes.
        if (std::string(c.what) == "a wrong class") {
            const size_t at = text.find("glyph 98 class 8");
            text.replace(at, 16, "glyph 98 class 0");
        }
        auto font = parseSignFontFile(text, "bad.txt");
        EXPECT_FALSE(font.ok()) << c.what;
        if (!font.ok()) {
            // rfind from position 0 is a prefix test: every refusal must begin with the file name
            // and a colon.
            EXPECT_EQ(font.error().message.rfind("bad.txt:", 0), 0u) << font.error().message;
        }
    }
}

TEST(SignFontSource, ListNamesEverySlotOnce) {
    std::string list;
    // 14 SignFont slots plus 11 each for Font12 and Font16 make 36.
    for (int s = 0; s < 14; ++s) list += "SignFont " + std::to_string(s) + " a.txt\n";
    for (int s = 0; s < 11; ++s)
        list += "Font12 " + std::to_string(s) + " b.txt\nFont16 " + std::to_string(s) + " c.txt\n";
    auto slots = parseSignFontList(list, "tables.txt");
    ASSERT_TRUE(slots.ok()) << slots.error().message;
    EXPECT_EQ(slots->size(), 36u);
    // A slot named twice, a Font12 slot past 0..10, and a list with SignFont 0 dropped are each
    // refused.
    EXPECT_FALSE(parseSignFontList(list + "SignFont 3 d.txt\n", "t").ok());
    EXPECT_FALSE(parseSignFontList(list + "Font12 11 d.txt\n", "t").ok());
    EXPECT_FALSE(parseSignFontList(list.substr(list.find('\n') + 1), "t").ok());
}

TEST(SignFontSource, TablesTakeTheScriptOfEachSlot) {
    FontText english;
    english.rows = 16;
    english.baseline = 12;
    FontText persian = english;
    persian.script = "persian";
    auto e = parseSignFontFile(english.text(), "e.txt");
    auto p = parseSignFontFile(persian.text(), "p.txt");
    ASSERT_TRUE(e.ok() && p.ok());
    // SignFont slots 0..9 are Persian and 10..13 English; swapping slots 0 and 13 puts each file
    // under the other script.
    std::vector<SignFontFile> fonts(10, *p);
    fonts.insert(fonts.end(), 4, *e);
    EXPECT_TRUE(packSignFonts(SignFontTable::SignFont, fonts).ok());
    std::swap(fonts[0], fonts[13]);
    EXPECT_FALSE(packSignFonts(SignFontTable::SignFont, fonts).ok());
}

}  // namespace
}  // namespace glow
