/*
 * Checks the project file format end to end: writeProjectFile turns a document and its wiring into
 * bytes passed through the lvx substitution table, and parseProjectFile reads them back into a
 * staged result that commitProject applies. The helpers build rich and conflicting projects,
 * hand-assembled files in plain bytes, and damaged copies of a saved file. The tests cover exact
 * layout offsets and sizes, older and flag-reduced files, refused files that change nothing, the
 * palette length limit, board choice values, and write progress with cancellation.
 */
#include "core/document/ProjectFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/app/Project.h"
#include "core/common/PaletteText.h"
#include "core/document/ByteSubstitution.h"

namespace glow {
namespace {

// One MiB of frame store per Project; one malformed case derives a frame count from it whose
// UsedLength runs just past the store.
constexpr uint64_t kSmallStore = 1 << 20;
using L = ProjectFileLayout;

// Takes the vector by value, so the caller's plain bytes stay as they were and a substituted copy
// comes back; decoded does the reverse with lvx::restore.
std::vector<uint8_t> encoded(std::vector<uint8_t> plain) {
    lvx::substitute(plain.data(), plain.size());
    return plain;
}
std::vector<uint8_t> decoded(std::vector<uint8_t> file) {
    lvx::restore(file.data(), file.size());
    return file;
}

// Returns whatever the sink holds even if the write failed, so a failure shows as a test error
// plus a short or empty file.
std::vector<uint8_t> save(const Project& p) {
    MemorySink sink;
    Status s = writeProjectFile(p.document, p.wiring, sink);
    EXPECT_TRUE(s.ok()) << s.error().message;
    return sink.bytes;
}

// Hands the parser the document's output store and calls commitProject only after a complete
// parse, so a refused file returns before anything reaches p's document or wiring.
Status load(const std::vector<uint8_t>& file, Project& p) {
    MemorySource source(file);
    auto staged = parseProjectFile(source, p.document.outputStore());
    if (!staged) return staged.error();
    commitProject(std::move(*staged), p.document, p.wiring);
    return {};
}

// Writes i * 37 + seed from the end of the store header up to UsedLength, so each frame's two
// prefix bytes and its cells get non-zero, position-dependent values while the header stays as it
// was.
void fillFrames(Document& doc, uint8_t seed) {
    uint8_t* s = doc.frameStore().data();
    for (uint32_t i = ByteStore::kHeaderSize; i < doc.frameStore().usedLength(); ++i)
        s[i] = static_cast<uint8_t>(i * 37 + seed);
}

// 3 x 2 RGB levels, three frames with non-zero prefix bytes, every wiring field set.
void makeRichProject(Project& p) {
    Document& doc = p.document;
    // Colour type 5 takes three bytes a cell, so with two prefix bytes a 3 x 2 frame is 20 bytes.
    doc.createBlank({3, 2, 5});
    doc.setFrameCount(3);
    doc.frameStore().setSpeed(4);
    fillFrames(doc, 1);
    doc.savedPalettes = "!/clRed/$00FF8000/!";
    WiringModel& w = p.wiring;
    w.resetForSize(3, 2);
    // The file keeps mask and order in one byte a cell as order << 1 | mask, so these settings
    // give the 0, 11 and 7 in the layout test.
    w.mask(1, 0) = 0;
    w.colorOrder(0, 1) = 5;
    w.colorOrder(2, 0) = 3;
    // Port codes are y * 1024 + x: 1024 + 2 is column 2 of row 1, and port 31's 1024 is column 0
    // of row 1, so the first and last port are both non-empty.
    w.ports()[0].count = 3;
    w.ports()[0].code[0] = 0;
    w.ports()[0].code[1] = 1024 + 2;
    w.ports()[0].code[2] = 1;
    w.ports()[31].count = 1;
    w.ports()[31].code[0] = 1024;
    // Fields in order mainboard, subBoard, colorSequence, outputs, each checked after the round
    // trip.
    w.choices = BoardChoices{7, 2, 4, 4};
}

// A different document already open, to see that a read replaces or keeps it whole.
void makeOtherProject(Project& p) {
    // Every field a read could touch differs from the rich project: 8 x 4 size, five frames,
    // current frame 3, a code at (7, 3), modified set.
    p.document.createBlank({8, 4, 3});
    p.document.setFrameCount(5);
    fillFrames(p.document, 9);
    p.document.savedPalettes = "!old!";
    p.document.modified = true;
    p.document.setCurrentFrame(3);
    p.wiring.resetForSize(8, 4);
    p.wiring.colorOrder(7, 3) = 2;
    p.wiring.ports()[20].count = 1;
    p.wiring.ports()[20].code[0] = 3 * 1024 + 7;
    p.wiring.choices = BoardChoices{9, 5, 1, 8};
}

// kSubstitute must hit each of the 256 values once and kRestore must undo it.
TEST(Substitution, IsAFixedPermutation) {
    std::array<bool, 256> seen{};
    for (int v = 0; v < 256; ++v) {
        EXPECT_NE(lvx::kSubstitute[v], v) << "no byte is stored as itself";
        EXPECT_FALSE(seen[lvx::kSubstitute[v]]);
        seen[lvx::kSubstitute[v]] = true;
        EXPECT_EQ(lvx::kRestore[lvx::kSubstitute[v]], v);
    }
    // Saved files depend on the exact values: a change here makes every saved file unreadable.
    uint32_t hash = 2166136261u;
    // A 32-bit FNV-1a hash over the table in index order, so a change to any entry changes the
    // result.
    for (uint8_t v : lvx::kSubstitute) hash = (hash ^ v) * 16777619u;
    EXPECT_EQ(lvx::kSubstitute[0x00], 0x8D);
    EXPECT_EQ(lvx::kSubstitute[0xFF], 0x2A);
    EXPECT_EQ(hash, 3375402739u);
}

TEST(ProjectFile, RoundTripKeepsEverything) {
    Project a(kSmallStore);
    makeRichProject(a);
    const auto file = save(a);

    Project b(kSmallStore);
    makeOtherProject(b);
    Status s = load(file, b);
    ASSERT_TRUE(s.ok()) << s.error().message;

    const uint32_t used = a.document.frameStore().usedLength();
    // 20 header bytes plus three frames of 3 * 3 * 2 cell bytes and 2 prefix bytes: 20 + 3 * 20 =
    // 80.
    EXPECT_EQ(used, 20u + 3 * (3 * 3 * 2 + 2));
    EXPECT_EQ(b.document.geometry(), a.document.geometry());
    EXPECT_EQ(b.document.frameCount(), 3);
    // A read resets view state whatever b held: frame 0, not modified, and the current palette
    // back to the first default.
    EXPECT_EQ(b.document.currentFrame(), 0);
    EXPECT_FALSE(b.document.modified);
    EXPECT_EQ(0, std::memcmp(b.document.frameStore().data(), a.document.frameStore().data(), used));
    EXPECT_EQ(b.document.frameStore().speed(), 4);
    EXPECT_EQ(b.document.savedPalettes, a.document.savedPalettes);
    EXPECT_EQ(b.document.currentPalette, defaultPalettes()[0]);
    EXPECT_TRUE(b.wiring.pixelMask() == a.wiring.pixelMask());
    EXPECT_TRUE(b.wiring.colorOrders() == a.wiring.colorOrders());
    // Compares all 32 whole tables, codes past each count included.
    EXPECT_EQ(0, std::memcmp(&b.wiring.ports(), &a.wiring.ports(), sizeof(WiringModel::PortTable)));
    EXPECT_EQ(b.wiring.choices.mainboard, 7);
    EXPECT_EQ(b.wiring.choices.subBoard, 2);
    EXPECT_EQ(b.wiring.choices.colorSequence, 4);
    EXPECT_EQ(b.wiring.choices.outputs, 4);

    // Saving what was read gives the same file.
    EXPECT_TRUE(save(b) == file);
}

TEST(ProjectFile, LayoutOfTheFirstSections) {
    Project a(kSmallStore);
    makeRichProject(a);
    // kNone is written as 255, the twelfth byte of the expected header.
    a.wiring.choices.subBoard = BoardChoices::kNone;
    const auto plain = decoded(save(a));
    // Bytes 0 to 13 are the marker, four u16 header fields and four choice bytes; the six cells
    // follow with index x * height + y, so the ports begin at 20.
    const std::vector<uint8_t> head(plain.begin(), plain.begin() + 20);
    // marker, 3, 2, type 5, flags 0, board choices (nothing chosen = 255), then cells x outer:
    // (0,0) order 0 mask 1, (0,1) order 5, (1,0) masked out, (1,1), (2,0) order 3, (2,1)
    const std::vector<uint8_t> expect = {0xFF, 0xFF, 3, 0, 2, 0, 5, 0, 0, 0, 7, 255, 4, 4, 1, 11, 0, 1, 7, 1};
    EXPECT_EQ(head, expect);
    const size_t ports = 20;
    EXPECT_EQ(plain[ports], 3);      // port 1 count
    // Each port table is a u32 count then u32 codes; code[1] starts 8 bytes in, and 1026
    // little-endian is the bytes 2 then 4.
    EXPECT_EQ(plain[ports + 8], 2);  // its second code, 1024 + 2
    EXPECT_EQ(plain[ports + 9], 4);
    // Palettes follow all 32 port tables as a u32 length and then that many characters; the store
    // section comes after them.
    const size_t palettes = ports + 32 * L::kPortTableBytes;
    EXPECT_EQ(plain[palettes], a.document.savedPalettes.size());
    EXPECT_EQ(plain[palettes + 4], '!');
    const size_t store = palettes + 4 + a.document.savedPalettes.size();
    // The store section opens with the document's own 20-byte header, written unchanged.
    EXPECT_EQ(0, std::memcmp(plain.data() + store, a.document.frameStore().data(), 20));
}

TEST(ProjectFile, SizeOfA64By32Document) {
    Project a(kSmallStore);
    a.document.createBlank({64, 32, 5});
    a.wiring.resetForSize(64, 32);
    a.document.savedPalettes = defaultSavedPalettes();
    // One 64 x 32 frame of colour type 5 is 6144 + 2 bytes, so UsedLength is 20 + 6146 = 6166 and
    // this byte is the first one past it.
    a.document.frameStore()[6166] = 0xEE;  // a leftover past the document is not saved
    const uint64_t l = a.document.savedPalettes.size();
    const auto file = save(a);
    // Marker, width/height/type, flags, choices, 64 * 32 cell bytes, 32 port tables of 16388
    // bytes, palette length and text, then the store padded from 6166 to 6200.
    EXPECT_EQ(file.size(), 2 + 6 + 2 + 4 + 2048 + 524416 + 4 + l + 6200);
    EXPECT_EQ(projectFileSize(a.document), file.size());
    // The last 34 bytes are that padding: zeros before substitution, so each equals kSubstitute[0]
    // and not the 0xEE left in the store.
    for (size_t i = file.size() - 34; i < file.size(); ++i) EXPECT_EQ(file[i], lvx::kSubstitute[0]) << i;
}

TEST(ProjectFile, UsedLengthOnABlockBoundary) {
    // 13 x 6 red levels: one frame is 78 + 2 bytes, so UsedLength is exactly 100.
    Project a(kSmallStore);
    a.document.createBlank({13, 6, 3});
    a.wiring.resetForSize(13, 6);
    fillFrames(a.document, 3);
    ASSERT_EQ(a.document.frameStore().usedLength(), 100u);
    const auto file = save(a);
    // 14 header bytes, 78 cells, the port tables, a palette length with nothing after it, and
    // exactly 100 store bytes: a boundary gets no padding.
    EXPECT_EQ(file.size(), 14 + 78 + 32 * L::kPortTableBytes + 4 + 100);
    Project b(kSmallStore);
    makeOtherProject(b);
    ASSERT_TRUE(load(file, b).ok());
    EXPECT_EQ(0, std::memcmp(b.document.frameStore().data(), a.document.frameStore().data(), 100));
}

// A file written by hand: values before substitution, appended little-endian.
struct FileBuilder {
    std::vector<uint8_t> bytes;
    FileBuilder& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    FileBuilder& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    FileBuilder& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // Writes the count, then pads the codes with zeros to WiringPort::kMaxPixels so each table has
    // the fixed size of a saved one.
    FileBuilder& port(std::vector<uint32_t> codes) {
        u32(static_cast<uint32_t>(codes.size()));
        codes.resize(WiringPort::kMaxPixels);
        for (uint32_t c : codes) u32(c);
        return *this;
    }
    // Store header, frames of `frameSize` bytes filled with `fill`, zeros up to the block.
    FileBuilder& store(uint32_t count, uint32_t frameSize, uint8_t fill) {
        // The header is a zero byte, the u32 count, the u32 UsedLength, the speed byte and ten
        // zeros, which puts count, UsedLength and speed at store + 1, + 5 and + 9.
        const uint32_t used = 20 + count * frameSize;
        u8(0).u32(count).u32(used).u8(7);
        for (int i = 0; i < 10; ++i) u8(0);
        for (uint32_t i = 0; i < count * frameSize; ++i) u8(fill);
        // L::storeSection rounds UsedLength up to the size the writer pads to; this loop fills the
        // gap with zeros.
        for (uint64_t i = used; i < L::storeSection(used); ++i) u8(0);
        return *this;
    }
    std::vector<uint8_t> file() const { return encoded(bytes); }
};

TEST(ProjectFile, OlderFileWithoutMarker) {
    FileBuilder f;
    // No 0xFFFF marker: width 40, height 2, colour type 3 at one byte a cell, flags 0, then four
    // one-byte choices.
    f.u16(40).u16(2).u16(3).u16(0);
    f.u8(2).u8(3).u8(1).u8(1);
    // With height 2, cell index 5 is x 2, y 1; 2 * 4 is order 4 with the mask bit clear, the rest
    // order 1 and unmasked.
    for (int i = 0; i < 80; ++i) f.u8(i == 5 ? 2 * 4 : 2 * 1 + 1);  // cell (2,1) masked out, order 4
    f.port({0, 1, 2});
    // An older file has 16 port tables, not 32, and no palette section, so the store follows them
    // directly.
    for (int port = 1; port < 16; ++port) f.port({});
    // 80 cell bytes plus 2 prefix bytes a frame, and speed 7 in the store header.
    f.store(2, 82, 0x5A);

    Project p(kSmallStore);
    makeOtherProject(p);
    Status s = load(f.file(), p);
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ(p.document.geometry(), (Geometry{40, 2, 3}));
    EXPECT_EQ(p.document.frameCount(), 2);
    EXPECT_EQ(p.document.frameStore().speed(), 7);
    // Last byte of the second frame: 20 header bytes, 82 for frame one, then offset 81.
    EXPECT_EQ(p.document.frameStore()[20 + 82 + 81], 0x5A);
    EXPECT_EQ(p.wiring.choices.mainboard, 2);
    EXPECT_EQ(p.wiring.choices.subBoard, 3);
    EXPECT_EQ(p.wiring.mask(2, 1), 0);
    EXPECT_EQ(p.wiring.colorOrder(2, 1), 4);
    EXPECT_EQ(p.wiring.mask(39, 1), 1);
    EXPECT_EQ(p.wiring.colorOrder(39, 1), 1);
    // Column 40 lies outside the 40-wide sign and reads as masked out.
    EXPECT_EQ(p.wiring.mask(40, 0), 0);
    EXPECT_EQ(p.wiring.ports()[0].count, 3u);
    EXPECT_EQ(p.wiring.ports()[0].code[2], 2u);
    EXPECT_EQ(p.wiring.ports()[20].count, 0u) << "ports an older file lacks are reset";
    EXPECT_EQ(p.document.savedPalettes, defaultSavedPalettes());
}

TEST(ProjectFile, SectionFlagsLeaveOutWiringAndPalettes) {
    for (bool marked : {true, false}) {
        FileBuilder f;
        // Flags value 1 leaves out choices, cells, ports and palettes in both forms, so the store
        // follows the header straight away.
        if (marked) f.u16(0xFFFF);
        f.u16(5).u16(4).u16(1).u16(1);
        // Colour type 1 takes two bytes a cell here: 5 * 4 cells give 40 bytes plus 2 prefix
        // bytes.
        f.store(3, 2 * 20 + 2, 0x33);
        Project p(kSmallStore);
        makeOtherProject(p);
        Status s = load(f.file(), p);
        ASSERT_TRUE(s.ok()) << s.error().message;
        EXPECT_EQ(p.document.geometry(), (Geometry{5, 4, 1}));
        EXPECT_EQ(p.document.frameCount(), 3);
        EXPECT_EQ(p.document.frameStore()[20 + 3 * 42 - 1], 0x33);
        // The wiring is reset to 5 x 4: cells inside are unmasked, cells outside masked, and the
        // old order at (7, 3) and port 21 are gone.
        EXPECT_EQ(p.wiring.mask(4, 3), 1);
        EXPECT_EQ(p.wiring.mask(5, 3), 0);
        EXPECT_EQ(p.wiring.colorOrder(7, 3), 0);
        EXPECT_EQ(p.wiring.ports()[20].count, 0u);
        EXPECT_EQ(p.wiring.choices.mainboard, BoardChoices{}.mainboard);
        EXPECT_EQ(p.wiring.choices.outputs, BoardChoices{}.outputs);
        EXPECT_EQ(p.document.savedPalettes, defaultSavedPalettes());
    }
}

TEST(ProjectFile, FrameCountTakesAllFourHeaderBytes) {
    FileBuilder f;
    f.u16(1).u16(1).u16(0).u16(1);  // one red on/off cell: 3 bytes a frame
    // 70000 does not fit in 16 bits; a reader that took only two count bytes would see 4464
    // frames, which does not match UsedLength.
    f.store(70000, 3, 0xFF);
    Project p(kSmallStore);
    Status s = load(f.file(), p);
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ(p.document.frameCount(), 70000);
    EXPECT_EQ(p.document.frameStore().headerCount(), 70000u);
}

// Offsets in a marked 3 x 2 file with palettes of length `l`.
struct Offsets {
    size_t l;
    // The six cell bytes of a 3 x 2 sign run from 14 to 20, where the ports begin.
    static constexpr size_t cells = 14;
    static constexpr size_t ports = 20;
    size_t palettes() const { return ports + 32 * L::kPortTableBytes; }
    size_t store() const { return palettes() + 4 + l; }
};

// Little-endian, the byte order of the file.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(ProjectFile, MalformedFilesAreRefusedAndChangeNothing) {
    Project good(kSmallStore);
    makeRichProject(good);
    const auto plain = decoded(save(good));
    const Offsets at{good.document.savedPalettes.size()};
    const uint32_t frame = good.document.frameSize();

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* message;  // a part of the message that names the fault
    };
    // Keeps the first n plain bytes, so each cut ends inside the named section.
    auto cut = [](size_t n) { return [n](std::vector<uint8_t>& b) { b.resize(n); }; };
    auto set16 = [](size_t at, uint16_t v) {
        return [at, v](std::vector<uint8_t>& b) {
            b[at] = v & 0xFF;
            b[at + 1] = v >> 8;
        };
    };
    // Each case damages a fresh copy of the rich project's plain bytes; at.l is 19, the length of
    // its palette text.
    const Case cases[] = {
        {"empty", cut(0), "ends inside the header"},
        {"cut in header", cut(7), "ends inside the header"},
        {"cut in choices", cut(12), "ends inside the wiring choices"},
        {"cut in cells", cut(17), "ends inside the cell table"},
        {"cut in ports", cut(at.ports + 1000), "ends inside the port tables"},
        {"cut in palette length", cut(at.palettes() + 2), "ends inside the palette length"},
        {"cut in palettes", cut(at.palettes() + 6), "palette length"},
        {"cut in store header", cut(at.store() + 5), "ends inside the frame store header"},
        {"cut in frames", cut(at.store() + 50), "ends inside the frames"},
        {"cut in padding", [](auto& b) { b.pop_back(); }, "ends inside the frames"},
        {"bytes after the frames", [](auto& b) { b.push_back(0); }, "1 unexpected bytes"},
        {"width 0", set16(2, 0), "sign width 0"},
        {"height 0", set16(4, 0), "sign height 0"},
        {"width 2000", set16(2, 2000), "sign width 2000"},
        {"height 200", set16(4, 200), "sign height 200"},
        {"colour type 6", set16(6, 6), "colour type 6"},
        {"mainboard 11", [](auto& b) { b[10] = 11; }, "controller board 11"},
        {"sub board 2 of a KAV-1",
         [](auto& b) {
             // Mainboard 0 with sub board 2, so the sub board is checked against the chosen
             // mainboard.
             b[10] = 0;
             b[11] = 2;
         },
         "sub board 2"},
        {"colour sequence 6", [](auto& b) { b[12] = 6; }, "colour sequence 6"},
        {"colour order 6", [](auto& b) { b[Offsets::cells + 3] = 6 << 1; }, "colour order 6 of cell (1, 1)"},
        {"port count 5000", [](auto& b) { put32(b, Offsets::ports + L::kPortTableBytes * 4, 5000); },
         "Output 5 holds 5000 pixels"},
        {"code right of the sign", [](auto& b) { put32(b, Offsets::ports + 4, 3); },
         "Output 1 wires pixel 1"},
        {"code below the sign", [](auto& b) { put32(b, Offsets::ports + 12, 2 * 1024); },
         "Output 1 wires pixel 3"},
        {"huge palette length", [&](auto& b) { put32(b, at.palettes(), 0xFFFFFFF0u); },
         "palette length 4294967280"},
        {"palette length past what is ever saved",
         [&](auto& b) {
             // Even with the bytes there, a list longer than the writer writes is not read.
             b.insert(b.begin() + static_cast<ptrdiff_t>(at.palettes() + 4), L::kMaxSavedPalettes, '!');
             // 1048576 + 19 = 1048595, the length the message must quote.
             put32(b, at.palettes(), L::kMaxSavedPalettes + static_cast<uint32_t>(at.l));
         },
         "palette length 1048595 is longer than the 1048576"},
        {"palette entry that is no colour", [&](auto& b) { b[at.palettes() + 4 + 2] = 'x'; },
         "'xlRed' is not a valid integer value"},
        {"palette without its first slash", [&](auto& b) { b[at.palettes() + 4 + 1] = 'c'; },
         "does not start with \"/\""},
        {"speed 0", [&](auto& b) { b[at.store() + 9] = 0; }, "speed 0 is outside 1..10"},
        {"speed 11", [&](auto& b) { b[at.store() + 9] = 11; }, "speed 11 is outside 1..10"},
        {"outputs 0", [](auto& b) { b[13] = 0; }, "number of outputs 0"},
        {"outputs 3", [](auto& b) { b[13] = 3; }, "number of outputs 3"},
        {"outputs 255", [](auto& b) { b[13] = 255; }, "number of outputs 255"},
        {"no frames", [&](auto& b) { put32(b, at.store() + 1, 0); }, "holds no frames"},
        {"UsedLength past the store",
         [&](auto& b) {
             // 1048576 / 20 = 52428, so 52429 frames need UsedLength 20 + 52429 * 20 = 1048600,
             // past the store, while count and UsedLength still agree.
             const uint32_t count = (kSmallStore / frame) + 1;
             put32(b, at.store() + 1, count);
             put32(b, at.store() + 5, 20 + count * frame);
         },
         "more than the frame store"},
        {"UsedLength not 20 + count x S", [&](auto& b) { put32(b, at.store() + 5, 20 + 3 * frame + 1); },
         "does not match 3 frames of 20 bytes"},
        {"count not matching UsedLength", [&](auto& b) { put32(b, at.store() + 1, 2); },
         "does not match 2 frames"},
    };
    // Each case loads into the other project and compares it field by field with an untouched twin
    // built the same way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = plain;
        c.damage(bytes);
        Project p(kSmallStore);
        makeOtherProject(p);
        Project before(kSmallStore);
        makeOtherProject(before);
        Status s = load(encoded(bytes), p);
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().code, ErrorCode::BadFile);
        EXPECT_NE(s.error().message.find(c.message), std::string::npos) << s.error().message;
        EXPECT_EQ(p.document.geometry(), before.document.geometry());
        EXPECT_EQ(p.document.frameCount(), 5);
        EXPECT_EQ(p.document.currentFrame(), 3);
        EXPECT_TRUE(p.document.modified);
        EXPECT_EQ(p.document.savedPalettes, "!old!");
        // The 100 bytes past UsedLength are compared as well, so the frame store must be unchanged
        // beyond the document too.
        EXPECT_EQ(0, std::memcmp(p.document.frameStore().data(), before.document.frameStore().data(),
                                 before.document.frameStore().usedLength() + 100));
        EXPECT_TRUE(p.wiring.pixelMask() == before.wiring.pixelMask());
        EXPECT_TRUE(p.wiring.colorOrders() == before.wiring.colorOrders());
        EXPECT_EQ(p.wiring.ports()[20].count, 1u);
        EXPECT_EQ(p.wiring.choices.mainboard, 9);
    }
}

