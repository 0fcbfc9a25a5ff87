// The image message: its bytes for a small grid (bounding box, bands, planes), the empty
// picture, its playing with the message's effect list, and pictures reduced to cells.
#include "core/signs/ImageMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/signs/SignPlayer32.h"
#include "core/signs/SignPlayerFixture.h"

using namespace glow;
using glow::testing::FixedClock;
using glow::testing::LoggingSink;

namespace {

using Bytes = std::vector<uint8_t>;

std::unique_ptr<CellGrid> grid() { return std::make_unique<CellGrid>(); }

Bytes program(const Bytes& msg, const std::vector<EffectSlot>& slots, int width, int height, int repeat = 1,
              int pause = 1) {
    EffectList32 list;
    for (size_t k = 0; k < slots.size(); ++k) list.store(static_cast<int>(k), slots[k]);
    auto p = BuildProgramPacket32(msg, list, width, height);
    EXPECT_TRUE(p.ok());
    Bytes b(p->bytes.begin(), p->bytes.begin() + static_cast<std::ptrdiff_t>(p->end));
    b[40 + msg.size() + 32] = static_cast<uint8_t>(repeat);
    b[40 + msg.size() + 33] = static_cast<uint8_t>(pause);
    return b;
}

EffectSlot slot(uint8_t code, WorkArea area) {
    EffectSlot s;
    s.code = code;
    s.area = area;
    return s;
}

}  // namespace

TEST(ImageMessage, BoxBandsAndOneColourBytes) {
    // Cells from (row 5, column 3) to (row 20, column 70).
    auto cells = grid();
    cells->at(3, 5) = 1;
    cells->at(70, 20) = 1;
    cells->at(70, 0 + 5) = 1;
    const Bytes m = EncodeImageMessage(*cells, 96, 32, 0);
    ASSERT_EQ(m.size(), 7u + 204u);
    EXPECT_EQ(Bytes(m.begin(), m.begin() + 7), (Bytes{0xFE, 0x80, 0, 3, 24, 71, 0}));
    // The first data byte is column 70 of band 0 (row 5 = bit 5); column 3 closes the band.
    EXPECT_EQ(m[7], 1 << 5);
    EXPECT_EQ(m[7 + 67], 1 << 5);
    // Band 2 holds row 20 (bit 4) of column 70.
    EXPECT_EQ(m[7 + 2 * 68], 1 << 4);
    int lit = 0;
    for (size_t i = 7; i < m.size(); ++i) lit += m[i] != 0;
    EXPECT_EQ(lit, 3);
}

TEST(ImageMessage, ColourSignsCarryTwoPlanes) {
    auto cells = grid();
    cells->at(3, 5) = 1;
    cells->at(70, 20) = 3;
    cells->at(10, 8) = 2;
    const Bytes m = EncodeImageMessage(*cells, 96, 32, 5);
    ASSERT_EQ(m.size(), 7u + 408u);
    EXPECT_EQ(m[6], 5);
    // Band 1, column 10: plane A empty, plane B row 8 (bit 0).
    const size_t band1col10 = 7 + 2 * (68 + (70 - 10));
    EXPECT_EQ(m[band1col10], 0);
    EXPECT_EQ(m[band1col10 + 1], 1);
    // Band 2, column 70 (its first column): both planes row 20.
    EXPECT_EQ(m[7 + 2 * 2 * 68], 1 << 4);
    EXPECT_EQ(m[7 + 2 * 2 * 68 + 1], 1 << 4);
}

TEST(ImageMessage, OneColourSignsLightOnlyValueOne) {
    auto cells = grid();
    cells->at(0, 0) = 3;
    cells->at(1, 0) = 1;
    const Bytes m = EncodeImageMessage(*cells, 48, 32, 0);
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[7], 1);  // column 1
    EXPECT_EQ(m[8], 0);  // column 0: value 3 does not light
}

TEST(ImageMessage, ColumnTwoFiftyFiveIsStoredAsZero) {
    auto cells = grid();
    cells->at(255, 31) = 1;
    const Bytes m = EncodeImageMessage(*cells, 256, 32, 0);
    EXPECT_EQ(Bytes(m.begin(), m.begin() + 7), (Bytes{0xFE, 0x80, 24, 255, 32, 0, 0}));
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(m[7], 0x80);
    auto packet = packetMessage32(m);
    ASSERT_TRUE(packet.ok());
    EXPECT_EQ(packet->size(), 8u);
}

