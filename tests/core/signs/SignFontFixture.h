#pragma once
// Small synthetic sign fonts for the renderer tests, drawn as rows of '#' and '.', and the
// planes read back as rows of '.', '1' (plane A alone: Color1), '2' (plane B alone: Color2) and
// '3' (both: Color3), leftmost LED first as the sign shows them.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/signs/SignPlanes.h"
#include "core/signs/SignRender.h"

namespace glow::testing {

// Column words of a drawing whose first row is word row `top`; the leftmost character is the
// glyph's last column (column 0 is its rightmost).
template <class Word = uint16_t>
std::vector<Word> columnsOf(const std::vector<std::string>& rows, int top = 0) {
    const size_t w = rows.empty() ? 0 : rows.front().size();
    std::vector<Word> columns(w, 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < w; ++x)
            if (rows[r][x] == '#') columns[w - 1 - x] |= static_cast<Word>(Word{1} << (top + r));
    return columns;
}

// Index and column tables with the glyphs set here and every other glyph empty.
class SyntheticFonts {
  public:
    // entries: 1303 for the 16 family (10 Persian fonts), 1026 for the 32 family (8).
    SyntheticFonts(size_t entries, int persianFonts) : entries_(entries), persianFonts_(persianFonts) {}

    void set(int font, int code, std::vector<uint16_t> columns) {
        const size_t base =
            font < persianFonts_ ? 97u * font : 97u * persianFonts_ + 83u * (font - persianFonts_);
        const int c = code > 97 ? code - 97 : code;
        glyphs_[base + c - 1] = std::move(columns);
        build();
    }
    void setSymbol(int n, std::vector<uint16_t> columns) {
        symbols_[n] = std::move(columns);
        build();
    }
    std::span<const uint16_t> index() const { return index_; }
    std::span<const uint16_t> columns() const { return columns_; }
    std::span<const uint16_t> symbolIndex() const { return symbolIndex_; }
    std::span<const uint16_t> symbolWords() const { return symbolWords_; }

  private:
    void build() {
        index_.assign(entries_, 0);
        columns_.clear();
        for (size_t e = 0; e + 1 < entries_; ++e) {
            index_[e] = static_cast<uint16_t>(columns_.size());
            if (auto it = glyphs_.find(e); it != glyphs_.end())
                columns_.insert(columns_.end(), it->second.begin(), it->second.end());
        }
        index_[entries_ - 1] = static_cast<uint16_t>(columns_.size());
        symbolIndex_.assign(209, 0);
        symbolWords_.clear();
        for (size_t n = 0; n + 1 < 209; ++n) {
            symbolIndex_[n] = static_cast<uint16_t>(symbolWords_.size());
            if (auto it = symbols_.find(n); it != symbols_.end())
                symbolWords_.insert(symbolWords_.end(), it->second.begin(), it->second.end());
        }
        symbolIndex_[208] = static_cast<uint16_t>(symbolWords_.size());
    }

    size_t entries_;
    int persianFonts_;
    std::map<size_t, std::vector<uint16_t>> glyphs_;
    std::map<size_t, std::vector<uint16_t>> symbols_;
    std::vector<uint16_t> index_, columns_, symbolIndex_, symbolWords_;
};

struct Synthetic16 {
    SyntheticFonts fonts{1303, 10};
    SignFonts16 tables() const {
        return {fonts.index(), fonts.columns(), fonts.symbolIndex(), fonts.symbolWords()};
    }
};

struct Synthetic32 {
    SyntheticFonts small{1026, 8};
    SyntheticFonts large{1026, 8};
    // The same drawing in both sizes.
    void set(int table, int code, const std::vector<uint16_t>& columns) {
        small.set(table, code, columns);
        large.set(table, code, columns);
    }
    SignFonts32 tables() const { return {small.index(), small.columns(), large.index(), large.columns()}; }
};

inline char planeChar(bool a, bool b) { return a ? (b ? '3' : '1') : (b ? '2' : '.'); }

// Page columns first..last (1-based) of a 16 page, leftmost LED first.
inline std::vector<std::string> pageRows(const SignPage16& page, int64_t first, int64_t last) {
    std::vector<std::string> rows(16);
    for (int r = 0; r < 16; ++r)
        for (int64_t k = last; k >= first; --k)
            rows[r] += planeChar(page.columnA(k) >> r & 1, page.columnB(k) >> r & 1);
    return rows;
}
inline std::vector<std::string> pageRows(const SignPage16& page) { return pageRows(page, 1, page.width); }

// Columns [0, count) of two column planes, leftmost LED (the last column) first, rows
// firstRow..lastRow.
template <class Word>
std::vector<std::string> planeRows(const std::vector<Word>& a, const std::vector<Word>& b, int firstRow,
                                   int lastRow) {
    std::vector<std::string> rows;
    for (int r = firstRow; r <= lastRow; ++r) {
        std::string row;
        for (size_t k = a.size(); k > 0; --k) row += planeChar(a[k - 1] >> r & 1, b[k - 1] >> r & 1);
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> lineRows(const SignLine32& line, int firstRow, int lastRow) {
    std::vector<uint32_t> a(line.a.begin(), line.a.begin() + line.textWidth);
    std::vector<uint32_t> b(line.b.begin(), line.b.begin() + line.textWidth);
    return planeRows(a, b, firstRow, lastRow);
}

// Rows of a band plane pair (columns from the left), rows firstRow..lastRow.
inline std::vector<std::string> bandRows(const BandPlanes& p, int firstRow, int lastRow, int left,
                                         int right) {
    std::vector<std::string> rows;
    for (int r = firstRow; r <= lastRow; ++r) {
        std::string row;
        for (int x = left; x < right; ++x)
            row += planeChar(p.a.get(r / 8, x) >> (r % 8) & 1, p.b.get(r / 8, x) >> (r % 8) & 1);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace glow::testing
