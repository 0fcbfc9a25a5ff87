/*
 * Tests writing an upload image into a card folder as one zero-padded file per slot, with progress
 * sent to an OutputDelegate. writeCardFile returns a Status whose message says what stayed on the
 * card. The file also tests the helpers for slot names, padded sizes, memory-use lines, folder
 * text and the header's image length. Disk tests run in a fresh temporary folder each.
 */
#include "core/output/MemoryCardFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/support/RecordingDiskSync.h"

namespace glow {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> imageOf(size_t length) {
    std::vector<uint8_t> image(length);
    // A varying byte pattern, so a shifted or misplaced block fails the comparison.
    for (size_t i = 0; i < length; ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
    return image;
}

struct Gauge : OutputDelegate {
    std::vector<int> values;
    void progress(int percent) override { values.push_back(percent); }
};

class CardFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep folders of parallel runs and of different tests apart;
        // stale leftovers are removed before creating it.
        dir = fs::temp_directory_path() / ("glowedit-card-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        folder = withTrailingSeparator(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string folder;
    testing::RecordingDiskSync sync;
};

TEST(CardFile, NamesPerSlot) {
    // Slot 0 uses the bare name; every other slot appends its decimal number.
    EXPECT_EQ(cardFileName(0), "Vortel.bif");
    EXPECT_EQ(cardFileName(1), "Vortel1.bif");
    EXPECT_EQ(cardFileName(9), "Vortel9.bif");
    EXPECT_EQ(cardFileName(15), "Vortel15.bif");
}

TEST(CardFile, PaddedSizeAndStatusLines) {
    // Each size is the length rounded down to a multiple of 2048, plus 4096. So 2047 gives 4096
    // and 2048 gives 6144, and the largest 32-bit length stays exact in 64 bits.
    EXPECT_EQ(paddedImageSize(38), 4096u);
    EXPECT_EQ(paddedImageSize(2047), 4096u);
    EXPECT_EQ(paddedImageSize(2048), 6144u);
    EXPECT_EQ(paddedImageSize(0xFFFFFFFFull), 0x100000800ull);
    // 4096 bytes show as 4 KB and 0%, and the 50% line puts the whole card at twice 134,217,728
    // bytes.
    EXPECT_EQ(cardMemoryLine(4096), "0% memory used (4)KBytse");
    EXPECT_EQ(uploadMemoryLine(4096), "0% memory used (4096)Bytse");
    EXPECT_EQ(cardMemoryLine(134217728), "50% memory used (131072)KBytse");
}

TEST(CardFile, FolderTextGetsOneTrailingSeparator) {
    EXPECT_EQ(withTrailingSeparator(""), "");
    EXPECT_EQ(withTrailingSeparator("/media/card"), "/media/card/");
    EXPECT_EQ(withTrailingSeparator("/media/card/"), "/media/card/");
}

TEST(CardFile, ImageLengthFromHeader) {
    std::vector<uint8_t> image(38, 0);
    image[5] = 0x26;
    image[8] = 0x01;
    // The length is read little-endian from bytes 5 to 8; a buffer too short to hold byte 8 gives
    // 0.
    EXPECT_EQ(imageLength(image), 0x01000026u);
    EXPECT_EQ(imageLength(std::vector<uint8_t>(8, 0xFF)), 0u);
}

TEST_F(CardFolder, WritesPaddedImageUnderSlotName) {
    struct Row {
        size_t length;
        int slot;
        size_t fileSize;
    };
    for (const Row& r : {Row{38, 0, 4096}, Row{2047, 1, 4096}, Row{2048, 15, 6144}}) {
        const auto image = imageOf(r.length);
        Gauge gauge;
        ASSERT_TRUE(writeCardFile(folder, r.slot, image, gauge, sync).ok());
        const auto bytes = readFile(dir / cardFileName(r.slot));
        ASSERT_EQ(bytes.size(), r.fileSize);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin()));
        EXPECT_TRUE(std::all_of(bytes.begin() + r.length, bytes.end(), [](uint8_t b) { return b == 0; }));
        // Progress comes once at 0 and once per 512-byte block, so a 4096-byte file gives 9
        // values, the second being 51200 / 4095 = 12.
        ASSERT_EQ(gauge.values.size(), r.fileSize / 512 + 1);
        EXPECT_EQ(gauge.values[0], 0);
        EXPECT_EQ(gauge.values[1], static_cast<int>(512 * 100 / (r.fileSize - 1)));
        EXPECT_EQ(gauge.values.back(), 100);
    }
    // Only the slot files remain: no temporary files.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(CardFolder, OverwritesTheSlotFile) {
    OutputDelegate quiet;
    ASSERT_TRUE(writeCardFile(folder, 2, imageOf(5000), quiet, sync).ok());
    // The 5000-byte image made an 8192-byte file, so a 4096-byte result shows the slot file was
    // replaced, not overwritten in place.
    ASSERT_TRUE(writeCardFile(folder, 2, imageOf(38), quiet, sync).ok());
    EXPECT_EQ(fs::file_size(dir / "Vortel2.bif"), 4096u);
}

TEST_F(CardFolder, FullCardKeepsTheOldFile) {
    OutputDelegate quiet;
    const auto oldImage = imageOf(100);
    ASSERT_TRUE(writeCardFile(folder, 0, oldImage, quiet, sync).ok());
    const auto before = readFile(dir / "Vortel.bif");

    // The process may write no file larger than 8 KB: the card is full after 8 KB.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so a write past the limit fails with an error instead of ending the test
    // process.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The padded file needs 22528 bytes, past the 8192 limit; the limit and handler are restored
    // before any assertion can return early.
    const Status status = writeCardFile(folder, 0, imageOf(20000), quiet, sync);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("Cannot write " + folder + "Vortel.bif"), std::string::npos);
    EXPECT_NE(status.error().message.find("left as it was"), std::string::npos);
    // The old file is unchanged byte for byte and no partial file is left beside it.
    EXPECT_EQ(readFile(dir / "Vortel.bif"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(CardFolder, MissingFolderWritesNothing) {
    OutputDelegate quiet;
    const Status status = writeCardFile(folder + "no-such-card/", 0, imageOf(38), quiet, sync);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message,
              "Cannot write " + folder +
                  "no-such-card/Vortel.bif: No such file or directory.\nNo file was written.");
}

}  // namespace
}  // namespace glow
