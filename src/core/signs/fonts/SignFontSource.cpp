/*
 * Reads two text formats and packs fonts for the sign. parseSignFontFile turns one font file's key
 * lines and glyph pictures into a SignFontFile holding every glyph code of its script in code
 * order. parseSignFontList reads which file fills each slot of the three font tables.
 * packSignFonts turns one table's fonts into column words and a running column index. Each parse
 * stops at its first error, reported as where:line: what.
 */
#include "core/signs/fonts/SignFontSource.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/common/TextLines.h"
#include "core/signs/fonts/SignGlyphClass.h"

namespace glow {

namespace {

using text::nextWord;
using text::splitLines;
using text::toInt;
using text::trimLeft;
using text::trimRight;

Error bad(const std::string& where, int line, const std::string& what) {
    return makeError(ErrorCode::BadFile, where + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

// Persian fonts cover glyph codes 1..97 and English ones 98..180, so a complete font holds 97 or
// 83 glyphs.
int firstGlyphCode(SignScript script) { return script == SignScript::Persian ? 1 : 98; }
int lastGlyphCode(SignScript script) { return script == SignScript::Persian ? 97 : 180; }

Result<SignFontFile> parseSignFontFile(std::string_view text, const std::string& where) {
    SignFontFile font;
    // Key lines before the first glyph header land here; a repeated key keeps its last value, and
    // keys not read below are ignored.
    std::map<std::string, std::string, std::less<>> keys;
    std::map<int, SignFontGlyph> glyphs;
    bool inGlyphs = false;
    // Points into glyphs while its rows are read; std::map nodes do not move on insertion, so the
    // pointer stays valid as later glyphs are added.
    SignFontGlyph* current = nullptr;
    int currentLine = 0;
    const std::vector<std::string_view> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string_view line = trimRight(lines[i]);
        // Rows of the open glyph are taken before the blank and comment test, so a blank or ';'
        // line inside a glyph is an error, not skipped. Once font.rows rows are in, the next line
        // is parsed as a key or header.
        if (current && static_cast<int>(current->rows.size()) < font.rows) {
            if (line.empty() || line.find_first_not_of(".#") != std::string_view::npos)
                return bad(where, lineNo,
                           "glyph " + std::to_string(current->code) + " needs " + std::to_string(font.rows) +
                               " rows of '.' and '#'");
            // The first row sets the width every later row of the glyph must match.
            if (!current->rows.empty() && line.size() != current->rows.front().size())
                return bad(where, lineNo,
                           "glyph " + std::to_string(current->code) + ": rows of unequal width");
            current->rows.emplace_back(line);
            continue;
        }
        if (line.empty() || line.front() == ';') continue;
        std::string_view rest = line;
        const std::string_view word = nextWord(rest);
        if (word != "glyph") {
            if (inGlyphs) return bad(where, lineNo, "unexpected line");
            keys[std::string(word)] = std::string(trimLeft(rest));
            continue;
        }
        if (!inGlyphs) {
            inGlyphs = true;
            for (const char* key : {"font", "script", "rows", "top", "baseline"})
                if (!keys.count(key))
                    return bad(where, lineNo, std::string("the font lacks its '") + key + "' line");
            font.name = keys["font"];
            font.source = keys["source"];
            font.copyright = keys["copyright"];
            font.licence = keys["licence"];
            if (keys["script"] == "persian")
                font.script = SignScript::Persian;
            else if (keys["script"] == "english")
                font.script = SignScript::English;
            else
                return bad(where, lineNo, "script must be persian or english");
            // Example: rows 12 with top 2 fills bits 2..13 and allows baseline 2..13; top 6 with
            // 12 rows is refused, as 18 > 16.
            if (!toInt(keys["rows"], font.rows) || !toInt(keys["top"], font.top) ||
                !toInt(keys["baseline"], font.baseline) || font.rows < 1 || font.top < 0 ||
                font.top + font.rows > 16 || font.baseline < font.top ||
                font.baseline >= font.top + font.rows)
                return bad(where, lineNo,
                           "rows, top and baseline must lie within the 16 rows of a column word");
        }
        // glyph CODE class CLASS [edited] [; note]
        std::string_view header = rest.substr(0, rest.find(';'));
        int code = 0;
        int glyphClass = 0;
        const bool codeOk = toInt(nextWord(header), code);
        const bool classWord = nextWord(header) == "class";
        const bool classOk = toInt(nextWord(header), glyphClass);
        const std::string_view flag = nextWord(header);
        // A trailing ';' note is cut off first; the optional fourth word must be exactly "edited",
        // and a fifth word is refused.
        if (!codeOk || !classWord || !classOk || (!flag.empty() && flag != "edited") ||
            !nextWord(header).empty())
            return bad(where, lineNo, "expected 'glyph CODE class CLASS [edited]'");
        if (code < firstGlyphCode(font.script) || code > lastGlyphCode(font.script))
            return bad(where, lineNo,
                       "glyph code " + std::to_string(code) + " does not belong to this script");
        if (glyphs.count(code)) return bad(where, lineNo, "glyph " + std::to_string(code) + " appears twice");
        // The class must equal the fixed GlyphClass entry for the code, so a file cannot change a
        // glyph's class.
        if (glyphClass != GlyphClass[code])
            return bad(where, lineNo,
                       "glyph " + std::to_string(code) + " has class " + std::to_string(GlyphClass[code]));
        current = &glyphs[code];
        current->code = code;
        current->glyphClass = glyphClass;
        current->edited = !flag.empty();
        currentLine = lineNo;
    }
    // Only the last glyph can still be short: an earlier short glyph would have read the next
    // header as a row and failed there.
    if (current && static_cast<int>(current->rows.size()) < font.rows)
        return bad(where, currentLine, "glyph " + std::to_string(current->code) + " is cut short");
    if (!inGlyphs) return bad(where, static_cast<int>(lines.size()), "no glyphs");
    // Walking every code of the script checks completeness and leaves font.glyphs in code order,
    // the order packSignFonts packs them in. A missing glyph is reported at the last line.
    for (int code = firstGlyphCode(font.script); code <= lastGlyphCode(font.script); ++code) {
        auto it = glyphs.find(code);
        if (it == glyphs.end())
            return bad(where, static_cast<int>(lines.size()),
                       "glyph " + std::to_string(code) + " is missing");
        font.glyphs.push_back(std::move(it->second));
    }
    return font;
}

SignFontTableShape signFontTableShape(SignFontTable table) {
    switch (table) {
        case SignFontTable::SignFont:
            return {14, 10, 16, 0};
        case SignFontTable::Font12:
            return {11, 8, 12, 2};
        case SignFontTable::Font16:
            return {11, 8, 16, 0};
    }
    return {0, 0, 0, 0};
}

const char* signFontTableName(SignFontTable table) {
    switch (table) {
        case SignFontTable::SignFont:
            return "SignFont";
        case SignFontTable::Font12:
            return "Font12";
        case SignFontTable::Font16:
            return "Font16";
    }
    return "";
}

Result<std::vector<SignFontSlot>> parseSignFontList(std::string_view text, const std::string& where) {
    std::vector<SignFontSlot> slots;
    std::set<std::pair<int, int>> seen;
    const std::vector<std::string_view> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string_view rest = trimRight(lines[i]);
        if (trimLeft(rest).empty() || trimLeft(rest).front() == ';') continue;
        const std::string_view name = nextWord(rest);
        SignFontSlot slot;
        if (name == "SignFont")
            slot.table = SignFontTable::SignFont;
        else if (name == "Font12")
            slot.table = SignFontTable::Font12;
        else if (name == "Font16")
            slot.table = SignFontTable::Font16;
        else
            return bad(where, lineNo, "expected SignFont, Font12 or Font16");
        const bool slotOk = toInt(nextWord(rest), slot.slot);
        slot.file = std::string(nextWord(rest));
        if (!slotOk || slot.file.empty() || !nextWord(rest).empty())
            return bad(where, lineNo, "expected 'TABLE SLOT FILE'");
        // Slots run from 0 to the table's font count minus one.
        if (slot.slot < 0 || slot.slot >= signFontTableShape(slot.table).fonts)
            return bad(where, lineNo, std::string(name) + " has no slot " + std::to_string(slot.slot));
        // Duplicates are keyed by table and slot, so each slot number may appear once per table.
        if (!seen.insert({static_cast<int>(slot.table), slot.slot}).second)
            return bad(where, lineNo,
                       std::string(name) + " slot " + std::to_string(slot.slot) + " given twice");
        slots.push_back(slot);
    }
    // After the whole list, every slot of all three tables must be given; the error refers to the
    // last line.
    for (SignFontTable table : {SignFontTable::SignFont, SignFontTable::Font12, SignFontTable::Font16})
        for (int s = 0; s < signFontTableShape(table).fonts; ++s)
            if (!seen.count({static_cast<int>(table), s}))
                return bad(
                    where, static_cast<int>(lines.size()),
                    std::string(signFontTableName(table)) + " slot " + std::to_string(s) + " is not given");
    // Sorting by table, then slot, makes the result independent of the file's line order.
    std::sort(slots.begin(), slots.end(), [](const SignFontSlot& a, const SignFontSlot& b) {
        return std::pair(static_cast<int>(a.table), a.slot) < std::pair(static_cast<int>(b.table), b.slot);
    });
    return slots;
}

Result<PackedSignFonts> packSignFonts(SignFontTable table, const std::vector<SignFontFile>& fonts) {
    const SignFontTableShape shape = signFontTableShape(table);
    const std::string name = signFontTableName(table);
    if (static_cast<int>(fonts.size()) != shape.fonts)
        return makeError(ErrorCode::InvalidInput, name + " takes " + std::to_string(shape.fonts) + " fonts");
    PackedSignFonts packed;
    // The index starts at 0 and gains each glyph's end column, so glyph g of the table spans
    // columns index[g] to index[g+1] - 1 across all its fonts. Glyph widths 3 then 2 give 0, 3, 5.
    packed.index.push_back(0);
    for (int f = 0; f < shape.fonts; ++f) {
        const SignFontFile& font = fonts[f];
        const SignScript script = f < shape.persianFonts ? SignScript::Persian : SignScript::English;
        const std::string what = name + " " + std::to_string(f) + " \"" + font.name + "\"";
        if (font.script != script)
            return makeError(ErrorCode::InvalidInput,
                             what + " must be " + (script == SignScript::Persian ? "Persian" : "English"));
        if (font.rows != shape.rows || font.top != shape.top)
            return makeError(ErrorCode::InvalidInput, what + " must have " + std::to_string(shape.rows) +
                                                          " rows starting at row " +
                                                          std::to_string(shape.top));
        packed.baseline.push_back(static_cast<std::uint8_t>(font.baseline));
        for (const SignFontGlyph& glyph : font.glyphs) {
            // The sign counts a glyph's columns from its right edge.
            for (int x = glyph.width() - 1; x >= 0; --x) {
                std::uint16_t word = 0;
                for (int r = 0; r < font.rows; ++r)
                    if (glyph.rows[r][x] == '#') word |= static_cast<std::uint16_t>(1u << (font.top + r));
                packed.columns.push_back(word);
            }
            // This is checked after each glyph, so the cumulative count still fits the 16-bit
            // index entry stored next.
            if (packed.columns.size() > 0xFFFF)
                return makeError(ErrorCode::InvalidInput,
                                 name + " has more columns than its 16-bit index can count");
            packed.index.push_back(static_cast<std::uint16_t>(packed.columns.size()));
        }
    }
    return packed;
}

}  // namespace glow
