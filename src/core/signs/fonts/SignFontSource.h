#pragma once
// The editable sources of the sign font tables (data/signfonts): one text file per font and a
// list of which file fills which slot of which table. tools/signfontpack packs them into
// SignFontTables.cpp; the build never reads them at run time.
//
// A font file holds "key value" lines (font, source, copyright, licence, script, rows, top,
// baseline), then per glyph a header "glyph CODE class CLASS [edited] [; note]" and one line per
// LED row, top first, '#' lit and '.' dark, the leftmost character being the leftmost LED as the
// sign shows the glyph. Lines starting with ';' are comments.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Result.h"

namespace glow {

enum class SignScript { Persian, English };

struct SignFontGlyph {
    int code = 0;
    int glyphClass = 8;
    bool edited = false;  // touched up by hand: the drawing tool leaves it alone
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
};

struct SignFontFile {
    std::string name;
    std::string source;     // the free font the glyphs were drawn from
    std::string copyright;  // its copyright notice
    std::string licence;    // its licence (SPDX identifier)
    SignScript script = SignScript::Persian;
    int rows = 16;                      // lines per glyph
    int top = 0;                        // row of the column word the first line stands for
    int baseline = 0;                   // row of the column word the letters stand on
    std::vector<SignFontGlyph> glyphs;  // every code of the script, in code order
};

// Glyph codes a font of the script holds: Persian 1..97, English 98..180.
int firstGlyphCode(SignScript script);
int lastGlyphCode(SignScript script);

// Refuses anything malformed, with the line number: ragged or short glyphs, other characters,
// a class that differs from GlyphClass, a code twice, out of range or missing.
Result<SignFontFile> parseSignFontFile(std::string_view text, const std::string& where);

enum class SignFontTable { SignFont, Font12, Font16 };

struct SignFontSlot {
    SignFontTable table = SignFontTable::SignFont;
    int slot = 0;
    std::string file;  // relative to the list's folder
};

// The list: lines "SignFont|Font12|Font16 SLOT FILE"; every slot of every table exactly once.
Result<std::vector<SignFontSlot>> parseSignFontList(std::string_view text, const std::string& where);

struct SignFontTableShape {
    int fonts;         // slots in the table
    int persianFonts;  // the first ones are Persian, the rest English
    int rows;          // lines per glyph of its files
    int top;           // first row of the column word they fill
};
SignFontTableShape signFontTableShape(SignFontTable table);
const char* signFontTableName(SignFontTable table);

struct PackedSignFonts {
    std::vector<std::uint16_t> index;    // glyph boundaries, half-open, fonts in slot order
    std::vector<std::uint16_t> columns;  // column words, bit 0 the top row, each glyph rightmost first
    std::vector<std::uint8_t> baseline;  // per font
};

// Packs the fonts of one table (in slot order): columns reversed into the sign's order and
// rows placed from the table's top row on.
Result<PackedSignFonts> packSignFonts(SignFontTable table, const std::vector<SignFontFile>& fonts);

}  // namespace glow
