#pragma once
// Which message-sign editor a document can be handed to, and the 32-row editor's grid.
#include <utility>
#include <vector>

#include "core/common/Result.h"

namespace glow {

enum class SignEditorTarget { None, Rows16, Rows32 };

// Height a multiple of 16, width at least 48 and a multiple of 8.
bool signEditorEnabled(int width, int height);
SignEditorTarget signEditorTarget(int height);
// The 32-row editor takes red/green on-off (type 1) as red levels (type 3).
int handoverColorType(SignEditorTarget target, int colorType);

struct Sign32Grid {
    static constexpr int kMaxColumns = 256;
    int cellSize = 0;
    int width = 0;
    int height = 0;
    // centre of column j, row i at index j * height + i, in grid pixels
    std::vector<std::pair<int, int>> centres;
    std::pair<int, int> centre(int column, int row) const {
        return centres[static_cast<size_t>(column) * height + row];
    }
};

// The grid of the 32-row editor for a scroll box of boxWidth x boxHeight; refuses signs wider
// than the editor's 256 columns. The cell size is kept within 3..15.
Result<Sign32Grid> prepareSign32Grid(int boxWidth, int boxHeight, int signWidth, int signHeight);

}  // namespace glow
