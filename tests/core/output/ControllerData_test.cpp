/*
 * Checks BuildControllerData, which turns a document's frames and a wiring model into a controller
 * image in the document's output store: a 20-byte header, then frame by frame the colour bytes of
 * each wired position. The Fixture makes a blank sign with marked prefix bytes and lets each test
 * set pixels and append cells to ports; hex() spells out expected bytes. The cases cover colour
 * orders, one, two, four and eight outputs, red-level images, fewer colour planes, cells off the
 * sign, and refusals that must leave the store untouched.
 */
#include "core/output/ControllerData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace glow {
namespace {

// One mebibyte; the too-large refusal below is sized against this limit.
constexpr uint64_t kSmallStore = 1 << 20;

// A document of `frames` frames whose prefix bytes hold 0xAA, so a leak of them shows.
struct Fixture {
    Document doc{kSmallStore};
    WiringModel wiring;

    Fixture(int w, int h, int colorType, uint32_t frames) {
        doc.createBlank(
            Geometry{static_cast<uint16_t>(w), static_cast<uint16_t>(h), static_cast<uint16_t>(colorType)});
        doc.setFrameCount(frames);
        for (uint32_t f = 0; f < frames; ++f) doc.frame(f)[0] = doc.frame(f)[1] = 0xAA;
        // The wiring is sized to the sign, and mainboard 2 with sub-board 0 gives the one-output
        // board whose header the worked example shows.
        wiring.resetForSize(w, h);
        wiring.choices.mainboard = 2;
        wiring.choices.subBoard = 0;
    }
    // Sets as many planes as the colour type has.
    void pixel(uint32_t f, int x, int y, Color c) {
        const uint8_t bytes[3] = {redOf(c), greenOf(c), blueOf(c)};
        for (int p = 0; p < doc.planes(); ++p)
            doc.frameStore()[doc.geometry().cellOffset(f, p, x, y)] = bytes[p];
    }
    void wire(int port, std::initializer_list<GridPoint> cells) {
        WiringPort& p = wiring.ports()[static_cast<size_t>(port)];
        // Cells are appended in chain order: position j of a port is the j-th code given.
        for (GridPoint c : cells) p.code[p.count++] = pixelCode(c.x, c.y);
    }
    std::vector<uint8_t> image() const {
        const ByteStore& s = doc.outputStore();
        // Only the used length is copied, so bytes left past it never enter a comparison.
        return std::vector<uint8_t>(s.data(), s.data() + s.usedLength());
    }
    std::vector<uint8_t> data() const {
        std::vector<uint8_t> all = image();
        // Skips the 20-byte header, leaving only the frame data.
        return std::vector<uint8_t>(all.begin() + 20, all.end());
    }
};

// Spaces only group digits for reading; each pair of hex digits becomes one byte, and a trailing
// odd digit is ignored.
std::vector<uint8_t> hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char ch : text)
        if (ch != ' ') digits += ch;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(ControllerImage, WorkedExampleByteForByte) {
    Fixture fx(3, 1, 5, 2);
    fx.pixel(0, 0, 0, makeColor(0x11, 0x22, 0x33));
    fx.pixel(0, 1, 0, makeColor(0x44, 0x55, 0x66));
    fx.pixel(0, 2, 0, makeColor(0x77, 0x88, 0x99));
    fx.pixel(1, 0, 0, makeColor(0x01, 0x02, 0x03));
    fx.pixel(1, 1, 0, makeColor(0x04, 0x05, 0x06));
    fx.pixel(1, 2, 0, makeColor(0x07, 0x08, 0x09));
    fx.wire(0, {{0, 0}, {1, 0}, {2, 0}});
    // An earlier, longer use of the store must not show through the header or the data.
    std::memset(fx.doc.outputStore().data(), 0xEE, 200);
    ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
    // As filled here: byte 0 is 0, bytes 1-4 hold the frame count 2 little-endian, bytes 5-8 the
    // total length 38 (20 + 2 frames x 3 positions x 3 bytes), bytes 10-11 the longest chain 3,
    // byte 12 a chip code, byte 13 colour type 5, byte 14 the output count 1, bytes 15-19 zero.
    // Frame 0's data comes before frame 1's.
    EXPECT_EQ(fx.image(), hex("00 02000000 26000000 09 0300 02 05 01 0000000000 "
                              "112233445566778899 010203040506070809"));
    // Byte 38 is the first past the used length and byte 10000 lies far beyond; both must read 0
    // after the build, though the first 200 bytes held 0xEE.
    EXPECT_EQ(fx.doc.outputStore()[38], 0);
    EXPECT_EQ(fx.doc.outputStore()[10000], 0);
}

