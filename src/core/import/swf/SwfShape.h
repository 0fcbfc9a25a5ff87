#pragma once
// Reading shapes, morph shapes and glyph outlines from their records (used by SwfMovie).
#include <cstddef>

#include "core/common/Result.h"
#include "core/import/swf/SwfReader.h"
#include "core/import/swf/SwfTypes.h"

namespace glow::swf {

// How many edges may still be read, across the whole movie and for one shape.
struct EdgeBudget {
    size_t total = 0;
    size_t perShape = 0;
};

// DefineShape 1..4 after the character id and bounds (and DefineShape4's edge bounds and flags).
Status readShapeWithStyles(Reader& r, int version, ShapeEdges& out, EdgeBudget& budget);
// A glyph outline or a morph shape's edges: records only, the styles given by the caller.
// Glyphs fill with their style 1, a solid white the text colour replaces, by the nonzero rule.
Status readGlyph(Reader& r, ShapeEdges& out, EdgeBudget& budget);
// DefineMorphShape (version 1) and DefineMorphShape2 (version 2) after the character id.
Status readMorph(Reader& r, int version, MorphShape& out, EdgeBudget& budget);

}  // namespace glow::swf
