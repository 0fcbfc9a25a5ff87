#pragma once
// The 16 family's glyph-by-glyph effects (codes 56..61): the page comes in span by span, a
// span being a glyph's columns (or a centring margin) as the page renderer recorded them.
#include <vector>

namespace glow {

class SignPlayer16;

// A span of work columns: [start, start + width), counted from the sign's right edge.
struct WordSpan {
    int start = 0;
    int width = 0;
    bool operator==(const WordSpan&) const = default;
};

// The page's spans from the right edge leftwards until the display's width is covered; the
// walk ends at a span of no width. Spans that stop short of the display's edge leave the rest
// as one more span, so the page always ends whole.
std::vector<WordSpan> wordSpans(const SignPlayer16& player);

// 56 "Word Left": the spans slide in from the right edge, the leftmost first.
void WordLeft16(SignPlayer16& player);
// 57 "Word Right": the spans slide in from the left edge, the rightmost first.
void WordRight16(SignPlayer16& player);
// 58 "Word Down Left" (variant 0), 59 "Word Down Right" (1): each span rolls down.
void WordDown16(SignPlayer16& player);
// 60 "Word Wipe Left" (variant 0), 61 "Word Wipe Right" (1): each step copies one span in.
void WordWipe16(SignPlayer16& player);

}  // namespace glow
