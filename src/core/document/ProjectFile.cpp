/*
 * Writes a document with its wiring as a project file and reads one back in two steps. Every byte
 * written passes through the substitution table, and every byte read is restored through its
 * inverse. Progress is counted in bytes, so a delegate can cancel at any chunk. The file holds a
 * header, the wiring choices, a cell table, port tables, the saved palettes and the frame store
 * padded to its section size; a file without the marker or with nonzero flags lacks some of these.
 * parseProjectFile fills only a StagedProject and a scratch store, so a bad file leaves the
 * document untouched, and commitProject installs the staged parts afterwards.
 */
#include "core/document/ProjectFile.h"

#include <algorithm>
#include <cstring>

#include "core/common/PaletteText.h"
#include "core/document/ByteSubstitution.h"
#include "core/wiring/WiringBoards.h"

namespace glow {
namespace {

using L = ProjectFileLayout;
constexpr size_t kChunk = 64 * 1024;  // a multiple of the 100-byte block

// Counts bytes against a total and tells the delegate each time the whole percentage moves.
class ProgressMeter {
  public:
    ProgressMeter(ProgressDelegate* delegate, uint64_t total) : delegate_(delegate), total_(total) {}
    bool advance(uint64_t n) {
        done_ += n;
        // Example: with a total of 1000, advances of 250 and then 300 report 25 and 55. A total of
        // 0 reports 100 at once.
        return report(total_ == 0 ? 100 : static_cast<int>(std::min<uint64_t>(done_ * 100 / total_, 100)));
    }
    bool finish() { return report(100); }

  private:
    bool report(int percent) {
        // Only a changed percentage reaches the delegate, and a false answer from it means cancel.
        // Without a delegate nothing can cancel.
        if (!delegate_ || percent == last_) return true;
        last_ = percent;
        return delegate_->progress(percent);
    }
    ProgressDelegate* delegate_;
    uint64_t total_;
    uint64_t done_ = 0;
    int last_ = -1;
};

// Both the encoder and the decoder turn a false from the meter into this error, which ends the
// operation.
Error cancelled() { return makeError(ErrorCode::Cancelled, "Cancelled."); }

// Substitutes bytes into a buffer and hands full buffers to the sink; the first error sticks.
class Encoder {
  public:
    Encoder(ByteSink& sink, ProgressMeter& meter) : sink_(sink), meter_(meter) { buffer_.reserve(kChunk); }

    // Each byte is substituted as it enters the buffer, and a full buffer goes straight to the
    // sink.
    void u8(uint8_t v) {
        buffer_.push_back(lvx::kSubstitute[v]);
        if (buffer_.size() == kChunk) flush();
    }
    // Little-endian: the low byte goes first, so 0x0102 is written as 02 then 01 before
    // substitution.
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void bytes(const uint8_t* p, uint64_t n) {
        // After a failed write or a cancel, the rest of the bytes are dropped instead of buffered.
        while (n > 0 && status_) {
            const size_t room = kChunk - buffer_.size();
            const size_t take = static_cast<size_t>(std::min<uint64_t>(room, n));
            const size_t at = buffer_.size();
            buffer_.resize(at + take);
            for (size_t i = 0; i < take; ++i) buffer_[at + i] = lvx::kSubstitute[p[i]];
            p += take;
            n -= take;
            if (buffer_.size() == kChunk) flush();
        }
    }
    // The padding is zeros before substitution; they pass through the table like any other byte.
    void zeros(uint64_t n) {
        static const uint8_t kZeros[L::kBlock] = {};
        while (n > 0) {
            const uint64_t take = std::min<uint64_t>(n, sizeof kZeros);
            bytes(kZeros, take);
            n -= take;
        }
    }
    // Sends what is left, then reports 100 percent. The result is the first error if there was
    // one: a failed write or a cancel.
    Status finish() {
        flush();
        if (status_ && !meter_.finish()) status_ = cancelled();
        return status_;
    }
    bool ok() const { return status_.ok(); }

