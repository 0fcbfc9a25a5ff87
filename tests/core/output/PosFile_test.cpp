/*
 * Tests the layout file, which stores the pixel position table as ten bytes per record, row by
 * row. encodePosFile and decodePosFile work on byte buffers, and savePosFile and loadPosFile add
 * the disk. A file is accepted only if its size matches the table's record count and every record
 * lies within the design view's limits. A refused file leaves the table as it was.
 */
#include "core/output/PosFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/support/RecordingDiskSync.h"

namespace glow {
namespace {

// Builds a placed record; the arguments follow the record's fields after the placed flag.
PixelPlace place(uint8_t shape, uint16_t hw, uint8_t hh, int32_t top, int32_t left) {
    return PixelPlace{1, shape, hw, hh, top, left};
}

TEST(PosFile, RecordBytesAreByteExact) {
    PixelPositions p;
    p.resize(1, 1);
    p.at(0, 0) = place(1, 5, 5, 300, 1000);
    // The record holds the placed flag, shape, half width, half height with a zero byte after it,
    // then top and left, all little-endian: 300 is 0x012C and 1000 is 0x03E8.
    EXPECT_EQ(encodePosFile(p),
              (std::vector<uint8_t>{0x01, 0x01, 0x05, 0x00, 0x05, 0x00, 0x2C, 0x01, 0xE8, 0x03}));
}

TEST(PosFile, RecordsGoRowByRow) {
    PixelPositions p;
    p.resize(2, 2);
    // The half width tells the records apart: 10 * x + y + 1.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) p.at(x, y) = place(0, static_cast<uint16_t>(10 * x + y + 1), 3, 0, 0);
    const std::vector<uint8_t> bytes = encodePosFile(p);
    ASSERT_EQ(bytes.size(), 40u);
    const uint8_t order[] = {1, 11, 2, 12};  // (0,0), (1,0), (0,1), (1,1)
    // Byte 2 of each record is the low byte of its half width, which identifies the cell.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(bytes[r * 10 + 2], order[r]) << "record " << r;
}

TEST(PosFile, RoundTripKeepsEveryRecord) {
    PixelPositions p;
    p.resize(3, 2);
    p.at(0, 0) = place(1, 100, 100, 300, 1000);
    p.at(2, 1) = place(0, 3, 3, kMaxDesignPicture, kMaxDesignPicture);  // on the far edge
    p.at(1, 0).shape = 1;                                               // unplaced, shape kept
    const std::vector<uint8_t> bytes = encodePosFile(p);

    PixelPositions q;
    q.resize(3, 2);
    q.at(1, 1) = place(0, 9, 9, 9, 9);  // overwritten by the file's empty record
    // Decoding overwrites every record, including one that held data but is empty in the file.
    ASSERT_TRUE(decodePosFile(bytes, q).ok());
    EXPECT_EQ(q.at(0, 0), p.at(0, 0));
    EXPECT_EQ(q.at(2, 1), p.at(2, 1));
    EXPECT_EQ(q.at(1, 0).shape, 1);
    EXPECT_EQ(q.at(1, 1), PixelPlace{});
}

// A record the design view cannot make is refused, and the layout stays whole.
TEST(PosFile, RecordsBeyondTheDesignViewAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> record;
        bool ok;
    };
    // Half sizes 100 with both positions 0x2000 still pass, but 0x2001 fails. So do half sizes
    // outside 3 to 100 on a placed record and any shape other than 0 or 1. An unplaced record must
    // also have its position in range.
    const Case cases[] = {
        {"largest marker on the far corner", {1, 1, 100, 0, 100, 0, 0x00, 0x20, 0x00, 0x20}, true},
        {"smallest marker", {1, 0, 3, 0, 3, 0, 0, 0, 0, 0}, true},
        {"empty record", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"deleted record keeps its shape", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"shape 2", {1, 2, 5, 0, 5, 0, 0, 0, 0, 0}, false},
        {"half width 101", {1, 0, 101, 0, 5, 0, 0, 0, 0, 0}, false},
        {"half width 65535", {1, 0, 0xFF, 0xFF, 5, 0, 0, 0, 0, 0}, false},
        {"half height 101", {1, 0, 5, 0, 101, 0, 0, 0, 0, 0}, false},
        {"placed half width 2", {1, 0, 2, 0, 5, 0, 0, 0, 0, 0}, false},
        {"placed half height 0", {1, 0, 5, 0, 0, 0, 0, 0, 0, 0}, false},
        {"top past the largest picture", {1, 0, 5, 0, 5, 0, 0x01, 0x20, 0, 0}, false},
        {"left 65535", {1, 0, 5, 0, 5, 0, 0, 0, 0xFF, 0xFF}, false},
        {"unplaced record far out", {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0}, false},
    };
    for (const Case& c : cases) {
        PixelPositions p;
        p.resize(2, 1);
        p.at(0, 0) = place(0, 7, 7, 70, 80);
        const PixelPlace before = p.at(0, 0);
        std::vector<uint8_t> bytes = {1, 0, 5, 0, 5, 0, 10, 0, 20, 0};  // a good first record
        bytes.insert(bytes.end(), c.record.begin(), c.record.end());
        const Status s = decodePosFile(bytes, p);
        EXPECT_EQ(s.ok(), c.ok) << c.name;
        if (c.ok) continue;
        EXPECT_EQ(s.error().code, ErrorCode::BadFile) << c.name;
        // The error names the second record as pixel (2, 1), counting from 1. The good first
        // record was not applied either, so every record is checked before any is written.
        EXPECT_NE(s.error().message.find("pixel (2, 1)"), std::string::npos) << s.error().message;
        EXPECT_EQ(p.at(0, 0), before) << c.name;
    }
}

TEST(PosFile, ReaderTakesAnyNonZeroPlacedByteAndIgnoresByteFive) {
    // Any non-zero first byte counts as placed, and the byte after the half height is skipped.
    std::vector<uint8_t> bytes = {7, 0, 4, 0, 6, 0xAA, 1, 0, 2, 0};
    PixelPositions p;
    p.resize(1, 1);
    ASSERT_TRUE(decodePosFile(bytes, p).ok());
    EXPECT_EQ(p.at(0, 0), place(0, 4, 6, 1, 2));
}

TEST(PosFile, FilesOfAnotherSizeAreRefusedAndChangeNothing) {
    PixelPositions p;
    p.resize(2, 2);
    p.at(1, 1) = place(1, 5, 5, 20, 30);
    const PixelPlace before = p.at(1, 1);
    // A 2 x 2 table needs exactly 40 bytes; empty, shorter and longer files all fail with BadFile.
    for (size_t size : {0u, 10u, 39u, 41u, 50u}) {
        const std::vector<uint8_t> bytes(size, 1);
        const Status s = decodePosFile(bytes, p);
        EXPECT_FALSE(s.ok()) << size;
        EXPECT_EQ(s.error().code, ErrorCode::BadFile);
        EXPECT_EQ(p.at(1, 1), before);
    }
}

class PosFileOnDisk : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove(path); }
    testing::RecordingDiskSync sync;
    // The random seed and test name keep paths of separate runs and tests apart.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("glowedit_pos_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".Pos"))
                           .string();
};

