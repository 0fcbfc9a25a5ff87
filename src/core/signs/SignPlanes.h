#pragma once
// The bit planes the sign renderers write and the sign players read. Two planes carry the
// colour of every LED: plane A alone shows Color1, plane B alone Color2, both Color3, neither is
// dark. A column is one word with bit 0 for the top row.
//
// Every plane here grows with what is drawn into it, so no message, however long, writes past
// its end; readers get a dark column for anything outside what was drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glow {

// The page of the 16-row player: 16-bit column words, page column 1 first. Page columns grow
// in the reading order of Persian: column 1 is shown at the right edge of the sign and later
// columns lie further left. Element 0 of `a` and `b` is never drawn and stays 0, so a page
// column k is `a[k]` and `b[k]` for k = 1..width.
struct SignPage16 {
    std::vector<uint16_t> a = {0};
    std::vector<uint16_t> b = {0};
    uint32_t width = 0;  // PageWidth: the columns used
    // GlyphWidths: the span of each glyph that ends inside the display, in page order (its
    // size is GlyphCount). When the page is at least as wide as the display the last span is
    // the room left up to the display's edge, so the spans add up to the display's width.
    std::vector<uint16_t> glyphWidths;
    int32_t previewOffset = 0;  // PreviewOffset: the first page column the preview strip shows

    // Page column k (1-based), dark outside 1..width.
    uint16_t columnA(int64_t k) const { return k >= 1 && k <= width ? a[static_cast<size_t>(k)] : 0; }
    uint16_t columnB(int64_t k) const { return k >= 1 && k <= width ? b[static_cast<size_t>(k)] : 0; }
    // Empty page (ClearPagePlanes), spans and preview offset reset.
    void clear();
    // Makes room for page columns up to `lastColumn`, dark.
    void reserveColumns(size_t lastColumn);
};

// A text line of the 32-row player (`LineColumns`): 32-bit column words, column 0 the line's
// rightmost column. Sizes 12 and 16 px use rows 8..23, sizes 24 and 32 px all 32 rows. Plane C
// is carried for the player's effects; the text renderer never writes it.
struct SignLine32 {
    std::vector<uint32_t> a;
    std::vector<uint32_t> b;
    std::vector<uint32_t> c;
    uint32_t textWidth = 0;  // TextWidth: the columns used

    uint32_t columnA(int64_t i) const {
        return i >= 0 && i < static_cast<int64_t>(a.size()) ? a[static_cast<size_t>(i)] : 0;
    }
    uint32_t columnB(int64_t i) const {
        return i >= 0 && i < static_cast<int64_t>(b.size()) ? b[static_cast<size_t>(i)] : 0;
    }
    uint32_t columnC(int64_t i) const {
        return i >= 0 && i < static_cast<int64_t>(c.size()) ? c[static_cast<size_t>(i)] : 0;
    }
    // ClearLineColumns: no columns, TextWidth 0.
    void clear();
    // Makes room for columns 0..count - 1, dark.
    void reserveColumns(size_t count);
};

// The part of the whole-message preview line (effect 91 of the 32 family) that the editor's
// preview strip shows: `shown` column i is line column `offset` + i, for kColumns columns.
struct PreviewLine32 {
    static constexpr int kColumns = 765;
    SignLine32 shown;
    int32_t offset = 0;       // PreviewOffset
    uint32_t totalWidth = 0;  // TextWidth of the whole message
};

// One bit plane of the 32-row player: a byte per 8-row band and column; bit r of the byte of
// band k is row 8k + r. Columns count from the sign's left edge.
class BandPlane {
  public:
    BandPlane() = default;
    BandPlane(int bands, int columns);

    int bands() const { return bands_; }
    int columns() const { return columns_; }
    // Unchecked access, for inner loops that have checked their range.
    uint8_t& at(int band, int column) { return bytes_[static_cast<size_t>(band) * columns_ + column]; }
    uint8_t at(int band, int column) const { return bytes_[static_cast<size_t>(band) * columns_ + column]; }
    // Checked access: dark outside the plane, writes outside it are dropped.
    uint8_t get(int band, int column) const;
    void set(int band, int column, uint8_t value);
    void clear();
    bool operator==(const BandPlane&) const = default;

  private:
    int bands_ = 0;
    int columns_ = 0;
    std::vector<uint8_t> bytes_;
};

// A set of the 32 player's planes (screen, source, display, ...): A, B and the effects' C.
struct BandPlanes {
    BandPlane a, b, c;
    BandPlanes() = default;
    BandPlanes(int bands, int columns) : a(bands, columns), b(bands, columns), c(bands, columns) {}
    void clear();
    bool operator==(const BandPlanes&) const = default;
};

}  // namespace glow
