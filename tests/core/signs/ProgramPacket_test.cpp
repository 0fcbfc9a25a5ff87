// Program packets of both families and the preview packets, byte for byte, read back by the
// player's readers.
#include "core/signs/ProgramPacket.h"

#include <gtest/gtest.h>

#include "core/signs/EffectCatalog.h"

using namespace glow;

namespace {

using Bytes = std::vector<uint8_t>;

// Stands for the stretches a packet leaves unused, which the builders fill with 0xFF.
Bytes ff(size_t n) { return Bytes(n, 0xFF); }
// Joins the parts in the order given, so an expected packet reads left to right as header, page,
// effect block and pictures.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// The packet up to its end, and every byte after it up to the prefill left 0xFF.
void expectPacket(const ProgramPacket& p, const Bytes& expected, size_t prefill) {
    ASSERT_EQ(p.end, expected.size());
    // The buffer is at least the prefill size; a packet longer than the prefill makes the buffer
    // exactly as long as the packet.
    ASSERT_EQ(p.bytes.size(), std::max(prefill, expected.size()));
    EXPECT_EQ(Bytes(p.bytes.begin(), p.bytes.begin() + static_cast<long>(p.end)), expected);
    for (size_t i = p.end; i < p.bytes.size(); ++i) ASSERT_EQ(p.bytes[i], 0xFF) << i;
}

// Shared by the program and preview tests of each family, so both builders are checked against the
// same page and message.
const Bytes kPage16 = {0xFE, 0x00, 0x00, 4, 3, 0xFF};
const Bytes kMessage32 = {0xFE, 1, 9, 0, 0, 0, 0, 0x7D, 0x7C, 0xFF};

TEST(ProgramPacket16, SmallProgramByteForByte) {
    EffectList list;
    list.store(0, {1, 0x03});
    list.store(1, {41, 0x0D});
    auto p = BuildProgramPacket16(kPage16, list, PictureSlots{});
    ASSERT_TRUE(p.ok());
    // Bytes 2 and 3 hold, low byte first, where the picture table starts: 4 + 16 header bytes + 6
    // page bytes + 10 effect bytes = 36. The ten 0xFF bytes after that are a table with no slot
    // used, so the packet ends at 46.
    expectPacket(*p,
                 cat({{0xFF, 0x01, 36, 0x00},
                      ff(16),
                      kPage16,
                      {1, 0x03, 41, 0x0D, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1},
                      ff(10)}),
                 1601);
    auto view = readSignProgram16(p->bytes);
    ASSERT_TRUE(view.ok());
    ASSERT_EQ(view->pages.size(), 1u);
    EXPECT_EQ(view->pages[0].length, kPage16.size());
    EXPECT_EQ(view->pages[0].effectCount, 2);
    EXPECT_EQ(view->pages[0].entries[1], (EffectEntry{41, 0x0D}));
}

TEST(ProgramPacket16, PictureSlotsNamedByBmpScrollEntriesOnce) {
    PictureSlots slots;
    // Slots are written straight into their byte arrays as width, rows and planes followed by the
    // data, as the picture slot encoding lays them out.
    for (auto [k, bytes] : {std::pair<size_t, Bytes>{1, {3, 8, 1, 0xAA, 0xBB, 0xCC}},
                            std::pair<size_t, Bytes>{3, {1, 16, 2, 0x11, 0x22, 0x33, 0x44}},
                            std::pair<size_t, Bytes>{4, {2, 8, 1, 0x55, 0x66}}})
        std::copy(bytes.begin(), bytes.end(), slots[k].bytes.begin());
    EffectList list;
    list.store(0, {80, bmpScrollParameter(2, 3)});
    list.store(1, {80, bmpScrollParameter(2, 0)});  // the same slot again
    list.store(2, {80, bmpScrollParameter(4, 3)});
    const Bytes page = {0xFE, 0x0A, 0x00, 0x7C, 0xFF};
    auto p = BuildProgramPacket16(page, list, slots);
    ASSERT_TRUE(p.ok());
    // Table at 20 + 5 + 10 = 35. Index 1 follows the 10-byte table at 45 and holds 6 bytes, so
    // index 3 starts at 51. Index 4 holds bytes, but no entry names it, so it stays 0xFFFF and its
    // bytes are left out.
    expectPacket(*p,
                 cat({{0xFF, 0x01, 35, 0x00},
                      ff(16),
                      page,
                      {80, 0x02, 80, 0xC2, 80, 0x04, 0xFF, 0xFF, 1, 1},
                      {0xFF, 0xFF, 45, 0, 0xFF, 0xFF, 51, 0, 0xFF, 0xFF},
                      {3, 8, 1, 0xAA, 0xBB, 0xCC},
                      {1, 16, 2, 0x11, 0x22, 0x33, 0x44}}),
                 1601);
    auto view = readSignProgram16(p->bytes);
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->pictureOffsets[1], 45);
    EXPECT_EQ(view->pictureOffsets[3], 51);
    EXPECT_EQ(view->pictureOffsets[4], 0xFFFF);
}