TEST(ImageMessage, CellsOutsideTheSignAreNotEncoded) {
    auto cells = grid();
    cells->at(60, 3) = 1;   // right of a 48-column sign
    cells->at(5, 40) = 1;   // below a 32-row sign
    cells->at(300, 3) = 1;  // beyond the grid's 256 columns
    EXPECT_FALSE(anyImageCell(*cells, 48, 32));
    EXPECT_TRUE(anyImageCell(*cells, 64, 32));
    EXPECT_EQ(EncodeImageMessage(*cells, 48, 32, 5), (Bytes{0xFE, 0x80, 0, 0, 0, 1, 5}));
    // A sign wider than the grid is held to its 256 columns.
    const Bytes wide = EncodeImageMessage(*cells, 400, 32, 0);
    EXPECT_EQ(wide[3], 60);
    EXPECT_EQ(wide[5], 61);
}

TEST(ImageMessage, AnEmptyPictureIsAMessageOfNoBand) {
    const Bytes m = EncodeImageMessage(*grid(), 48, 32, 0);
    EXPECT_EQ(m, (Bytes{0xFE, 0x80, 0, 0, 0, 1, 0}));
    auto packet = packetMessage32(m);
    ASSERT_TRUE(packet.ok());
    EXPECT_EQ(*packet, m);
}

namespace {

void showSource(SignPlayer32& p) {
    p.CopyPlanes(12);
    p.ShowStep();
}

struct ImagePlayer {
    Random random{7};
    FixedClock clock;
    SignPlayer32 player{random, clock};
    std::vector<SignEffectRow32> table;
    std::vector<int> codes;
    ImagePlayer(int width, int height) {
        player.setSign(width, height);
        for (int code = 1; code <= 90; ++code) table.push_back({static_cast<uint8_t>(code), 0, showSource});
        player.effectTable = table;
    }
    void play(const Bytes& packet, LoggingSink& sink) {
        sink.onShow = [this] { codes.push_back(player.EffectCode); };
        player.loadProgram(packet);
        player.StopPlay = 0;
        player.GenerateFrames = 0;
        player.RunSignProgram(sink);
    }
};

const WorkArea kWhole{0, 0, 32, 48};

}  // namespace

TEST(PlayImageMessage, ShowsTheCellsThroughItsEffects) {
    auto cells = grid();
    cells->at(3, 5) = 1;
    cells->at(40, 20) = 2;
    cells->at(47, 31) = 3;
    const Bytes msg = EncodeImageMessage(*cells, 48, 32, 5);
    ImagePlayer ip(48, 32);
    LoggingSink sink;
    ip.play(program(msg, {slot(41, kWhole)}, 48, 32), sink);
    ASSERT_EQ(sink.pictures.size(), 1u);
    const auto& rows = sink.pictures[0];
    EXPECT_EQ(rows[5][3], '1');
    EXPECT_EQ(rows[20][40], '2');
    EXPECT_EQ(rows[31][47], '3');
    int lit = 0;
    for (const auto& r : rows) lit += static_cast<int>(48 - std::count(r.begin(), r.end(), '.'));
    EXPECT_EQ(lit, 3);
    // The whole message was read: the player went on to its end.
    EXPECT_EQ(ip.player.PlayDone, 1);
}

TEST(PlayImageMessage, RepeatTimesEverySlotEachFollowedByItsPauses) {
    auto cells = grid();
    cells->at(0, 0) = 1;
    ImagePlayer ip(48, 32);
    LoggingSink sink;
    ip.play(
        program(EncodeImageMessage(*cells, 48, 32, 0), {slot(41, kWhole), slot(42, kWhole)}, 48, 32, 2, 3),
        sink);
    EXPECT_EQ(ip.codes, (std::vector<int>{41, 42, 41, 42}));
    // Four effects, each followed by three pauses of 800 + 1 ms.
    EXPECT_EQ(std::count(sink.delays.begin(), sink.delays.end(), 801), 12);
}

TEST(PlayImageMessage, CodesOutsideItsSetShowNothing) {
    auto cells = grid();
    cells->at(0, 0) = 1;
    ImagePlayer ip(48, 32);
    LoggingSink sink;
    ip.play(program(EncodeImageMessage(*cells, 48, 32, 0),
                    {slot(24, kWhole), slot(68, kWhole), slot(71, kWhole), slot(40, kWhole)}, 48, 32),
            sink);
    EXPECT_EQ(ip.codes, (std::vector<int>{40}));
}

TEST(PlayImageMessage, AnEmptyPicturePlaysBlank) {
    ImagePlayer ip(48, 32);
    LoggingSink sink;
    ip.play(program(EncodeImageMessage(*grid(), 48, 32, 5), {slot(41, kWhole)}, 48, 32), sink);
    ASSERT_EQ(sink.pictures.size(), 1u);
    for (const auto& r : sink.pictures[0]) EXPECT_EQ(r, std::string(48, '.'));
}