TEST_F(PosFileOnDisk, SaveTruncatesAndLoadReadsBack) {
    {
        std::ofstream junk(path, std::ios::binary);
        junk << std::string(500, 'x');
    }
    PixelPositions p;
    p.resize(2, 3);
    p.at(1, 2) = place(1, 8, 9, 123, 456);
    ASSERT_TRUE(savePosFile(path, p, sync).ok());
    // The 500 junk bytes are gone: 2 x 3 records take 60 bytes, so the save truncates.
    EXPECT_EQ(std::filesystem::file_size(path), 60u);

    PixelPositions q;
    q.resize(2, 3);
    ASSERT_TRUE(loadPosFile(path, q).ok());
    EXPECT_EQ(q.at(1, 2), p.at(1, 2));

    PixelPositions other;  // a sign of another size refuses the file
    other.resize(3, 2);
    EXPECT_TRUE(loadPosFile(path, other).ok());  // 3 x 2 has the same record count
    other.resize(3, 3);
    // A 3 x 3 table needs 90 bytes, so the 60-byte file is refused.
    EXPECT_FALSE(loadPosFile(path, other).ok());
}

// The old layout survives a save that cannot finish: the disk is full after 4 KB.
TEST_F(PosFileOnDisk, AFullDiskKeepsTheOldLayout) {
    PixelPositions small;
    small.resize(2, 3);
    small.at(1, 2) = place(1, 8, 9, 123, 456);
    ASSERT_TRUE(savePosFile(path, small, sync).ok());
    PixelPositions large;
    large.resize(30, 30);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so the oversized write fails with an error instead of ending the process.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // 900 records need 9000 bytes, past the 4096-byte limit.
    const Status s = savePosFile(path, large, sync);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(s.ok());
    PixelPositions back;
    back.resize(2, 3);
    // The old 60-byte file still loads with the small layout, so the failed save did not replace
    // it.
    ASSERT_TRUE(loadPosFile(path, back).ok());
    EXPECT_EQ(back.at(1, 2), small.at(1, 2));
}

TEST_F(PosFileOnDisk, MissingFileAndUnwritablePathAreErrors) {
    PixelPositions p;
    p.resize(1, 1);
    // A load from a missing file and a save into a folder that does not exist both report IoError.
    EXPECT_EQ(loadPosFile(path, p).error().code, ErrorCode::IoError);
    EXPECT_EQ(savePosFile("/nonexistent-dir/x.Pos", p, sync).error().code, ErrorCode::IoError);
}

}  // namespace
}  // namespace glow