  private:
    void flush() {
        // Once a write or the meter has failed, nothing more reaches the sink, which keeps the
        // first error as the result.
        if (!status_ || buffer_.empty()) return;
        status_ = sink_.write(buffer_.data(), buffer_.size());
        if (status_ && !meter_.advance(buffer_.size())) status_ = cancelled();
        buffer_.clear();
    }
    ByteSink& sink_;
    ProgressMeter& meter_;
    std::vector<uint8_t> buffer_;
    Status status_;
};

Error badFile(std::string message) { return makeError(ErrorCode::BadFile, std::move(message)); }
Error endsInside(const char* section) {
    return badFile(std::string("The file ends inside ") + section + ".");
}

// Takes the file's bytes front to back, restoring each through the inverse table.
class Decoder {
  public:
    // left_ is the source's whole size, taken once and counted down by each take.
    Decoder(ByteSource& source, ProgressMeter& meter)
        : source_(source), meter_(meter), left_(source.size()) {}

    uint64_t left() const { return left_; }

    Status take(uint8_t* out, uint64_t n, const char* section) {
        // A request past the end is refused before any read, and the message names the section
        // being read.
        if (n > left_) return endsInside(section);
        while (n > 0) {
            // Pieces of at most 16 chunks let progress move, and a cancel be seen, during a long
            // frame section.
            const size_t step = static_cast<size_t>(std::min<uint64_t>(n, 16 * kChunk));
            if (Status s = source_.read(out, step); !s) return s;
            // Each piece is restored in place right after it is read, so callers only ever see the
            // original bytes.
            lvx::restore(out, step);
            left_ -= step;
            n -= step;
            out += step;
            if (!meter_.advance(step)) return cancelled();
        }
        return {};
    }
    Result<uint16_t> u16(const char* section) {
        uint8_t b[2];
        if (Status s = take(b, 2, section); !s) return s.error();
        return static_cast<uint16_t>(b[0] | b[1] << 8);
    }
    Status skip(uint64_t n, const char* section) {
        uint8_t scrap[L::kBlock];
        while (n > 0) {
            const uint64_t step = std::min<uint64_t>(n, sizeof scrap);
            if (Status s = take(scrap, step, section); !s) return s;
            n -= step;
        }
        return {};
    }

