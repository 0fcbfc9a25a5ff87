#pragma once
// The *.lvx project file: one whole document with its wiring and saved palettes.
//
// Layout (every byte through lvx::kSubstitute; integers little-endian):
//   0xFF 0xFF marker, width u16, height u16, colour type u16, section flags u16 (written 0),
//   mainboard, sub board, colour sequence and output count (one byte each),
//   W x H cell bytes (x outer, y inner: colour order << 1 | mask),
//   32 port tables of 4097 u32 (count, then 4096 pixel codes),
//   palette length u32 and the palette text,
//   the frame store from byte 0 in 100-byte blocks, the last one padded with zeros.
// Older files have no marker, 16 port tables and no palettes; files whose section flags are
// not 0 hold neither wiring nor palettes: the frame store follows the flags at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/common/Result.h"
#include "core/document/ByteStreams.h"
#include "core/document/Document.h"
#include "core/wiring/WiringModel.h"

namespace glow {

struct ProjectFileLayout {
    static constexpr uint16_t kMarker = 0xFFFF;
    static constexpr int kPortTablesMarked = 32;
    static constexpr int kPortTablesLegacy = 16;
    static constexpr uint32_t kPortTableBytes = (1 + WiringPort::kMaxPixels) * 4;
    static constexpr uint32_t kBlock = 100;
    // What a document can hold; anything else in a file is damage.
    static constexpr int kMaxWidth = 1000;
    static constexpr int kMaxHeight = 128;
    static constexpr int kMaxColorType = 5;
    static constexpr int kMaxColorOrder = 5;
    static constexpr int kColorSequences = 6;
    // The speed bar's range.
    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 10;
    // The saved palettes' text: room for hundreds of palettes of the longest built-in kind.
    // The writer refuses a longer list, so every file it writes reads back.
    static constexpr uint32_t kMaxSavedPalettes = 1u << 20;

    static uint64_t storeSection(uint32_t usedLength) {
        return (static_cast<uint64_t>(usedLength) + kBlock - 1) / kBlock * kBlock;
    }
};

// Everything a project file holds, read and checked, but not yet part of any document.
struct StagedProject {
    Geometry geometry;
    uint16_t flags = 0;
    bool marked = false;
    bool hasWiring = false;    // section flags 0
    bool hasPalettes = false;  // marked and section flags 0
    BoardChoices choices;
    std::vector<uint8_t> cells;  // W x H cell bytes, x outer
    int portTables = 0;          // 32, 16 for an older file, 0 without wiring
    std::unique_ptr<WiringModel::PortTable> ports;
    std::string savedPalettes;
    uint32_t frameCount = 0;
    uint32_t usedLength = 0;
    ByteStore* frames = nullptr;  // the scratch store holding store bytes 0..usedLength-1
};

// The number of bytes writeProjectFile produces for this project.
uint64_t projectFileSize(const Document& doc);

Status writeProjectFile(const Document& doc, const WiringModel& wiring, ByteSink& sink,
                        ProgressDelegate* progress = nullptr);

// ReadProjectFile is parseProjectFile (read and check) followed by commitProject (take it).
// Reads and checks the whole file. The frames are read into `scratch`, a store of the frame
// store's capacity that holds nothing of the document (Open uses the OutputStore); nothing
// else is touched.
Result<StagedProject> parseProjectFile(ByteSource& source, ByteStore& scratch,
                                       ProgressDelegate* progress = nullptr);

// Makes a checked file the document and its wiring: geometry, frames (frame 0 current),
// palettes, board choices, cells and ports. Wiring the file does not hold is reset. Frames
// staged in the document's own OutputStore change places with the old ones, not copied.
void commitProject(StagedProject&& staged, Document& doc, WiringModel& wiring);

}  // namespace glow