TEST(ControllerImage, ColourOrders) {
    struct Case {
        int order;
        const char* bytes;
    };
    // Orders 0 to 5 send RGB, RBG, GRB, GBR, BRG and BGR; any other value, such as 6 or 127, falls
    // back to RGB.
    const Case cases[] = {{0, "112233"}, {1, "113322"}, {2, "221133"}, {3, "223311"},
                          {4, "331122"}, {5, "332211"}, {6, "112233"}, {127, "112233"}};
    for (const Case& c : cases) {
        Fixture fx(1, 1, 5, 1);
        fx.pixel(0, 0, 0, makeColor(0x11, 0x22, 0x33));
        fx.wire(0, {{0, 0}});
        fx.wiring.colorOrder(0, 0) = static_cast<uint8_t>(c.order);
        ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
        EXPECT_EQ(fx.data(), hex(c.bytes)) << "order " << c.order;
    }
}

TEST(ControllerImage, TwoOutputsInterleaveAndTheShorterChainRepeatsCellZero) {
    Fixture fx(3, 2, 5, 1);
    fx.wiring.setMainboard(4);  // KAV-5: two outputs
    fx.pixel(0, 0, 0, makeColor(0x01, 0x02, 0x03));
    fx.wiring.colorOrder(0, 0) = 4;  // cell (0,0) goes out as B, R, G
    fx.pixel(0, 1, 0, makeColor(0x11, 0x12, 0x13));
    fx.pixel(0, 2, 0, makeColor(0x21, 0x22, 0x23));
    fx.pixel(0, 0, 1, makeColor(0x31, 0x32, 0x33));
    fx.pixel(0, 1, 1, makeColor(0x41, 0x42, 0x43));
    fx.wire(0, {{1, 0}, {2, 0}, {0, 1}});
    fx.wire(1, {{1, 1}});
    ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
    // Byte 14 counts two outputs, and bytes 10-11 hold 3, the length of the longer chain.
    EXPECT_EQ(fx.doc.outputStore()[14], 2);
    EXPECT_EQ(fx.doc.outputStore()[10], 3);
    // With two outputs each colour byte alternates port 0, port 1, so (1,0) and (1,1) give 11 41
    // 12 42 13 43. Port 1 has one cell, so at positions 1 and 2 it repeats cell zero, (0,0), in
    // that cell's own B, R, G order: 03 01 02 interleaved with 21 22 23 and then with 31 32 33.
    EXPECT_EQ(fx.data(), hex("114112421343 210322012302 310332013302"));
}

TEST(ControllerImage, FourOutputsGroupTheBytesByColour) {
    Fixture fx(4, 1, 5, 1);
    fx.wiring.setMainboard(7);
    for (int k = 0; k < 4; ++k) {
        fx.pixel(0, k, 0,
                 makeColor(static_cast<uint8_t>(0x10 + k), static_cast<uint8_t>(0x20 + k),
                           static_cast<uint8_t>(0x30 + k)));
        fx.wire(k, {{k, 0}});
    }
    fx.wire(4, {{0, 0}, {1, 0}});  // port 5 is not on the board: not sent, does not lengthen M
    ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
    // For each position the four ports' red bytes come first, then their greens, then their blues,
    // one byte per port in port order.
    EXPECT_EQ(fx.data(), hex("10111213 20212223 30313233"));
    EXPECT_EQ(fx.doc.outputStore()[14], 4);
}

