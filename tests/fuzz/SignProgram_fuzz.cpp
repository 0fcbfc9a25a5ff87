// Feeds arbitrary bytes to the program-packet readers and to the packet builders as a display
// stream: nothing may read outside the bytes given, and whatever a builder accepts reads back
// with the effect list it was given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/signs/ProgramPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    (void)glow::readSignProgram16(bytes);
    (void)glow::readSignProgram32(bytes);

    const std::vector<uint8_t> stream(data, data + size);
    glow::EffectList list;
    list.store(0, {41, 0x0C});
    if (auto p = glow::BuildProgramPacket16(stream, list, glow::PictureSlots{})) {
        auto view = glow::readSignProgram16(p->bytes);
        if (!view || view->pages.empty() || view->pages[0].entries[0].code != 41) __builtin_trap();
    }
    glow::EffectList32 list32;
    list32.store(0, glow::EffectSlot{41, 0x0C, {0, 0, 32, 300}, 0xFF});
    if (auto p = glow::BuildProgramPacket32(stream, list32, 300, 32)) {
        auto view = glow::readSignProgram32(p->bytes);
        if (!view || view->messages.empty() || view->messages[0].effectSlots[0] != list32.slot(0))
            __builtin_trap();
    }
    return 0;
}
