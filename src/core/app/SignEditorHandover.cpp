/*
 * Decides which message-sign editor a document can go to, adapts its colour type, and lays out the
 * 32-row editor's cell grid for a scroll box.
 */
#include "core/app/SignEditorHandover.h"

#include <algorithm>

namespace glow {

bool signEditorEnabled(int width, int height) {
    return height > 0 && height % 16 == 0 && width >= 48 && width % 8 == 0;
}

// Height 16 picks the 16-row editor, and 32 to 96 in steps of 16 pick the 32-row one; heights of
// 112 and above pass signEditorEnabled yet give None.
SignEditorTarget signEditorTarget(int height) {
    switch (height) {
        case 16:
            return SignEditorTarget::Rows16;
        case 32:
        case 48:
        case 64:
        case 80:
        case 96:
            return SignEditorTarget::Rows32;
        default:
            return SignEditorTarget::None;
    }
}

int handoverColorType(SignEditorTarget target, int colorType) {
    return (target == SignEditorTarget::Rows32 && colorType == 1) ? 3 : colorType;
}

Result<Sign32Grid> prepareSign32Grid(int boxWidth, int boxHeight, int signWidth, int signHeight) {
    if (signWidth > Sign32Grid::kMaxColumns)
        return makeError(ErrorCode::InvalidInput, "The sign editor takes signs up to " +
                                                      std::to_string(Sign32Grid::kMaxColumns) +
                                                      " columns wide.");
    if (signWidth <= 0 || signHeight <= 0)
        return makeError(ErrorCode::InvalidInput, "The sign has no pixels.");
    int z = (boxHeight - 10) / signHeight;
    // Box 1290 x 500, sign 256 x 32: 490 / 32 = 15, but 256 * 15 is more than 1280 pixels, so the
    // size becomes 1280 / 256 = 5.
    if (static_cast<long long>(z) * signWidth > boxWidth - 10) z = (boxWidth - 10) / signWidth;
    Sign32Grid g;
    g.cellSize = std::clamp(z, 3, 15);
    g.width = signWidth;
    g.height = signHeight;
    g.centres.resize(static_cast<size_t>(signWidth) * signHeight);
    // Each centre sits half a cell in, so cell size 5 puts column 0, row 1 at (2, 7).
    for (int j = 0; j < signWidth; ++j)
        for (int i = 0; i < signHeight; ++i)
            g.centres[static_cast<size_t>(j) * signHeight + i] = {j * g.cellSize + g.cellSize / 2,
                                                                  i * g.cellSize + g.cellSize / 2};
    return g;
}

}  // namespace glow