TEST(ProgramPacket16, WindowFontPageKeepsItsColumns) {
    // FE 00 80, length 20, size, style, underline, 0x80, shift, colour, invert, name "A",
    // last lit column 1, the words of columns 0 and 1.
    const Bytes page = {0xFE, 0x00, 0x80, 20,  0x00, 12, 0,    0,    0x80, 32,
                        0,    0,    1,    'A', 1,    0,  0xFF, 0x00, 0x01, 0x00};
    EffectList list;
    list.store(0, {41, 0x0C});
    auto p = BuildProgramPacket16(page, list, PictureSlots{});
    ASSERT_TRUE(p.ok());
    // The packed page keeps the FE 00 80 opening, the last lit column and the column words, and
    // drops the length, font fields and name: 20 page bytes become 9.
    const Bytes packed = {0xFE, 0x00, 0x80, 1, 0, 0xFF, 0x00, 0x01, 0x00};
    // The table offset is 20 + 9 + 10 = 39.
    expectPacket(*p,
                 cat({{0xFF, 0x01, 39, 0x00},
                      ff(16),
                      packed,
                      {41, 0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1},
                      ff(10)}),
                 1601);
    auto view = readSignProgram16(p->bytes);
    ASSERT_TRUE(view.ok());
    EXPECT_TRUE(view->pages[0].graphic);
    EXPECT_EQ(view->pages[0].length, packed.size());
    // A page whose length field runs past the stream is refused, not copied.
    Bytes cut = page;
    cut[3] = 40;
    EXPECT_FALSE(BuildProgramPacket16(cut, list, PictureSlots{}).ok());
}

TEST(ProgramPacket16, RefusedWhenOffsetsOrTheBufferWouldOverflow) {
    Bytes page = {0xFE, 0x0A, 0x00};
    // 3 + 59,996 + 1 = 60,000 page bytes put the table at 20 + 60,000 + 10 = 60,030 and the first
    // picture at 60,040.
    page.insert(page.end(), 59996, 0x7C);
    page.push_back(0xFF);  // 60,000 bytes
    PictureSlots slots;
    for (PictureSlot& s : slots) {
        // Every slot holds the same 200 × 128 two-plane picture. The first takes 3 + 6,400 bytes
        // from 60,040, so a second would start at 66,443, past 65,535.
        s.bytes[0] = 200;
        s.bytes[1] = 128;
        s.bytes[2] = 2;  // 6,400 data bytes
    }
    EffectList list;
    list.store(0, {80, bmpScrollParameter(1, 3)});
    ASSERT_TRUE(BuildProgramPacket16(page, list, slots).ok());
    // A second picture would start past what a 16-bit offset can name.
    list.store(1, {80, bmpScrollParameter(2, 3)});
    auto refused = BuildProgramPacket16(page, list, slots);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
    // A page of a full 64 KB stream leaves no room for the picture table's offset.
    Bytes full = {0xFE, 0x0A, 0x00};
    // 3 + 65,532 + 1 = 65,536 page bytes put the table's start past 65,535 before the effect block
    // is even counted.
    full.insert(full.end(), 65532, 0x7C);
    full.push_back(0xFF);
    EXPECT_FALSE(BuildProgramPacket16(full, EffectList{}, slots).ok());
    // A slot claiming more than it holds is refused.
    slots[0].bytes[0] = 255;
    slots[0].bytes[1] = 160;
    // Dropping the second entry leaves only the one naming index 0, so the refusal comes from that
    // slot's 255 × 160 two-plane claim, on a short page.
    list.removeLast();
    EXPECT_FALSE(BuildProgramPacket16(kPage16, list, slots).ok());
}