TEST(ProjectFile, PalettesLongerThanAFileHoldsAreNotWritten) {
    Project p(kSmallStore);
    makeRichProject(p);
    // "!/00/0/0/.../0/!": a readable palette exactly as long as a list may be.
    std::string filler;
    // (1048576 - 6) / 2 = 524285 copies of "0/" make 1048570 characters; with "!/00/" and the
    // final "!" the list is exactly 1048576 long.
    for (uint32_t i = 0; i < (L::kMaxSavedPalettes - 6) / 2; ++i) filler += "0/";
    p.document.savedPalettes = "!/00/" + filler + "!";
    ASSERT_EQ(p.document.savedPalettes.size(), L::kMaxSavedPalettes);
    Project back(kSmallStore);
    ASSERT_TRUE(load(save(p), back).ok());  // the longest list that is kept
    // One character over the limit: the writer refuses with InvalidInput before any byte reaches
    // the sink.
    p.document.savedPalettes += "!";
    MemorySink sink;
    const Status s = writeProjectFile(p.document, p.wiring, sink);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, ErrorCode::InvalidInput);
    EXPECT_TRUE(sink.bytes.empty());
}

// The project fuzzer starts from these: they must read, and reach the wiring and palettes.
TEST(ProjectFile, FuzzSeedsReachEverySection) {
    // Marked seeds carry 32 port tables, older ones 16, and seeds without wiring none.
    struct Case {
        const char* file;
        bool wiring;
        int portTables;
        bool palettes;
    };
    const Case cases[] = {
        {"marked-wiring-palettes.lvx", true, 32, true}, {"marked-red-green-wiring.lvx", true, 32, true},
        {"older-wiring.lvx", true, 16, false},          {"marked-no-wiring.lvx", false, 0, false},
        {"older-no-wiring.lvx", false, 0, false},       {"marked-palette-spellings.lvx", true, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FileSource source;
        ASSERT_TRUE(
            source.open(std::string(GLOWEDIT_SOURCE_DIR) + "/tests/fuzz/seeds/ProjectFile_fuzz/" + c.file)
                .ok());
        Project p(kSmallStore);
        // Only the parse runs, so the staged result can be inspected without committing it.
        auto staged = parseProjectFile(source, p.document.outputStore());
        ASSERT_TRUE(staged.ok()) << staged.error().message;
        EXPECT_EQ(staged->hasWiring, c.wiring);
        EXPECT_EQ(staged->portTables, c.portTables);
        EXPECT_EQ(staged->hasPalettes, c.palettes);
        if (c.palettes) {
            // More than two characters, so the seed's palette list is not a bare pair of marks.
            EXPECT_GT(staged->savedPalettes.size(), 2u);
        }
        if (c.wiring) {
            EXPECT_GT((*staged->ports)[0].count, 0u);
        }
    }
}

TEST(ProjectFile, BoardChoicesNoneIsAccepted) {
    Project a(kSmallStore);
    makeRichProject(a);
    // kNone in the first three choices is written as 255 and read back as kNone; 1 is an accepted
    // output count.
    a.wiring.choices = BoardChoices{BoardChoices::kNone, BoardChoices::kNone, BoardChoices::kNone, 1};
    Project b(kSmallStore);
    ASSERT_TRUE(load(save(a), b).ok());
    EXPECT_EQ(b.wiring.choices.mainboard, BoardChoices::kNone);
    EXPECT_EQ(b.wiring.choices.subBoard, BoardChoices::kNone);
    EXPECT_EQ(b.wiring.choices.colorSequence, BoardChoices::kNone);
}

struct Recorder : ProgressDelegate {
    std::vector<int> seen;
    int cancelAt = 1000;
    // Returning false cancels: with cancelAt 1000 that never happens, with 30 the first report of
    // 30 or more stops the write.
    bool progress(int percent) override {
        seen.push_back(percent);
        return percent < cancelAt;
    }
};

TEST(ProjectFile, ProgressRisesByWholePercentsAndCanCancel) {
    Project a(kSmallStore);
    a.document.createBlank({64, 32, 5});
    a.document.setFrameCount(100);  // about 1.1 MB of file
    a.wiring.resetForSize(64, 32);
    Recorder r;
    MemorySink sink;
    ASSERT_TRUE(writeProjectFile(a.document, a.wiring, sink, &r).ok());
    ASSERT_GE(r.seen.size(), 10u);
    EXPECT_EQ(r.seen.front(), 0);
    EXPECT_EQ(r.seen.back(), 100);
    // Strictly rising, so no percent is reported twice.
    for (size_t i = 1; i < r.seen.size(); ++i) EXPECT_GT(r.seen[i], r.seen[i - 1]);

    Recorder stop;
    stop.cancelAt = 30;
    MemorySink partial;
    Status s = writeProjectFile(a.document, a.wiring, partial, &stop);
    // The cancelled write returns Cancelled and leaves only part of the file in the sink.
    EXPECT_EQ(s.error().code, ErrorCode::Cancelled);
    EXPECT_LT(partial.bytes.size(), sink.bytes.size());
}

}  // namespace
}  // namespace glow
