/*
 * Look-ups over the board tables: a mainboard row gives its output count and sub-board list, a
 * choice picks a name from that list, and chipCode maps a name back to its kChipNames index.
 */
#include "core/wiring/WiringBoards.h"

#include "core/wiring/WiringModel.h"

namespace glow {

bool isMainboardRow(int row) { return row >= 0 && row < static_cast<int>(kMainboards.size()); }

int mainboardOutputs(int row) {
    return isMainboardRow(row) ? kMainboards[static_cast<size_t>(row)].outputs : 0;
}

std::span<const std::string_view> subBoardList(int row) {
    if (!isMainboardRow(row)) return {};
    std::span<const std::string_view> all(kChipNames);
    // KSB boards get the first two names; any other board gets the six chips from index 2 on.
    return kMainboards[static_cast<size_t>(row)].ksbSubBoards ? all.first(2) : all.subspan(2);
}

std::string_view chipName(const BoardChoices& choices) {
    auto list = subBoardList(choices.mainboard);
    if (choices.subBoard < 0 || choices.subBoard >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(choices.subBoard)];
}

int chipCode(std::string_view name) {
    for (size_t i = 0; i < kChipNames.size(); ++i)
        if (kChipNames[i] == name) return static_cast<int>(i);
    // An unknown name gives the same code as "KSB-1".
    return 0;
}

}  // namespace glow