// Slot 1 holds an 8 x 8 one-colour picture, the others are empty.
PictureSlots oneEightByEightSlot() {
    PictureSlots slots;
    slots[0].bytes[0] = 8;
    slots[0].bytes[1] = 8;
    slots[0].bytes[2] = 1;
    return slots;
}

// 0xFFFF in the picture table means "slot not used": a picture that would start there could
// not be found, so the message does not fit.
TEST(ProgramPacket16, APictureAtOffset0xFFFFDoesNotFit) {
    const PictureSlots slots = oneEightByEightSlot();
    EffectList list;
    list.store(0, {80, 0x01});
    Bytes page = {0xFE, 0x0A, 0x00};
    // 65,495 page bytes, chosen so that header, page and effect block end exactly at 65,525.
    page.insert(page.end(), 65491, 0x61);
    page.push_back(0xFF);
    // Table at 65,525, slot 1 at 65,535.
    auto refused = BuildProgramPacket16(page, list, slots);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
    // One byte shorter, the picture starts at 65,534 and is found again.
    page.erase(page.begin() + 3);
    auto p = BuildProgramPacket16(page, list, slots);
    ASSERT_TRUE(p.ok());
    // Reading only up to p->end checks that the table and offsets hold within the packet proper,
    // not within the 0xFF prefill after it.
    auto view = readSignProgram16(std::span<const uint8_t>(p->bytes).first(p->end));
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->pictureOffsets[0], 65534);
    // Slot number 1 here is table index 0, the slot oneEightByEightSlot fills.
    EXPECT_TRUE(readPictureSlot16(p->bytes, 1).has_value());
    // A table that would itself start at 0xFFFF has nowhere to be.
    page.insert(page.begin() + 3, 11, 0x61);
    EXPECT_FALSE(BuildProgramPacket16(page, EffectList{}, PictureSlots{}).ok());
}

TEST(ReadSignProgram16, RefusesAPictureTableOutsideThePacket) {
    const PictureSlots slots = oneEightByEightSlot();
    EffectList list;
    list.store(0, {80, 0x01});
    auto p = BuildProgramPacket16({0xFE, 0x0A, 0x00, 0x7C, 0xFF}, list, slots);
    ASSERT_TRUE(p.ok());
    // 20 + 5 + 10 = 35 for the table, 10 table bytes, then the 8 × 8 one-colour slot's 3 + 8
    // bytes: 56.
    ASSERT_EQ(p->end, 56u);
    Bytes packet(p->bytes.begin(), p->bytes.begin() + 56);
    ASSERT_TRUE(readSignProgram16(packet).ok());
    // The offset goes in bytes 2 and 3, low byte first. 50 leaves 6 bytes where the table needs
    // 10, 47290 is past the packet, and 2 and 19 fall inside the 20-byte header.
    for (uint16_t table : {50, 47290, 2, 19}) {
        packet[2] = static_cast<uint8_t>(table & 0xFF);
        packet[3] = static_cast<uint8_t>(table >> 8);
        EXPECT_FALSE(readSignProgram16(packet).ok()) << table;
    }
    // No table at all is still a program.
    packet[2] = packet[3] = 0xFF;
    EXPECT_TRUE(readSignProgram16(packet).ok());
}

