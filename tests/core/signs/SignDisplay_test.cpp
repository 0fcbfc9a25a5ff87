// The emulated LEDs: how each player's shown planes are drawn into its bitmap, and how the
// recorder turns them into frames of the document, byte for byte, in every colour type.
#include "core/signs/SignDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/signs/SignPlayerFixture.h"

using namespace glow;
using glow::testing::ledRows;

namespace {

// Each colour has three distinct bytes, so a swapped plane or channel shows: the frame checks read
// plane p as byte p of the colour, and the bitmap checks take red as the low byte (0x11 red, 0x22
// green, 0x33 blue for the first colour).
const SignColours kColours{0x332211, 0x665544, 0x998877};

// BGR bytes of the bitmap pixel (x, y).
std::array<uint8_t, 3> pixel(const std::vector<uint8_t>& bgr, int bytesPerLine, int x, int y) {
    // Row y starts y × bytesPerLine bytes in, which may be more than three bytes per pixel when
    // lines are padded; each pixel then takes three bytes.
    const size_t at = static_cast<size_t>(y) * bytesPerLine + 3 * static_cast<size_t>(x);
    return {bgr[at], bgr[at + 1], bgr[at + 2]};
}

// Bitmap pixels are stored blue first, so the expected triple is built in that order.
std::array<uint8_t, 3> bgrOf(Color c) { return {blueOf(c), greenOf(c), redOf(c)}; }

}  // namespace

// In words16 each word is one column and bit y is row y; plane a gives LED value 1, plane b gives
// 2, and both give 3. Here word 0 has bit 0 set in both planes, so the top row ends in "3". Word
// 2's bit 15, set in plane a alone, puts a 1 at the bottom left.
TEST(SignDisplay, SixteenRowsReadFromTheRightEdge) {
    // Shown column 0 is the rightmost LED.
    const std::array<uint16_t, 3> a = {0x0001, 0x0000, 0x8000};
    const std::array<uint16_t, 3> b = {0x0001, 0x0002, 0x0000};
    const SignDisplay d = SignDisplay::words16(a.data(), b.data(), 3);
    EXPECT_EQ(d.width(), 3);
    EXPECT_EQ(d.height(), 16);
    // The 16-row display doubles each LED in the bitmap, so 3 columns by 16 rows become 6 by 32
    // pixels.
    EXPECT_EQ(d.bitmapWidth(), 6);
    EXPECT_EQ(d.bitmapHeight(), 32);
    const auto rows = ledRows(d);
    EXPECT_EQ(rows[0], "..3");
    EXPECT_EQ(rows[1], ".2.");
    EXPECT_EQ(rows[15], "1..");
    // Column 3 is past the width of three, and led answers 0 there, the same as a dark LED.
    EXPECT_EQ(d.led(3, 0), 0u);  // outside
}

TEST(SignDisplay, SixteenRowBitmapHasTwoByTwoPixelsPerLed) {
    const std::array<uint16_t, 2> a = {0x0001, 0x0004};  // right LED row 0, left LED row 2
    const std::array<uint16_t, 2> b = {0x0001, 0x0000};
    const SignDisplay d = SignDisplay::words16(a.data(), b.data(), 2);
    // Each line has 3 × 4 pixel bytes plus 4 padding bytes, 16 in all, so the drawing must step by
    // the given line length and not by the pixel width.
    const int bpl = 3 * d.bitmapWidth() + 4;  // padded lines
    // Filling with 0xEE first shows which bytes get written: dark LEDs must come out 0 and the
    // padding must keep 0xEE.
    std::vector<uint8_t> bgr(static_cast<size_t>(bpl) * d.bitmapHeight(), 0xEE);
    DrawSignDisplay(d, kColours, bgr.data(), static_cast<size_t>(bpl));
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            // Word 0 is lit in both planes, so Color3; as the right LED it covers bitmap columns 2
            // and 3 of rows 0 and 1.
            EXPECT_EQ(pixel(bgr, bpl, 2 + dx, dy), bgrOf(kColours.color3));         // right LED, row 0
            // Word 1 bit 2 of plane a is the left LED of row 2, drawn in bitmap rows 4 and 5 as
            // Color1.
            EXPECT_EQ(pixel(bgr, bpl, dx, 4 + dy), bgrOf(kColours.color1));         // left LED, row 2
            EXPECT_EQ(pixel(bgr, bpl, dx, dy), (std::array<uint8_t, 3>{0, 0, 0}));  // dark
        }
    EXPECT_EQ(pixel(bgr, bpl, 3, 31), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(bgr[3 * 4], 0xEE);  // the padding stays
}