TEST(ControllerImage, TransposeBitsSingleBits) {
    // Output byte i gathers bit 7 - i of every input, input k going to bit k: 0x80 in input 0 sets
    // bit 0 of output 0, and 0x01 in input 7 sets bit 7 of output 7.
    EXPECT_EQ(TransposeBits({0xFF, 0, 0, 0, 0, 0, 0, 0}), (std::array<uint8_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(TransposeBits({0x80, 0, 0, 0, 0, 0, 0, 0x01}),
              (std::array<uint8_t, 8>{0x01, 0, 0, 0, 0, 0, 0, 0x80}));
}

// Built on one thread and on several (each a run of frames), against the rule bit by bit.
TEST(ControllerImage, EightOutputsMatchABitByBitReference) {
    // Thread counts 1, 3 and 0 are all checked against the same bit-by-bit reference.
    for (unsigned threads : {1u, 3u, 0u}) {
        SCOPED_TRACE(threads);
        // A fixed seed keeps the pixels, wiring and colour orders the same on every run.
        std::mt19937 rng(1234);
        const int w = 6, h = 5;
        const uint32_t frames = 7;
        Fixture fx(w, h, 5, frames);
        fx.wiring.setMainboard(9);
        for (uint32_t f = 0; f < frames; ++f)
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) fx.pixel(f, x, y, rng() & 0xFFFFFF);
        std::vector<uint32_t> cells(static_cast<size_t>(w * h));
        for (int i = 0; i < w * h; ++i) cells[static_cast<size_t>(i)] = pixelCode(i % w, i / w);
        // Shuffling before handing cells out gives each port distinct cells, zero to four of them,
        // in random order.
        std::shuffle(cells.begin(), cells.end(), rng);
        size_t next = 0;
        for (int k = 0; k < 8; ++k) {
            WiringPort& p = fx.wiring.ports()[static_cast<size_t>(k)];
            const uint32_t n = rng() % 5;
            for (uint32_t j = 0; j < n && next < cells.size(); ++j) {
                const uint32_t code = cells[next++];
                p.code[p.count++] = code;
                fx.wiring.colorOrder(codeX(code), codeY(code)) = static_cast<uint8_t>(rng() % 6);
            }
        }
        // A non-RGB order on cell (0,0) makes the repeated cell zero of short chains show in the
        // comparison.
        fx.wiring.colorOrder(0, 0) = 3;
        ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring, threads).ok());

        // The plane sent as each of the three colour bytes, indexed by colour order, matching the
        // ColourOrders case.
        static const int kPlane[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        uint32_t m = 0;
        // M is the longest chain over the eight ports; every port sends M positions, shorter
        // chains padding with cell zero.
        for (int k = 0; k < 8; ++k) m = std::max(m, fx.wiring.port(k).count);
        std::vector<uint8_t> expected;
        for (uint32_t f = 0; f < frames; ++f)
            for (uint32_t j = 0; j < m; ++j)
                for (int n = 0; n < 3; ++n) {
                    uint8_t a[8];
                    // One byte per port for this position and colour byte, taking cell zero where
                    // the port's chain has ended.
                    for (int k = 0; k < 8; ++k) {
                        const WiringPort& p = fx.wiring.port(k);
                        const uint32_t code = j < p.count ? p.code[j] : 0;
                        const int x = codeX(code), y = codeY(code);
                        a[k] = fx.doc.frameStore()[fx.doc.geometry().cellOffset(
                            f, kPlane[fx.wiring.colorOrder(x, y)][n], x, y)];
                    }
                    // Byte i holds bit 7 - i of every port, port k in bit k, so the most
                    // significant bits go first; eight bytes per colour make 24 per position.
                    for (int i = 0; i < 8; ++i) {
                        uint8_t t = 0;
                        for (int k = 0; k < 8; ++k) t |= static_cast<uint8_t>(((a[k] >> (7 - i)) & 1) << k);
                        expected.push_back(t);
                    }
                }
        EXPECT_EQ(fx.data(), expected);
        // The 20-byte header plus 24 bytes per position per frame.
        EXPECT_EQ(fx.doc.outputStore().usedLength(), 20 + frames * m * 24);
        EXPECT_EQ(fx.doc.outputStore()[14], 8);
    }
}

TEST(ControllerImage, RedLevelImages) {
    for (int row : {2, 4}) {
        Fixture fx(3, 1, 3, 2);
        fx.wiring.setMainboard(row);
        for (int x = 0; x < 3; ++x) {
            fx.pixel(0, x, 0, static_cast<Color>(0x10 + x));
            fx.pixel(1, x, 0, static_cast<Color>(0x20 + x));
        }
        fx.wiring.colorOrder(1, 0) = 5;  // no colour order in a level image
        fx.wire(0, {{1, 0}, {2, 0}});
        if (row == 4) fx.wire(1, {{0, 0}});
        ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
        const auto img = fx.image();
        // In a level image byte 13 is colour type 3, byte 14 reads 0 on both boards, and bytes
        // 10-11 hold the two positions of port 0.
        EXPECT_EQ(img[13], 3);
        EXPECT_EQ(img[14], 0);
        EXPECT_EQ(img[10], 2);
        // Each position is one byte: on one output the chain (1,0), (2,0) sends 11 12; on two
        // outputs port 1's cell (0,0), 10, is interleaved and then repeated as cell zero.
        if (row == 2)
            EXPECT_EQ(fx.data(), hex("1112 2122"));
        else
            EXPECT_EQ(fx.data(), hex("1110 1210 2120 2220"));
    }
}

