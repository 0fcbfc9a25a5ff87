// The palette's start cursor, 17 x 12: a marker above the palette strip whose tip points down
// at the colour the next effect starts with. Dark with a white edge, on a clear background, so
// it stands out over light and dark windows.
#include "Sets.h"

namespace glow::pictures {

std::vector<Picture> palettePictures() {
    Canvas c(17, 12);
    const Shape outer = polygon({{1.0, 0.5}, {16.0, 0.5}, {16.0, 5.0}, {8.5, 11.8}, {1.0, 5.0}});
    const Shape inner = polygon({{2.4, 1.8}, {14.6, 1.8}, {14.6, 4.4}, {8.5, 9.9}, {2.4, 4.4}});
    c.fill(outer, rgb(0xffffff));
    c.fill(inner, linear({0, 1.8}, rgb(0x555753), {0, 9.9}, rgb(0x1b1e21)));
    return {{"palette/cursor.png", c.image()}};
}

}  // namespace glow::pictures