// A BandPlane holds one byte per band and column, with bit r of band n being row 8n + r. Unlike
// words16, column 0 is the left edge, and each LED is one pixel.
TEST(SignDisplay, BandPlanesOnePixelPerLed) {
    // Two bands, three columns.
    BandPlane a(2, 3), b(2, 3);
    a.at(0, 0) = 0x01;
    // Band 1 bit 7 is row 15; because it is set in both planes, column 2 reads 3 there.
    a.at(1, 2) = 0x80;
    b.at(0, 1) = 0x02;
    b.at(1, 2) = 0x80;
    const SignDisplay d = SignDisplay::bands(a, b);
    EXPECT_EQ(d.height(), 16);
    EXPECT_EQ(d.bitmapWidth(), 3);
    EXPECT_EQ(d.bitmapHeight(), 16);
    const auto rows = ledRows(d);
    EXPECT_EQ(rows[0], "1..");
    EXPECT_EQ(rows[1], ".2.");
    EXPECT_EQ(rows[15], "..3");
    // Nine bytes per line for three pixels, so these lines have no padding.
    std::vector<uint8_t> bgr(9 * 16);
    DrawSignDisplay(d, kColours, bgr.data(), 9);
    EXPECT_EQ(pixel(bgr, 9, 0, 0), bgrOf(kColours.color1));
    EXPECT_EQ(pixel(bgr, 9, 1, 1), bgrOf(kColours.color2));
    EXPECT_EQ(pixel(bgr, 9, 2, 15), bgrOf(kColours.color3));
    EXPECT_EQ(pixel(bgr, 9, 2, 14), (std::array<uint8_t, 3>{0, 0, 0}));
}

// ---- recording

namespace {

// A 48 x 16 sign with a few known LEDs, as the 16 player shows it.
struct KnownLeds16 {
    static constexpr int kWidth = 48;
    std::array<uint16_t, kWidth> a{}, b{};
    KnownLeds16() {
        // x counts from the left but words16 column 0 is the rightmost LED, hence kWidth - 1 - x.
        // Bit 0 of leds lights plane a and bit 1 lights plane b, so 3 gives Color3.
        auto set = [&](int x, int y, unsigned leds) {
            const int column = kWidth - 1 - x;
            if (leds & 1) a[column] |= static_cast<uint16_t>(1u << y);
            if (leds & 2) b[column] |= static_cast<uint16_t>(1u << y);
        };
        set(0, 0, 1);
        set(5, 7, 2);
        set(10, 8, 3);
        set(47, 15, 3);
        set(20, 3, 1);
    }
    SignDisplay display() const { return SignDisplay::words16(a.data(), b.data(), kWidth); }
};

}  // namespace

class RecordEveryColorType : public ::testing::TestWithParam<int> {};

