/*
 * Tests the effect palette format and its save and load. A palette is 24 colours stored as 72
 * bytes, red, green and blue per panel in panel order; decoding refuses fewer than 72 bytes and
 * ignores any beyond them. Saving goes through a disk-sync object, which the fixture replaces with
 * a recorder. The save must replace the target whole, write through links, leave read-only files
 * as they were and leave no temporary file, whether it succeeds or fails.
 */
#include "core/effects/EffectPalette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/support/RecordingDiskSync.h"

namespace glow {
namespace {

namespace fs = std::filesystem;

// Gives each test its own empty folder, named after the test so that tests do not share files.
// entries() counts what is left in that folder, which is how the tests see a leftover temporary
// file.
class PaletteFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("glow-pal-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Emptied first, so that anything left in the folder from an earlier interrupted run does
        // not change the counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::vector<uint8_t> read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const fs::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }

    fs::path dir_;
    // Its calls list keeps the label and bytes of each sync; setting failFiles makes the file sync
    // fail, as the last save test uses.
    testing::RecordingDiskSync sync_;
};

// Every channel of every panel differs (red 3i+1, green 3i+2, blue 250-i, all between 1 and 250
// for i < 24), so a swapped channel or panel changes the result.
EffectPalette distinctColours() {
    EffectPalette p{};
    for (int i = 0; i < kEffectPanels; ++i)
        p[static_cast<size_t>(i)] = makeColor(static_cast<uint8_t>(3 * i + 1),
                                              static_cast<uint8_t>(3 * i + 2), static_cast<uint8_t>(250 - i));
    return p;
}

TEST(EffectPaletteCodec, RedGreenBlueOfEachPanelInOrder) {
    EffectPalette p{};
    // Red is the low byte of a Color, so 0x030201 is written as 01 02 03, and panel 23 fills bytes
    // 69 to 71.
    p[0] = 0x030201;
    p[23] = 0xFEFFFF;
    const auto bytes = encodeEffectPalette(p);
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[2], 0x03);
    EXPECT_EQ(bytes[69], 0xFF);
    EXPECT_EQ(bytes[70], 0xFF);
    EXPECT_EQ(bytes[71], 0xFE);
    EXPECT_EQ(bytes[3], 0);
}

TEST(EffectPaletteCodec, ShortInputRefusedLongerInputReadsTheFirst72Bytes) {
    std::vector<uint8_t> bytes(71, 9);
    const auto shortOne = decodeEffectPalette(bytes);
    ASSERT_FALSE(shortOne);
    EXPECT_EQ(shortOne.error().message, kShortPaletteMessage);
    const auto enc = encodeEffectPalette(distinctColours());
    bytes.assign(enc.begin(), enc.end());
    bytes.insert(bytes.end(), {1, 2, 3, 4});
    const auto longer = decodeEffectPalette(bytes);
    ASSERT_TRUE(longer);
    EXPECT_EQ(*longer, distinctColours());
}

TEST_F(PaletteFiles, SaveThenLoadRestoresAll24Colours) {
    const fs::path file = dir_ / "colours.pal";
    ASSERT_TRUE(saveEffectPalette(file, distinctColours(), sync_));
    EXPECT_EQ(fs::file_size(file), 72u);
    const auto enc = encodeEffectPalette(distinctColours());
    EXPECT_EQ(read(file), std::vector<uint8_t>(enc.begin(), enc.end()));
    const auto loaded = loadEffectPalette(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, distinctColours());
    EXPECT_EQ(entries(), 1u);  // no scratch file left
}

TEST_F(PaletteFiles, AShortFileIsRefusedWithAMessage) {
    const fs::path file = dir_ / "short.pal";
    write(file, std::vector<uint8_t>(40, 0x11));
    const auto loaded = loadEffectPalette(file);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message, kShortPaletteMessage);
    // A missing file fails too, not only a short one.
    EXPECT_FALSE(loadEffectPalette(dir_ / "missing.pal"));
}

