#pragma once
// What the main window owns and hands to the other windows: the document and,
// beside it, the wiring model and the light-effect colours.
#include <cstdint>

#include "core/common/Random.h"
#include "core/document/Document.h"
#include "core/effects/AutoPalette.h"
#include "core/effects/EffectColors.h"
#include "core/output/DesignLayout.h"
#include "core/wiring/WiringModel.h"

namespace glow {

struct Project {
    explicit Project(uint64_t storeCapacity = ByteStore::kDefaultCapacity) : document(storeCapacity) {}
    Document document;
    WiringModel wiring;
    Random random;
    DesignLayout design;             // the design view's placements and picture, kept until exit
    LightEffectColors lightEffects;  // the "Light Effects" tab's colour rows and sequencer
    PaletteCursor paletteCursor;     // PaletteStart and the start cursor: kept across documents
};

}  // namespace glow