TEST_P(RecordEveryColorType, FrameCellsPlanesAndHeader) {
    const int colorType = GetParam();
    Document doc(4 << 20);
    doc.createBlank({48, 16, static_cast<uint16_t>(colorType)});
    const Geometry g = doc.geometry();
    // Colour types 0 to 5 give 1, 2, 3, 1, 2, 3 planes.
    const int planes = colorType % 3 + 1;
    ASSERT_EQ(g.planes(), planes);
    // What lies where the frame goes and after it must be left as it is: the prefix bytes and
    // everything past the frame's planes.
    const uint64_t frameStart = g.frameOffset(1);
    // Frame 1 comes after the blank frame 0 that createBlank leaves, which is why the count goes
    // from 1 to 2.
    doc.frameStore()[frameStart] = 0xA1;
    doc.frameStore()[frameStart + 1] = 0xA2;
    doc.frameStore()[frameStart + g.frameSize()] = 0xA3;

    KnownLeds16 leds;
    SignFrameRecorder recorder(doc, kColours);
    ASSERT_TRUE(recorder.RecordSignFrame(leds.display()).ok());
    recorder.finish();

    EXPECT_EQ(doc.frameCount(), 2);
    EXPECT_EQ(doc.frameStore().headerCount(), 2u);
    // A 20-byte header, then each of the two frames takes planes × 48 × 16 cell bytes plus 2
    // prefix bytes. With 3 planes that is 20 + 2 × 2306 = 4632.
    EXPECT_EQ(doc.frameStore().usedLength(), 20u + 2u * (static_cast<uint32_t>(planes) * 48 * 16 + 2));
    EXPECT_TRUE(doc.modified);
    // After finish, the document's current frame is the recorded one, index 1.
    EXPECT_EQ(doc.currentFrame(), 1);
    EXPECT_EQ(doc.frameStore()[frameStart], 0xA1);
    EXPECT_EQ(doc.frameStore()[frameStart + 1], 0xA2);
    EXPECT_EQ(doc.frameStore()[frameStart + g.frameSize()], 0xA3);

    const SignDisplay d = leds.display();
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 16; ++y) {
            // kColours.of turns an LED value into a colour; plane p of the cell must hold byte p
            // of it, whatever the plane count.
            const Color c = kColours.of(d.led(x, y));
            for (int p = 0; p < planes; ++p)
                ASSERT_EQ(doc.frameStore()[g.cellOffset(1, p, x, y)], static_cast<uint8_t>(c >> (8 * p)))
                    << "x " << x << " y " << y << " plane " << p;
        }
    // Spot checks of the offsets themselves: LED (10, 8) is Color3 = 0x998877.
    EXPECT_EQ(doc.frameStore()[frameStart + 2 + 10 * 16 + 8], 0x77);
    // Cells lie column by column (x × 16 + y) after the 2 prefix bytes, and each plane is a whole
    // 48 × 16 block. So LED (10, 8) is byte 170 of plane 0 and 768 bytes further on in plane 1.
    if (planes >= 2) EXPECT_EQ(doc.frameStore()[frameStart + 2 + 48 * 16 + 10 * 16 + 8], 0x88);
    if (planes == 3) EXPECT_EQ(doc.frameStore()[frameStart + 2 + 2 * 48 * 16 + 10 * 16 + 8], 0x99);
}

// Types 0 to 5 cover each plane count twice.
INSTANTIATE_TEST_SUITE_P(ColorTypes, RecordEveryColorType, ::testing::Range(0, 6));

TEST(SignFrameRecorder, BandPlanesOfATallerSign) {
    Document doc(4 << 20);
    // Colour type 5 gives three planes, and 40 rows are five bands of eight.
    doc.createBlank({16, 40, 5});
    // Five bands of 16 columns; LEDs at the last row of each band and in the last band.
    BandPlane a(5, 16), b(5, 16);
    // Band n bit 7 is row 8n + 7, at column n: (0, 7), (1, 15) and so on up to (4, 39).
    for (int band = 0; band < 5; ++band) a.at(band, band) = 0x80;
    // Band 4 bit 0 is row 32, in plane b only, so it is Color2 at column 15.
    b.at(4, 15) = 0x01;
    const SignDisplay d = SignDisplay::bands(a, b);
    SignFrameRecorder recorder(doc, kColours);
    ASSERT_TRUE(recorder.RecordSignFrame(d).ok());
    const Geometry g = doc.geometry();
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 40; ++y) {
            const bool lit = (y % 8 == 7 && x == y / 8);
            const bool lowerRight = (x == 15 && y == 32);
            const Color c = lit ? kColours.color1 : lowerRight ? kColours.color2 : 0;
            // Plane 0 carries the red byte and plane 2 the blue byte.
            ASSERT_EQ(doc.frameStore()[g.cellOffset(1, 0, x, y)], redOf(c)) << x << "," << y;
            ASSERT_EQ(doc.frameStore()[g.cellOffset(1, 2, x, y)], blueOf(c)) << x << "," << y;
        }
}

TEST(SignFrameRecorder, CellsBeyondTheDisplayAreBlack) {
    Document doc(1 << 20);
    // Type 3 has a single plane, so a frame is 8 × 16 + 2 = 130 bytes. The 200 bytes of 0x5A
    // therefore cover the whole frame space and more before anything is recorded.
    doc.createBlank({8, 16, 3});
    std::fill_n(doc.frameStore().data() + doc.geometry().frameOffset(1), 200, 0x5A);
    // A display four columns wide with every plane-a LED lit: value 1, Color1, red byte 0x11.
    const std::array<uint16_t, 4> a = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    const std::array<uint16_t, 4> b{};
    SignFrameRecorder recorder(doc, kColours);
    ASSERT_TRUE(recorder.RecordSignFrame(SignDisplay::words16(a.data(), b.data(), 4)).ok());
    // Columns 4 to 7 lie beyond the display and must be written as 0, not left at 0x5A.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(doc.frameStore()[doc.geometry().cellOffset(1, 0, x, 5)], x < 4 ? 0x11 : 0x00) << x;
}