TEST_F(PaletteFiles, SaveReplacesAnExistingFileWhole) {
    const fs::path file = dir_ / "old.pal";
    // The old file is longer than a palette, so finding exactly 72 bytes afterwards shows it was
    // replaced rather than overwritten in place.
    write(file, std::vector<uint8_t>(100, 0x55));
    EffectPalette p{};
    p.fill(0x0A0B0C);
    ASSERT_TRUE(saveEffectPalette(file, p, sync_));
    const auto bytes = read(file);
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(bytes[0], 0x0C);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(PaletteFiles, AFailedSaveReportsAndLeavesNothing) {
    // The parent folder does not exist, so the save fails with IoError and creates nothing in the
    // test folder.
    const Status s = saveEffectPalette(dir_ / "no-such-folder" / "x.pal", distinctColours(), sync_);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, ErrorCode::IoError);
    EXPECT_EQ(entries(), 0u);
}

// Palettes are saved as the other files are: flushed, through links, never over a read-only
// file, and a failure names the file the user chose.
TEST_F(PaletteFiles, SavedAsTheOtherFiles) {
    const auto enc = encodeEffectPalette(distinctColours());
    const std::vector<uint8_t> bytes(enc.begin(), enc.end());
    fs::create_directories(dir_ / "real");
    write(dir_ / "real" / "sunset.pal", std::vector<uint8_t>(72, 1));
    // The link is relative, so it resolves inside dir_; the save must write to the target and keep
    // the link as a link.
    fs::create_symlink("real/sunset.pal", dir_ / "sunset.pal");
    ASSERT_TRUE(saveEffectPalette(dir_ / "sunset.pal", distinctColours(), sync_));
    EXPECT_TRUE(fs::is_symlink(dir_ / "sunset.pal"));
    EXPECT_EQ(read(dir_ / "real" / "sunset.pal"), bytes);
    ASSERT_FALSE(sync_.calls.empty());
    EXPECT_EQ(sync_.calls.front().what, "file");
    EXPECT_EQ(sync_.calls.front().bytes, bytes);

    const fs::path locked = dir_ / "locked.pal";
    write(locked, std::vector<uint8_t>(72, 2));
    // Only the owner may read the file. The save must fail with a message that names the file and
    // leave both the contents and the permissions unchanged.
    fs::permissions(locked, fs::perms::owner_read);
    Status s = saveEffectPalette(locked, distinctColours(), sync_);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().message, "Cannot write " + locked.string() + ": the file is read-only.");
    EXPECT_EQ(read(locked), std::vector<uint8_t>(72, 2));
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::all, fs::perms::owner_read);

    testing::RecordingDiskSync failing;
    // A failing file sync must fail the save with the chosen path and the system error text, and
    // the target keeps its earlier contents.
    failing.failFiles = true;
    s = saveEffectPalette(dir_ / "real" / "sunset.pal", EffectPalette{}, failing);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().message,
              "Cannot write " + (dir_ / "real" / "sunset.pal").string() + ": Input/output error.");
    EXPECT_EQ(read(dir_ / "real" / "sunset.pal"), bytes);
    EXPECT_EQ(entries(), 3u);  // real, sunset.pal and locked.pal: no temporary file left
}

TEST(EffectPalettePath, PalAddedOnlyWhenTheNameHasNoExtension) {
    // .pal is added only when the name has no extension; an existing extension is kept whatever
    // its case.
    EXPECT_EQ(effectPalettePathFor("/tmp/sunset"), fs::path("/tmp/sunset.pal"));
    EXPECT_EQ(effectPalettePathFor("/tmp/sunset.pal"), fs::path("/tmp/sunset.pal"));
    EXPECT_EQ(effectPalettePathFor("/tmp/sunset.Pal"), fs::path("/tmp/sunset.Pal"));
    EXPECT_EQ(effectPalettePathFor("/tmp/sun.set"), fs::path("/tmp/sun.set"));
}

}  // namespace
}  // namespace glow