TEST(ControllerImage, FewerPlanesReadAsTheirOwnAndMissingOnesSendZero) {
    struct Case {
        int colorType;
        const char* bytes;  // two frames of one pixel, so the frame stride shows too
    };
    // Every position still takes three bytes: type 0 keeps red only, types 1 and 4 red and green,
    // type 2 all three, and a plane the type lacks is sent as zero.
    const Case cases[] = {
        {0, "110000 440000"}, {1, "112200 445500"}, {2, "112233 445566"}, {4, "112200 445500"}};
    for (const Case& c : cases) {
        Fixture fx(2, 1, c.colorType, 2);
        fx.pixel(0, 1, 0, makeColor(0x11, 0x22, 0x33));
        fx.pixel(1, 1, 0, makeColor(0x44, 0x55, 0x66));
        fx.wire(0, {{1, 0}});
        ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
        EXPECT_EQ(fx.data(), hex(c.bytes)) << "colour type " << c.colorType;
    }
}

TEST(ControllerImage, CellsLeftFromALargerSignSendBlack) {
    Fixture fx(2, 2, 5, 1);
    fx.pixel(0, 1, 1, makeColor(0x11, 0x22, 0x33));
    // (5,0) and (0,7) lie outside the 2 x 2 sign, so their positions send three zero bytes while
    // keeping their place in the chain.
    fx.wire(0, {{1, 1}, {5, 0}, {0, 7}});
    ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
    EXPECT_EQ(fx.data(), hex("112233 000000 000000"));
}

TEST(ControllerImage, EmptyWiringAndUnknownChip) {
    Fixture fx(4, 4, 5, 3);
    fx.wiring.choices.subBoard = 6;  // past the six chips of row 2
    ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
    // With nothing wired the image is header only: length 20, chain length 0, byte 12 zero for the
    // unknown sub-board, and still one output.
    EXPECT_EQ(fx.image(), hex("00 03000000 14000000 09 0000 00 05 01 0000000000"));
    fx.wiring.choices.subBoard = 5;
    ASSERT_TRUE(BuildControllerData(fx.doc, fx.wiring).ok());
    EXPECT_EQ(fx.doc.outputStore()[12], 7);  // "LX1003"
}

TEST(ControllerImage, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        int colorType;
        int mainboard;
        uint32_t frames;
        uint32_t wired;  // positions of port 0, codes outside a 100 x 10 sign count too
    };
    // 1 MB stores: 347 frames x 1000 pixels x 3 bytes + 20 + 5120 fits, 349 frames do not.
    const Case cases[] = {
        {"no mainboard", 5, BoardChoices::kNone, 1, 10},
        {"red levels on four outputs", 3, 7, 1, 10},
        {"red levels on eight outputs", 3, 9, 1, 10},
        {"too large", 5, 2, 349, 1000},
    };
    // Each refusal must give a non-empty message and leave the 0x5A fill intact at both ends of
    // the first 20000 bytes. Colour type 3 builds on one and two outputs (RedLevelImages) but is
    // refused on four and eight.
    for (const Case& c : cases) {
        Fixture fx(100, 10, c.colorType, c.frames);
        fx.wiring.choices.mainboard = c.mainboard;
        WiringPort& p = fx.wiring.ports()[0];
        for (uint32_t j = 0; j < c.wired; ++j) p.code[p.count++] = j;
        std::memset(fx.doc.outputStore().data(), 0x5A, 20000);
        Status s = BuildControllerData(fx.doc, fx.wiring);
        EXPECT_FALSE(s.ok()) << c.name;
        EXPECT_FALSE(s.error().message.empty()) << c.name;
        EXPECT_EQ(fx.doc.outputStore()[0], 0x5A) << c.name;
        EXPECT_EQ(fx.doc.outputStore()[19999], 0x5A) << c.name;
    }
    // A 1 x 1 sign of 2^17 frames, 4096 positions on eight outputs: 3 x 2^32 data bytes, which
    // 32-bit arithmetic would take for 0.
    Fixture huge(1, 1, 5, 131072);
    huge.wiring.setMainboard(9);
    for (uint32_t j = 0; j < 4096; ++j) huge.wiring.ports()[0].code[j] = j;
    huge.wiring.ports()[0].count = 4096;
    std::memset(huge.doc.outputStore().data(), 0x5A, 100);
    EXPECT_FALSE(BuildControllerData(huge.doc, huge.wiring).ok());
    EXPECT_EQ(huge.doc.outputStore()[0], 0x5A);

    Fixture fits(100, 10, 5, 347);
    WiringPort& p = fits.wiring.ports()[0];
    for (uint32_t j = 0; j < 1000; ++j) p.code[p.count++] = j;
    EXPECT_TRUE(BuildControllerData(fits.doc, fits.wiring).ok());
    // The used length counts only header and data, 20 + 347 x 3000 = 1,041,020 bytes; the 5120 of
    // the size check is not part of it.
    EXPECT_EQ(fits.doc.outputStore().usedLength(), 20u + 347u * 3000u);
}

}  // namespace
}  // namespace glow