TEST(SignFrameRecorder, StopsAtTheLastFrameThatFits) {
    // Room for exactly four frames of 1 x 48 x 16 + 2 bytes after the header.
    const uint64_t frame = 48 * 16 + 2;
    Document doc(20 + 4 * frame + frame / 2);
    doc.createBlank({48, 16, 3});
    KnownLeds16 leds;
    SignFrameRecorder recorder(doc, kColours);
    // The blank frame and these three recorded frames fill the four slots.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(recorder.RecordSignFrame(leds.display()).ok()) << k;
    // A copy of the whole store, used to prove that the refused frame writes no byte anywhere.
    const std::vector<uint8_t> before(doc.frameStore().data(),
                                      doc.frameStore().data() + doc.frameStore().capacity());
    const Status refused = recorder.RecordSignFrame(leds.display());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
    EXPECT_EQ(refused.error().message, kNoRoomMessage);
    // framesRecorded counts only this recorder's frames, not the blank one, so it reads 3 while
    // the document counts 4.
    EXPECT_EQ(recorder.framesRecorded(), 3u);
    EXPECT_EQ(doc.frameCount(), 4);
    EXPECT_EQ(doc.frameStore().headerCount(), 4u);
    EXPECT_EQ(doc.frameStore().usedLength(), 20 + 4 * frame);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), doc.frameStore().data()));
}

TEST(SignFrameRecorder, CountsPast65535InAllFourBytes) {
    Document doc(64 << 20);
    doc.createBlank({48, 16, 0});
    doc.setFrameCount(70000);
    KnownLeds16 leds;
    SignFrameRecorder recorder(doc, kColours);
    ASSERT_TRUE(recorder.RecordSignFrame(leds.display()).ok());
    EXPECT_EQ(doc.frameCount(), 70001);
    const ByteStore& s = doc.frameStore();
    // Bytes 1 to 4 of the store hold the frame count little-endian; 70001 is 0x00011171, beyond
    // what 16 bits can hold.
    EXPECT_EQ(s[1] | (s[2] << 8) | (s[3] << 16) | (s[4] << 24), 70001);
    // 64 MiB is room enough: 20 + 70001 × 770 = 53,900,790 bytes.
    EXPECT_EQ(s.usedLength(), 20u + 70001u * (48 * 16 + 2));
}

TEST(SignFrameRecorder, ADocumentReplacedMeanwhileTakesNoFrame) {
    Document doc(1 << 20);
    doc.createBlank({48, 16, 5});
    KnownLeds16 leds;
    SignFrameRecorder recorder(doc, kColours);
    ASSERT_TRUE(recorder.RecordSignFrame(leds.display()).ok());
    doc.createBlank({64, 16, 5});  // New behind the player
    // A frame meant for the replaced document is refused with Cancelled, and the new document
    // keeps only its blank frame.
    const Status refused = recorder.RecordSignFrame(leds.display());
    EXPECT_EQ(refused.error().code, ErrorCode::Cancelled);
    EXPECT_EQ(doc.frameCount(), 1);
    recorder.finish();
    EXPECT_EQ(doc.currentFrame(), 0);
}

namespace {

// Every cell of frame k as the display's LED gives it (black beyond the display).
void expectFrameShows(const Document& doc, uint32_t k, const SignDisplay& d, const std::string& what) {
    const Geometry g = doc.geometry();
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            // Beyond the display's width or height led gives 0, so those cells are expected to be
            // black.
            const Color c = kColours.of(d.led(x, y));
            for (int p = 0; p < g.planes(); ++p)
                ASSERT_EQ(doc.frameStore()[g.cellOffset(k, p, x, y)], static_cast<uint8_t>(c >> (8 * p)))
                    << what << ": frame " << k << " x " << x << " y " << y << " plane " << p;
        }
}

}  // namespace