TEST(ProgramPacket32, SmallProgramByteForByte) {
    EffectList32 list;
    list.store(0, EffectSlot{1, 0x03, {0, 0, 32, 64}, 0xFF});
    auto p = BuildProgramPacket32(kMessage32, list, 64, 32);
    ASSERT_TRUE(p.ok());
    // The 32 family's header is 40 bytes: total 94 in bytes 2 and 3, the 32 in byte 6, and 64 low
    // byte first in bytes 7 and 8. After the 10-byte message come four 8-byte effect slots (one
    // used), two bytes of 1 and ten 0xFF: 40 + 10 + 32 + 2 + 10 = 94.
    expectPacket(*p,
                 cat({{0xFF, 0x01, 94, 0x00, 0xFF, 0xFF, 32, 64, 0x00, 0x00, 0xFF, 13, 0, 0},
                      ff(26),
                      kMessage32,
                      {1, 0x03, 0, 0, 32, 64, 0xFF, 0x00},
                      ff(24),
                      {1, 1},
                      ff(10)}),
                 3601);
    auto view = readSignProgram32(p->bytes);
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->totalLength, 94u);
    ASSERT_EQ(view->messages.size(), 1u);
    EXPECT_EQ(view->messages[0].length, kMessage32.size());
    EXPECT_EQ(view->messages[0].effectCount, 1);
    EXPECT_EQ(view->messages[0].effectSlots[0].area, (WorkArea{0, 0, 32, 64}));
}

TEST(ProgramPacket32, WorkAreaOfA384ColumnSign) {
    EffectList32 list;
    list.store(0, EffectSlot{1, 0x03, {0, 200, 32, 300}, 0xFF});
    list.store(1, EffectSlot{15, 0x03, {0, 0, 32, 384}, 0xFF});
    auto p = BuildProgramPacket32(kMessage32, list, 384, 32);
    ASSERT_TRUE(p.ok());
    // 384 is 0x0180, written low byte first in bytes 7 and 8.
    EXPECT_EQ(p->bytes[7], 0x80);
    EXPECT_EQ(p->bytes[8], 0x01);
    auto view = readSignProgram32(p->bytes);
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->signWidth, 384);
    EXPECT_EQ(view->messages[0].effectSlots[0].area, (WorkArea{0, 200, 32, 300}));
    EXPECT_EQ(view->messages[0].effectSlots[1].area, (WorkArea{0, 0, 32, 384}));
}

TEST(ProgramPacket32, TotalLengthDoesNotWrapAndTheBufferHolds) {
    Bytes big = {0xFE, 1, 9, 0, 0, 0, 0};
    big.insert(big.end(), 69992, 0x7C);
    big.push_back(0xFF);  // 70,000 bytes
    EffectList32 list;
    list.store(0, EffectSlot{41, 0x0C, {0, 0, 32, 64}, 0xFF});
    auto p = BuildProgramPacket32(big, list, 64, 32);
    ASSERT_TRUE(p.ok());
    // 40 + 70,000 + 32 + 2 + 10 = 70,084.
    EXPECT_EQ(p->end, 70084u);
    // 70,084 is 0x0111C4. Bytes 2 and 3 take the low 16 bits and byte 9 the third byte, so the
    // length does not wrap at 65,536.
    EXPECT_EQ(p->bytes[2], 0xC4);
    EXPECT_EQ(p->bytes[3], 0x11);
    EXPECT_EQ(p->bytes[9], 0x01);
    auto view = readSignProgram32(p->bytes);
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->totalLength, 70084u);
    EXPECT_EQ(view->messages[0].effectCount, 1);

    // 30,000 more message bytes make 100,084. The builder refuses this as NoRoom rather than
    // cutting it.
    big.insert(big.begin() + 7, 30000, 0x7C);
    auto refused = BuildProgramPacket32(big, list, 64, 32);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
}

