#pragma once
// The 16-row player's page: one page of a program packet rendered into the page planes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/signs/SignPlanes.h"
#include "core/signs/SignRender.h"

namespace glow {

struct RenderPageOptions {
    int displayWidth = 0;  // DisplayWidth: the sign's columns
    // The editor's caret (characters before it): the preview strip scrolls to keep the glyph
    // before it in view. 0 leaves the preview at the page's start.
    int caret = 0;
};

// RenderPage: renders the page that begins at `readPosition` of `playBuffer` into `page` and
// leaves `readPosition` on the page's effect list.
// - A graphic page (FE 00 80, then the last column's number L and L + 1 column words) is loaded
//   reversed into plane A: word i becomes page column L + 1 - i.
// - A text page draws its glyphs, records and inline graphics up to its end byte 0xFF, starting
//   from Persian font 2 and English font 10; `state` keeps RainbowPhase across pages.
// Returns false when the page runs past the end of the buffer: what was there is rendered and
// `readPosition` is left at the buffer's end.
bool RenderPage(const SignFonts16& fonts, std::span<const uint8_t> playBuffer, size_t& readPosition,
                const RenderPageOptions& options, SignDrawState& state, SignPage16& page);

}  // namespace glow