// One recorder takes picture after picture: a step that changes a few columns, one that changes
// them back, one that changes nothing, and displays narrower or wider than the document.
TEST(SignFrameRecorder, EachFrameOfASequenceShowsItsOwnPicture) {
    Document doc(8 << 20);
    doc.createBlank({21, 16, 5});
    // Thirty words per plane cover the widest display of 30 columns; narrower displays use only
    // their first words.
    std::vector<uint16_t> a(30, 0), b(30, 0);
    Random random(7);
    SignFrameRecorder recorder(doc, kColours);
    std::vector<std::vector<uint16_t>> shownA, shownB;
    std::vector<int> widths;
    // Widths 13 and 30 are narrower and wider than the 21-column document, and each is used twice
    // in a row.
    const int displayWidths[] = {21, 21, 21, 21, 13, 13, 30, 30, 21, 21};
    for (int step = 0; step < 10; ++step) {
        // Step 2 restores picture 0 and step 3 repeats picture 2 unchanged. Every other step
        // changes three plane-a words and one plane-b word.
        if (step == 2) {
            a = shownA[0];  // back to the first picture
            b = shownB[0];
        } else if (step != 3) {
            for (int k = 0; k < 3; ++k)
                a[static_cast<size_t>(random.next(30))] ^= static_cast<uint16_t>(random.next(65536));
            b[static_cast<size_t>(random.next(30))] ^= static_cast<uint16_t>(random.next(65536));
        }
        ASSERT_TRUE(
            recorder.RecordSignFrame(SignDisplay::words16(a.data(), b.data(), displayWidths[step])).ok());
        // Copies are kept because a and b change in place. All frames are checked only after the
        // last one is recorded, so a frame spoiled by a later one also fails.
        shownA.push_back(a);
        shownB.push_back(b);
    }
    for (uint32_t k = 0; k < 10; ++k)
        expectFrameShows(doc, k + 1,
                         SignDisplay::words16(shownA[k].data(), shownB[k].data(), displayWidths[k]),
                         "16 rows");

    Document tall(8 << 20);
    // The planes have five bands (40 rows) but the document has only 36 rows, so the last four
    // rows of band 4 fall outside it.
    tall.createBlank({19, 36, 5});
    BandPlane pa(5, 19), pb(5, 19);
    SignFrameRecorder tallRecorder(tall, kColours);
    std::vector<std::pair<BandPlane, BandPlane>> pictures;
    for (int step = 0; step < 8; ++step) {
        // Step 6 makes 95 changes per plane, as many as its 5 × 19 bytes, though positions may
        // repeat.
        const int changes = step == 5 ? 0 : step == 6 ? 95 : 2;  // nothing, then everything
        for (int k = 0; k < changes; ++k) {
            pa.at(static_cast<int>(random.next(5)), static_cast<int>(random.next(19))) =
                static_cast<uint8_t>(random.next(256));
            pb.at(static_cast<int>(random.next(5)), static_cast<int>(random.next(19))) =
                static_cast<uint8_t>(random.next(256));
        }
        ASSERT_TRUE(tallRecorder.RecordSignFrame(SignDisplay::bands(pa, pb)).ok());
        pictures.emplace_back(pa, pb);
    }
    for (uint32_t k = 0; k < 8; ++k)
        expectFrameShows(tall, k + 1, SignDisplay::bands(pictures[k].first, pictures[k].second), "bands");

    // Band planes narrower and wider than the document, and fewer bands than it has.
    Document wide(8 << 20);
    wide.createBlank({19, 24, 5});
    SignFrameRecorder wideRecorder(wide, kColours);
    std::vector<std::pair<BandPlane, BandPlane>> sized;
    // Pairs of band count and width: 12 and 25 columns against the document's 19, then two bands
    // against its three (24 rows). Each shape appears twice.
    const std::array<std::pair<int, int>, 7> shapes = {
        {{3, 12}, {3, 12}, {3, 25}, {3, 25}, {2, 25}, {2, 19}, {2, 19}}};
    for (const auto& [bandCount, width] : shapes) {
        BandPlane sa(bandCount, width), sb(bandCount, width);
        for (int band = 0; band < bandCount; ++band)
            for (int x = 0; x < width; ++x) {
                sa.at(band, x) = static_cast<uint8_t>(random.next(256));
                sb.at(band, x) = static_cast<uint8_t>(random.next(256));
            }
        // For the second picture of a shape, plane a is the previous one with one bit flipped in
        // the middle of its last band, while plane b stays wholly new.
        if (!sized.empty() && sized.back().first.columns() == width &&
            sized.back().first.bands() == bandCount) {
            sa = sized.back().first;  // the same shape: one band row changed
            sa.at(bandCount - 1, width / 2) ^= 0x10;
        }
        ASSERT_TRUE(wideRecorder.RecordSignFrame(SignDisplay::bands(sa, sb)).ok());
        sized.emplace_back(sa, sb);
    }
    for (uint32_t k = 0; k < sized.size(); ++k)
        expectFrameShows(wide, k + 1, SignDisplay::bands(sized[k].first, sized[k].second), "sized bands");
}

