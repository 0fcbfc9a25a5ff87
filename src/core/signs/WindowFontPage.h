#pragma once
// The 16 editor's window-font page: text in an installed font (or a loaded picture), drawn by
// the window into a 581 x 32 preview, thresholded into one 16-bit word per LED column and
// stored as a graphic page (FE 00 80 ...) in both message streams. The drawing itself is the
// window's; everything from the drawn picture on lives here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/Picture.h"

namespace glow {

// The preview `PbPrv`: the drawn text or picture, then its LED view.
inline constexpr int kWindowFontPreviewWidth = 581;
inline constexpr int kWindowFontPreviewHeight = 32;
// Columns a picture may contribute (0..579) and the words kept.
inline constexpr int kWindowFontColumnsRead = 580;
inline constexpr int kWindowFontWords = 1161;
// The text colour of the preview (pure red, 0x00BBGGRR).
inline constexpr uint32_t kWindowFontInk = 0x0000FF;

// WindowFontColumns: bit r of word x is row r of column x (bit 0 the top row); column 0 is the
// preview's left edge.
using WindowFontColumns = std::array<uint16_t, kWindowFontWords>;

// AlignWindowFontTop: the first row 0..31 holding a pixel of exactly the ink among columns
// 0..580, or nothing when the text left no pixel of it.
std::optional<int> firstInkRow(const Picture& preview);

// ImageToColumns: the last lit column C is the highest of 0..579 with a pixel other than black
// in rows 0..15; columns 0..C take bit r when the red component of (x, r) is above 128, and are
// complemented with `invertRed`. Columns past C stay 0.
WindowFontColumns imageToColumns(const Picture& preview, bool invertRed);

// The highest column whose word is not 0, or nothing for a page with no lit column.
std::optional<int> lastLitColumn(const WindowFontColumns& columns);

// DrawImageColumns: the LED view, 581 x 32, right-aligned: LED k (0..290) shows word C' - k
// as 2 x 2 squares at x = 579 - 2k, rows 2r and 2r + 1, red when bit r is set.
Picture drawImageColumns(const WindowFontColumns& columns);

// What the page's header records of the tab's controls.
struct WindowFontSettings {
    int fontSize = 8;   // EFontSize, 1..40
    int fontStyle = 0;  // CFontstyle: 0 Regular, 1 Italic, 2 Bold, 3 Bold Italic
    bool underline = false;
    int shift = 0;   // SEShift, -32..32
    int colour = 0;  // CBFontColor item ("RED" = 0)
    bool invertRed = false;
    std::string fontName;  // 8-bit characters; more than 255 of them are cut
};

// StoreGraphicPage: the page's bytes, N = 17 + L + 2B long: FE 00 80, N, the settings, the font
// name, B (the last lit column, 1 when none is lit) and the words of columns 0..B. Values out
// of their controls' ranges are brought into them.
std::vector<uint8_t> StoreGraphicPage(const WindowFontSettings& settings, const WindowFontColumns& columns);

}  // namespace glow
