#pragma once
// The 32-row player's text layout: the message (in typing order) is wrapped into lines that fit
// the effect's work area; each line is put into display order, drawn into `LineColumns` and
// placed, centred, into the source planes of the work area.
//
// How the player lays out one page (one effect step), with `layout` kept across steps:
//
//     layout.lineTop = area.top; layout.lineTooWide = false;
//     while (layout.lineTop < area.bottom && !layout.messageDone && !layout.lineTooWide) {
//         RenderLine(fonts, message, area, layout, draw, line, random);
//         if (line.textWidth > width && layout.lineTop != area.top) {   // goes to the next step
//             CentreLinesInArea(layout, area, source);
//             line.textWidth = 0; layout.linePosition = layout.lineStart; layout.messageDone = false;
//         } else if (line.textWidth <= width) {
//             PlaceLine(line, layout, area, source);   // rewinds by itself when not placed
//         }
//     }
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/common/Random.h"
#include "core/signs/EffectList.h"
#include "core/signs/SignPlanes.h"
#include "core/signs/SignRender.h"

namespace glow {

using SignRecord32 = std::array<uint8_t, 7>;
// The record a new 32 message starts with: 16 px, font 9, colour 0.
inline constexpr SignRecord32 kDefaultRecord32 = {0xFE, 0x01, 0x09, 0x00, 0x00, 0x00, 0x00};

// The layout state of one message, kept by the player from step to step.
struct LineLayout32 {
    size_t linePosition = 0;   // LinePosition: first byte of the next line in the message
    size_t lineStart = 0;      // where the line last rendered began, to go back to it
    int lineTop = 0;           // LineTop: the row the next line is placed at
    int lineHeight = 16;       // LineHeight of the line last rendered: 16 or 32
    bool messageDone = false;  // MessageDone
    bool lineTooWide = false;  // LineTooWide
    // CurrentAttribute: the record in force at `attributePosition`, as the message has it (a
    // random font is drawn again for every line). RenderLine starting anywhere else finds the
    // record in force there from the message itself.
    SignRecord32 currentAttribute = kDefaultRecord32;
    size_t attributePosition = 0;
    // The record in force at the end of the line last rendered; PlaceLine makes it current.
    SignRecord32 attributeAfterLine = kDefaultRecord32;
    // The line last rendered, in display order, its records' font bytes replaced by tables.
    std::vector<uint8_t> line;

    // A new pass over the message: first line, nothing done, the default record in force.
    void startMessage();
};

// RenderLine: lays out the next line of `message` (typing order, through its 0xFF) for the
// work area and draws it into `line` from column 0. Glyphs are measured into the line until it
// reaches the area's width; then a line over 3 x width - 20 columns ends there (a marquee), a
// line with a space is cut back to its last space that does not directly follow a record, and
// a line without one goes on. Sets LineHeight, MessageDone and LineTooWide and moves
// LinePosition past the line. Random fonts are drawn from `random`, once per record.
void RenderLine(const SignFonts32& fonts, std::span<const uint8_t> message, const WorkArea& area,
                LineLayout32& layout, SignDrawState& state, SignLine32& line, Random& random);

// OrderLineForDisplay: the line's English runs (records whose table is 8..10, with their
// glyphs, spaces and the records inside them) reversed into display order.
std::vector<uint8_t> OrderLineForDisplay(std::span<const uint8_t> line);

// PlaceLine: copies the line into planes A and B of `source` at LineTop, horizontally centred
// in the work area (line column 0 at the right). LineHeight 16 writes rows 8..23 of the line
// into two bands, 32 all rows into four. A line that does not fit below LineTop goes in only
// when the whole area is lower than one line (as many of its top rows as the area has bands
// for); otherwise nothing is written, LinePosition goes back to the line's start and
// MessageDone is cleared, so the line comes again on the next step. LineTop advances by
// LineHeight either way. After the message's last line the lines are centred in the area.
// Returns whether the line was placed.
bool PlaceLine(const SignLine32& line, LineLayout32& layout, const WorkArea& area, BandPlanes& source);

// CentreLinesInArea: moves the bands filled above LineTop down by half the area's empty bands
// and clears the bands they leave.
void CentreLinesInArea(const LineLayout32& layout, const WorkArea& area, BandPlanes& source);

// RenderPreviewLine (effect 91): the whole message (display order, as the packet holds it)
// drawn as one line, fonts resolved without chance; only the columns the preview strip shows
// are kept. When the line is wider than 620 columns after the glyph whose number (from 1) is
// one less than `caret`, the strip starts 600 columns before that point.
void RenderPreviewLine(const SignFonts32& fonts, std::span<const uint8_t> message, int caret,
                       SignDrawState& state, PreviewLine32& preview);

}  // namespace glow