// Steps that shift every column, change a few or nothing, one after another and in each
// colour depth: the frames stay right whichever way the recorder makes them, and so do columns
// whose pairs of words come back after others took their place.
TEST(SignFrameRecorder, ShiftingAndSparseStepsOfSixteenRows) {
    struct Case {
        const char* name;
        int frameWidth;
        int displayWidth;
        uint16_t colorType;
    };
    // Colour types 5, 3, 0 and 4 give 3, 1, 1 and 2 planes, and the display is wider than the
    // frame in one case and narrower in another.
    const Case cases[] = {{"as wide", 40, 40, 5},
                          {"display wider", 37, 46, 5},
                          {"display narrower", 45, 38, 3},
                          {"one plane", 40, 40, 0},
                          {"two planes", 41, 41, 4}};
    // Per step: how many columns change (-1 every column shifts by one towards the left edge,
    // -2 towards the right one).
    const int steps[] = {-1, 2, 1, 0, -1, -1, 3, -1, 0, 0, 40, 1, -2, -2, -2, 1, -2, -1, -2, 0, -2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc(8 << 20);
        doc.createBlank({static_cast<uint16_t>(c.frameWidth), 16, c.colorType});
        Random random(11);
        const auto dw = static_cast<size_t>(c.displayWidth);
        std::vector<uint16_t> a(dw), b(dw);
        // Few distinct columns, as text has, and random ones.
        for (size_t k = 0; k < dw; ++k) {
            // Every third plane-a word is random and the rest alternate 0x0F0F and 0x1E1E, so many
            // columns repeat. Every fourth plane-b word is random and the rest are 0.
            a[k] = k % 3 == 0 ? static_cast<uint16_t>(random.next(65536))
                              : static_cast<uint16_t>(0x0F0F << (k % 2));
            b[k] = k % 4 == 0 ? static_cast<uint16_t>(random.next(65536)) : 0;
        }
        SignFrameRecorder recorder(doc, kColours);
        std::vector<std::pair<std::vector<uint16_t>, std::vector<uint16_t>>> shown;
        for (int changes : steps) {
            if (changes == -1) {
                // Rotating moves word 0 to the end and every other word down one index; the -2
                // branch takes the last word to the front instead.
                std::rotate(a.begin(), a.begin() + 1, a.end());
                std::rotate(b.begin(), b.begin() + 1, b.end());
            } else if (changes == -2) {
                std::rotate(a.rbegin(), a.rbegin() + 1, a.rend());
                std::rotate(b.rbegin(), b.rbegin() + 1, b.rend());
            }
            // Negative steps skip this loop, so a shift moves the columns without changing any of
            // them; a step of 40 touches about as many words as a display has columns.
            for (int k = 0; k < changes; ++k) {
                a[static_cast<size_t>(random.next(static_cast<uint32_t>(dw)))] ^=
                    static_cast<uint16_t>(random.next(65535) + 1);
                b[static_cast<size_t>(random.next(static_cast<uint32_t>(dw)))] =
                    static_cast<uint16_t>(random.next(65536));
            }
            ASSERT_TRUE(
                recorder.RecordSignFrame(SignDisplay::words16(a.data(), b.data(), c.displayWidth)).ok());
            shown.emplace_back(a, b);
        }
        for (uint32_t k = 0; k < shown.size(); ++k)
            expectFrameShows(
                doc, k + 1,
                SignDisplay::words16(shown[k].first.data(), shown[k].second.data(), c.displayWidth),
                "step " + std::to_string(k));
    }
}