TEST(PlayImageMessage, AStopBlanksTheSignAndEndsTheRound) {
    auto cells = grid();
    cells->at(0, 0) = 1;
    ImagePlayer ip(48, 32);
    LoggingSink sink;
    sink.stopAfterShows = 1;
    ip.play(program(EncodeImageMessage(*cells, 48, 32, 0), {slot(41, kWhole), slot(42, kWhole)}, 48, 32, 3),
            sink);
    EXPECT_EQ(ip.codes.front(), 41);
    EXPECT_EQ(std::count(ip.codes.begin(), ip.codes.end(), 42), 0);
    ASSERT_GE(sink.pictures.size(), 2u);
    for (const auto& r : sink.pictures.back()) EXPECT_EQ(r, std::string(48, '.'));
    EXPECT_EQ(ip.player.StopPlay, 1);
}

TEST(PlayImageMessage, TheSignsOwnTableHoldsThePicture) {
    // The real table: the picture reaches the screen through Hold.
    auto cells = grid();
    cells->at(10, 10) = 1;
    Random random{7};
    FixedClock clock;
    SignPlayer32 player{random, clock};
    player.setSign(48, 32);
    LoggingSink sink;
    player.loadProgram(program(EncodeImageMessage(*cells, 48, 32, 0), {slot(41, kWhole)}, 48, 32));
    player.RunSignProgram(sink);
    ASSERT_FALSE(sink.pictures.empty());
    EXPECT_EQ(sink.pictures.back()[10][10], '1');
}

TEST(PictureToCells, BlocksAndTheirMajority) {
    // 100 x 64 into 48 x 32: 2 x 2 blocks; column 47 reads pixels 94 and 95.
    Picture p(100, 64, 0);
    p.at(0, 0) = 0x0000FF;
    p.at(1, 1) = 0x0000FF;  // two of four bright: a tie lights the cell
    p.at(2, 0) = 0x0000FF;  // one of four: dark
    p.at(94, 0) = p.at(95, 1) = 0x0000FF;
    p.at(96, 0) = p.at(97, 0) = p.at(96, 1) = p.at(97, 1) = 0x0000FF;  // never read
    p.at(4, 0) = p.at(5, 0) = 0x00FF80;                                // red 0x80 is not above 128
    auto cells = grid();
    cells->at(60, 0) = 3;  // outside the sign: untouched
    PictureToCells(p, 48, 32, *cells);
    EXPECT_EQ(cells->at(0, 0), 1u);
    EXPECT_EQ(cells->at(1, 0), 0u);
    EXPECT_EQ(cells->at(2, 0), 0u);
    EXPECT_EQ(cells->at(47, 0), 1u);
    EXPECT_EQ(cells->at(60, 0), 3u);
}

TEST(PictureToCells, BlocksLargerThanTheSampleBudgetAreSampled) {
    // 48 x 32 cells from 4800 x 3200 pixels: blocks of 100 x 100. The left 60 columns of each
    // block are bright, so most samples are.
    Picture p(4800, 3200, 0);
    for (int y = 0; y < 3200; ++y)
        for (int x = 0; x < 4800; ++x)
            if (x % 100 < 60) p.at(x, y) = 0x0000FF;
    auto cells = grid();
    PictureToCells(p, 48, 32, *cells);
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 32; ++y) ASSERT_EQ(cells->at(x, y), 1u) << x << "," << y;
    // And a block two-thirds dark goes dark.
    for (int y = 0; y < 3200; ++y)
        for (int x = 0; x < 4800; ++x) p.at(x, y) = x % 100 < 33 ? 0x0000FF : 0;
    PictureToCells(p, 48, 32, *cells);
    EXPECT_EQ(cells->at(17, 9), 0u);
}

TEST(PictureToCells, CellsOutsideASmallPictureKeepTheirValues) {
    Picture p(10, 4, 0x0000FF);
    p.at(0, 0) = 0;
    auto cells = grid();
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 32; ++y) cells->at(x, y) = 2;
    PictureToCells(p, 48, 32, *cells);
    EXPECT_EQ(cells->at(9, 3), 1u);
    EXPECT_EQ(cells->at(0, 0), 0u);
    EXPECT_EQ(cells->at(10, 0), 2u);
    EXPECT_EQ(cells->at(0, 4), 2u);
    EXPECT_EQ(cells->at(47, 31), 2u);
    // An empty picture changes nothing.
    PictureToCells(Picture(), 48, 32, *cells);
    EXPECT_EQ(cells->at(0, 0), 0u);
    EXPECT_EQ(cells->at(9, 3), 1u);
    EXPECT_EQ(cells->at(10, 0), 2u);
}
