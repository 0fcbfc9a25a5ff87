#pragma once
// Marks shared by the picture sets: white arrows and pointers with a dark edge (they read on
// light and on dark lamps alike) and a sun of eight rays.
#include <vector>

#include "Canvas.h"

namespace glow::pictures {

inline constexpr double kDiag = 0.70710678118654752;  // the unit diagonal's legs

struct Way {
    Pt from, to;
};

// Arrows from each `from` to its `to`; all dark edges go down first, so that no edge cuts
// into another arrow.
void whiteArrows(Canvas& c, const std::vector<Way>& ways, double width, double head, double headLength);

// A white triangle with its tip at `tip`, pointing along the unit vector `dir`.
void pointer(Canvas& c, Pt tip, Pt dir, double size);

// A disc with eight rays around `centre`.
void sun(Canvas& c, Pt centre, Paint4 body, double radius, double rayFrom, double rayTo, double rayWidth);

}  // namespace glow::pictures