  private:
    ByteSource& source_;
    ProgressMeter& meter_;
    uint64_t left_;
};

// Little-endian: the bytes 01 02 03 04 give 0x04030201.
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// For example, outside("The value", 7, 1, 5) gives "The value 7 is outside 1..5."
std::string outside(const char* what, long long value, long long lo, long long hi) {
    return std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." +
           std::to_string(hi) + ".";
}

// What the wiring window stores: the outputs of a board (1, 2, 4 or 8).
bool outputCountWritten(int outputs) {
    return std::any_of(kMainboards.begin(), kMainboards.end(),
                       [outputs](const MainboardRow& row) { return row.outputs == outputs; });
}

// 255 stands for a list with nothing chosen.
bool choiceInRange(int index, int rows) {
    // kNone passes for any list; any other index must lie in 0..rows-1.
    return index == BoardChoices::kNone || (index >= 0 && index < rows);
}

int subBoardRows(int mainboard) {
    if (mainboard == BoardChoices::kNone)
        return static_cast<int>(kChipNames.size());  // any of the chip names
    return static_cast<int>(subBoardList(mainboard).size());
}

Status readGeometry(Decoder& in, StagedProject& st) {
    auto first = in.u16("the header");
    if (!first) return first.error();
    // A first word equal to the marker means the width comes next. Otherwise that first word is
    // itself the width.
    st.marked = *first == L::kMarker;
    uint16_t width = *first;
    if (st.marked) {
        auto w = in.u16("the header");
        if (!w) return w.error();
        width = *w;
    }
    auto height = in.u16("the header");
    if (!height) return height.error();
    auto type = in.u16("the header");
    if (!type) return type.error();
    auto flags = in.u16("the header");
    if (!flags) return flags.error();
    if (width < 1 || width > L::kMaxWidth) return badFile(outside("The sign width", width, 1, L::kMaxWidth));
    if (*height < 1 || *height > L::kMaxHeight)
        return badFile(outside("The sign height", *height, 1, L::kMaxHeight));
    if (*type > L::kMaxColorType) return badFile(outside("The colour type", *type, 0, L::kMaxColorType));
    st.geometry = Geometry{width, *height, *type};
    st.flags = *flags;
    // Wiring follows only when the flags word is 0, and palettes only in a marked file that also
    // has wiring.
    st.hasWiring = st.flags == 0;
    st.hasPalettes = st.hasWiring && st.marked;
    return {};
}

Status readWiring(Decoder& in, StagedProject& st) {
    uint8_t b[4];
    if (Status s = in.take(b, 4, "the wiring choices"); !s) return s;
    st.choices.mainboard = b[0];
    st.choices.subBoard = b[1];
    st.choices.colorSequence = b[2];
    st.choices.outputs = b[3];
    // The order of the checks matters: the sub board is checked against the list of the chosen
    // controller board, so that board must be valid first.
    if (!choiceInRange(b[0], static_cast<int>(kMainboards.size())))
        return badFile("The controller board " + std::to_string(b[0]) + " is not in the board list.");
    if (!choiceInRange(b[1], subBoardRows(b[0])))
        return badFile("The sub board " + std::to_string(b[1]) +
                       " is not in the list of the chosen controller board.");
    if (!choiceInRange(b[2], L::kColorSequences))
        return badFile("The colour sequence " + std::to_string(b[2]) + " is not in the list of sequences.");
    if (!outputCountWritten(b[3]))
        return badFile("The number of outputs " + std::to_string(b[3]) +
                       " is not one a controller board has.");

    const int w = st.geometry.width, h = st.geometry.height;
    st.cells.resize(st.geometry.planeSize());
    if (Status s = in.take(st.cells.data(), st.cells.size(), "the cell table"); !s) return s;
    // Each cell byte is the colour order shifted left once, plus the mask bit. Cells go column by
    // column, so index i is cell (i / h, i % h).
    for (size_t i = 0; i < st.cells.size(); ++i) {
        if ((st.cells[i] >> 1) > L::kMaxColorOrder) {
            const int x = static_cast<int>(i / h), y = static_cast<int>(i % h);
            return badFile("The colour order " + std::to_string(st.cells[i] >> 1) + " of cell (" +
                           std::to_string(x) + ", " + std::to_string(y) + ") is outside 0.." +
                           std::to_string(L::kMaxColorOrder) + ".");
        }
    }

    // Marked files and files without the marker hold different numbers of port tables. Each table
    // is a 32-bit pixel count followed by kMaxPixels 32-bit codes.
    st.portTables = st.marked ? L::kPortTablesMarked : L::kPortTablesLegacy;
    st.ports = std::make_unique<WiringModel::PortTable>();
    std::vector<uint8_t> raw(L::kPortTableBytes);
    for (int port = 0; port < st.portTables; ++port) {
        if (Status s = in.take(raw.data(), raw.size(), "the port tables"); !s) return s;
        WiringPort& p = (*st.ports)[port];
        p.count = le32(raw.data());
        for (int k = 0; k < WiringPort::kMaxPixels; ++k) p.code[k] = le32(raw.data() + 4 + 4 * k);
        if (p.count > WiringPort::kMaxPixels)
            return badFile("Output " + std::to_string(port + 1) + " holds " + std::to_string(p.count) +
                           " pixels, more than " + std::to_string(WiringPort::kMaxPixels) + ".");
        // Only the first count codes are checked. A code keeps x in its low 10 bits and y above
        // them, so 0x1403 is cell (3, 5).
        for (uint32_t k = 0; k < p.count; ++k) {
            const uint32_t x = p.code[k] & 0x3FF, y = p.code[k] >> 10;
            if (x >= static_cast<uint32_t>(w) || y >= static_cast<uint32_t>(h))
                return badFile("Output " + std::to_string(port + 1) + " wires pixel " +
                               std::to_string(k + 1) + " to a cell outside the sign.");
        }
    }
    return {};
}

Status readPalettes(Decoder& in, StagedProject& st) {
    uint8_t b[4];
    if (Status s = in.take(b, 4, "the palette length"); !s) return s;
    const uint32_t length = le32(b);
    if (length > L::kMaxSavedPalettes)
        return badFile("The palette length " + std::to_string(length) + " is longer than the " +
                       std::to_string(L::kMaxSavedPalettes) + " characters saved palettes may have.");
    // Both length checks come before the resize, so a damaged length can cause neither a huge
    // allocation nor a read past the end.
    if (length > in.left())
        return badFile("The palette length " + std::to_string(length) +
                       " is longer than the rest of the file.");
    st.savedPalettes.resize(length);
    if (Status s = in.take(reinterpret_cast<uint8_t*>(st.savedPalettes.data()), length, "the palettes"); !s)
        return s;
    // A palette the editor could not read would fail later, in the middle of a run.
    if (Status s = validateSavedPalettes(st.savedPalettes); !s)
        return badFile("The saved palettes are damaged: " + s.error().message);
    return {};
}

Status readFrames(Decoder& in, StagedProject& st, ByteStore& scratch) {
    const uint64_t storeCapacity = scratch.capacity();
    uint8_t head[10];
    if (Status s = in.take(head, sizeof head, "the frame store header"); !s) return s;
    // Bytes 1 to 4 hold the frame count, 5 to 8 UsedLength and 9 the speed.
    const uint32_t count = le32(head + 1);
    const uint32_t used = le32(head + 5);
    const uint8_t speed = head[9];
    const uint64_t expected = st.geometry.usedLengthFor(count);
    if (count < 1) return badFile("The file holds no frames.");
    if (speed < L::kMinSpeed || speed > L::kMaxSpeed)
        return badFile(outside("The speed", speed, L::kMinSpeed, L::kMaxSpeed));
    if (used > storeCapacity)
        return badFile("The frames need " + std::to_string(used) + " bytes, more than the frame store's " +
                       std::to_string(storeCapacity) + ".");
    // UsedLength must be exactly what count frames of this geometry need, header included.
    if (used != expected)
        return badFile("The frame store's length " + std::to_string(used) + " does not match " +
                       std::to_string(count) + " frames of " + std::to_string(st.geometry.frameSize()) +
                       " bytes (" + std::to_string(expected) + ").");
    // The store is padded to its section length, and the file must end exactly where that section
    // ends. Too few bytes and too many are both refused.
    const uint64_t section = L::storeSection(used);
    if (in.left() < section - sizeof head) return endsInside("the frames");
    if (in.left() > section - sizeof head)
        return badFile(std::to_string(in.left() - (section - sizeof head)) +
                       " unexpected bytes follow the frames.");
    st.frameCount = count;
    st.usedLength = used;
    st.frames = &scratch;
    // The ten header bytes were already read and restored, so they go to the start of the scratch
    // store. The rest of the used bytes follow them, and the padding is read and dropped.
    std::memcpy(scratch.data(), head, sizeof head);
    if (Status s = in.take(scratch.data() + sizeof head, used - sizeof head, "the frames"); !s) return s;
    return in.skip(section - used, "the frames");
}

}  // namespace

// 14 is the five 16-bit header words plus the four choice bytes. The other terms are the cell
// table, the marked number of port tables, the palette length word, the palettes and the padded
// frame section.
uint64_t projectFileSize(const Document& doc) {
    return 14 + static_cast<uint64_t>(doc.geometry().planeSize()) +
           L::kPortTablesMarked * uint64_t{L::kPortTableBytes} + 4 + doc.savedPalettes.size() +
           L::storeSection(doc.frameStore().usedLength());
}

Status writeProjectFile(const Document& doc, const WiringModel& wiring, ByteSink& sink,
                        ProgressDelegate* progress) {
    const ByteStore& store = doc.frameStore();
    const uint32_t used = store.usedLength();
    // A store shorter than its header or longer than its capacity counts as no document.
    if (!doc.exists() || used < ByteStore::kHeaderSize || used > store.capacity())
        return makeError(ErrorCode::InvalidInput, "There is no document to save.");
    if (doc.savedPalettes.size() > L::kMaxSavedPalettes)
        return makeError(ErrorCode::InvalidInput,
                         "The saved palettes are longer than the " + std::to_string(L::kMaxSavedPalettes) +
                             " characters a project file holds. Remove some of them first.");
    ProgressMeter meter(progress, projectFileSize(doc));
    // Reporting 0 percent first lets a delegate cancel before any byte is written.
    if (!meter.advance(0)) return cancelled();
    Encoder out(sink, meter);
    const Geometry& g = doc.geometry();
    // This writer always uses the marked layout with flags 0, so parseProjectFile reads its output
    // back with wiring and palettes.
    out.u16(L::kMarker);
    out.u16(g.width);
    out.u16(g.height);
    out.u16(g.colorType);
    out.u16(0);
    // A list with nothing chosen is stored as the low byte of its index: 0xFF for -1.
    const BoardChoices& c = wiring.choices;
    for (int v : {c.mainboard, c.subBoard, c.colorSequence, c.outputs})
        out.u8(static_cast<uint8_t>(v & 0xFF));
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            out.u8(static_cast<uint8_t>(wiring.colorOrder(x, y) * 2 + (wiring.mask(x, y) != 0 ? 1 : 0)));
    for (const WiringPort& port : wiring.ports()) {
        out.u32(port.count);
        for (uint32_t code : port.code) out.u32(code);
    }
    out.u32(static_cast<uint32_t>(doc.savedPalettes.size()));
    out.bytes(reinterpret_cast<const uint8_t*>(doc.savedPalettes.data()), doc.savedPalettes.size());
    out.bytes(store.data(), used);
    // Pads the frame section with zeros up to storeSection(used), the length readFrames demands.
    out.zeros(L::storeSection(used) - used);
    return out.finish();
}

// The sections are read in file order, wiring and palettes only when the header says they are
// present. An error returns before the document or the wiring is touched.
Result<StagedProject> parseProjectFile(ByteSource& source, ByteStore& scratch, ProgressDelegate* progress) {
    ProgressMeter meter(progress, source.size());
    Decoder in(source, meter);
    StagedProject st;
    if (Status s = readGeometry(in, st); !s) return s.error();
    if (st.hasWiring)
        if (Status s = readWiring(in, st); !s) return s.error();
    if (st.hasPalettes)
        if (Status s = readPalettes(in, st); !s) return s.error();
    if (Status s = readFrames(in, st, scratch); !s) return s.error();
    if (!meter.finish()) return cancelled();
    return st;
}

void commitProject(StagedProject&& st, Document& doc, WiringModel& wiring) {
    // When the frames were read into the document's own output store, swapping the stores makes
    // them the frame store without a copy. Otherwise UsedLength bytes, header included, are copied
    // over.
    if (st.frames == &doc.outputStore())
        doc.swapStores();
    else
        std::memcpy(doc.frameStore().data(), st.frames->data(), st.usedLength);
    doc.adoptGeometry(st.geometry);
    doc.setFrameCount(st.frameCount);
    doc.setCurrentFrame(0);
    doc.savedPalettes = st.hasPalettes ? std::move(st.savedPalettes) : defaultSavedPalettes();
    doc.currentPalette = defaultPalettes()[0];
    doc.previewScale = st.geometry.width < 401 ? 2 : 1;
    doc.modified = false;

    const int w = st.geometry.width, h = st.geometry.height;
    // The reset comes first, so a file without wiring leaves a blank wiring of the new size with
    // the default choices.
    wiring.resetForSize(w, h);
    wiring.choices = st.hasWiring ? st.choices : BoardChoices{};
    if (!st.hasWiring) return;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const uint8_t cell = st.cells[static_cast<size_t>(x) * h + y];
            wiring.colorOrder(x, y) = static_cast<uint8_t>(cell >> 1);
            wiring.mask(x, y) = cell & 1;
        }
    // Only as many tables as the file held are copied; any others stay as resetForSize left them.
    for (int port = 0; port < st.portTables; ++port) wiring.ports()[port] = (*st.ports)[port];
}

}  // namespace glow