TEST(ProgramPacket32, ImageMessageTakesItsOwnLength) {
    // Box rows 0..24, columns 3..70, one plane: 7 + 68 x 3 bytes and no end byte.
    Bytes image = {0xFE, 0x80, 0, 3, 24, 71, 0};
    image.insert(image.end(), 68 * 3, 0x5A);
    auto message = packetMessage32(image);
    ASSERT_TRUE(message.ok());
    // 7 header bytes + 68 × 3 column bytes = 211. With no end byte, the length comes from the box,
    // not from a closing 0xFF.
    EXPECT_EQ(message->size(), 211u);
    EffectList32 list;
    list.store(0, EffectSlot{41, 0x0C, {0, 0, 32, 64}, 0xFF});
    auto p = BuildProgramPacket32(image, list, 64, 32);
    ASSERT_TRUE(p.ok());
    auto view = readSignProgram32(p->bytes);
    ASSERT_TRUE(view.ok());
    EXPECT_TRUE(view->messages[0].image);
    EXPECT_EQ(view->messages[0].length, 211u);
    EXPECT_EQ(view->messages[0].effectSlots[0].code, 41);
    // Cut to 100 bytes, the image holds less than its box asks for.
    image.resize(100);
    EXPECT_FALSE(packetMessage32(image).ok());
}

TEST(PreviewPacket16, PageThenEffect91) {
    auto p = BuildPreviewPacket16(kPage16);
    ASSERT_TRUE(p.ok());
    // A preview has no picture table, so bytes 2 and 3 are 0xFFFF. Effect 91 with parameter 0xFF
    // is the only entry, and the packet ends at 4 + 16 + 6 + 10 = 36 inside the 601-byte prefill.
    expectPacket(*p, cat({{0xFF, 0x01, 0xFF, 0xFF}, ff(16), kPage16, {91, 0xFF}, ff(6), {1, 1}}), 601);
    auto view = readSignProgram16(p->bytes);
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->pages[0].effectCount, 1);
    EXPECT_EQ(view->pages[0].entries[0].code, effect::kPreview);
}

// The player reads the slots right after the message's end byte: slot 91 must stand there.
TEST(PreviewPacket32, TheReaderFindsEffect91SoThePreviewDraws) {
    auto p = BuildPreviewPacket32(kMessage32, 64, 32);
    ASSERT_TRUE(p.ok());
    // Effect 91 takes the first slot right after the message's end byte and leaves the rest of its
    // eight bytes 0xFF, so the total is still 94, as in a program packet.
    expectPacket(*p,
                 cat({{0xFF, 0x01, 94, 0x00, 0xFF, 0xFF, 32, 64, 0x00, 0x00, 0xFF, 13, 0, 0},
                      ff(26),
                      kMessage32,
                      {91},
                      ff(7 + 24),
                      {1, 1},
                      ff(10)}),
                 1301);
    auto view = readSignProgram32(p->bytes);
    ASSERT_TRUE(view.ok());
    ASSERT_EQ(view->messages.size(), 1u);
    const auto& m = view->messages[0];
    EXPECT_EQ(Bytes(p->bytes.begin() + static_cast<long>(m.offset),
                    p->bytes.begin() + static_cast<long>(m.offset + m.length)),
              kMessage32);
    ASSERT_EQ(m.effectCount, 1);
    EXPECT_EQ(m.effectSlots[0].code, effect::kPreview);
    // An image message previews as an empty text.
    Bytes image = {0xFE, 0x80, 0, 0, 8, 1, 0, 0x01};
    p = BuildPreviewPacket32(image, 64, 32);
    ASSERT_TRUE(p.ok());
    // Byte 40 is where the message starts: the image is replaced by a lone end byte, and effect 91
    // follows at 41.
    EXPECT_EQ(p->bytes[40], 0xFF);
    EXPECT_EQ(p->bytes[41], effect::kPreview);
}

TEST(ReadSignProgram32, ReadsStayInsideTheGivenLength) {
    EffectList32 list;
    list.store(0, EffectSlot{1, 0x03, {0, 0, 32, 64}, 0xFF});
    auto p = BuildProgramPacket32(kMessage32, list, 64, 32);
    ASSERT_TRUE(p.ok());
    Bytes cut = p->bytes;
    // The effect slots run from byte 50 to 81, so a length of 60 stops inside the first.
    cut[2] = 60;  // the length ends inside the effect block
    EXPECT_FALSE(readSignProgram32(cut).ok());
    // 45 bytes hold less than the 94 the length names, so the reader must check the buffer size as
    // well as the length field.
    cut.resize(45);
    cut[2] = 94;
    EXPECT_FALSE(readSignProgram32(cut).ok());
}

}  // namespace
