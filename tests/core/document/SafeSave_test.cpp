/*
 * Exercises saveFileSafely, which runs a write callback into a temporary file beside the target,
 * reports file and folder syncs to a DiskSync, calls the optional beforeReplace hook on an
 * existing target, and then renames the temporary over the target. RecordingDiskSync records each
 * sync's kind, path and file bytes and can be told to fail. The tests cover sync order, kept
 * permissions, failures that leave the old file and no temporary, links resolved by saveTargetOf,
 * read-only files and folders, cleanup of temporaryPathFor leftovers, long names and a missing
 * folder.
 */
#include "core/document/SafeSave.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/support/RecordingDiskSync.h"

namespace glow {
namespace {

namespace fs = std::filesystem;
using testing::RecordingDiskSync;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lists only the names directly in dir, so any temporary left beside the target shows up.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Captures the text by value, so the callback stays valid after the caller's string is gone.
std::function<Status(ByteSink&)> writing(const std::string& text) {
    return [text](ByteSink& sink) {
        return sink.write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
}

class SafeSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name make the folder unique per test and run; removing it first
        // clears anything an earlier crashed run left.
        dir = fs::temp_directory_path() / ("glowedit-safesave-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir, ec);
    }
    // Truncates and writes in binary, so the text is stored byte for byte.
    void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    fs::path dir;
    RecordingDiskSync sync;
};

TEST_F(SafeSaveTest, TheNewFileReachesTheDiskBeforeItTakesThePlace) {
    const fs::path target = dir / "show.lvx";
    put(target, "old");
    ASSERT_TRUE(saveFileSafely(target, writing("new bytes"), sync).ok());
    EXPECT_EQ(readText(target), "new bytes");
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"show.lvx"}));
    // The complete new file is synced under its temporary name while the target still holds
    // the old bytes; the folder is synced before the rename and again after it.
    ASSERT_EQ(sync.calls.size(), 3u);
    EXPECT_EQ(sync.calls[0].what, "file");
    // The synced file is not the target but sits in its folder, so the rename stays within that
    // folder.
    EXPECT_NE(sync.calls[0].path, target);
    EXPECT_EQ(sync.calls[0].path.parent_path(), dir);
    EXPECT_EQ(std::string(sync.calls[0].bytes.begin(), sync.calls[0].bytes.end()), "new bytes");
    EXPECT_EQ(sync.calls[1].what, "folder");
    EXPECT_EQ(sync.calls[1].path, dir);
    EXPECT_EQ(sync.calls[2].what, "folder");
}

TEST_F(SafeSaveTest, ReplacingKeepsThePermissions) {
    const fs::path target = dir / "layout.Pos";
    put(target, "old");
    // Owner read-write plus group read, not the default mode, so finding it afterwards shows the
    // new file took the old one's mode.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(saveFileSafely(target, writing("new"), sync).ok());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Whatever goes wrong before the rename, the old file stays and no temporary file is left.
TEST_F(SafeSaveTest, FailuresLeaveTheOldFile) {
    struct Case {
        const char* name;
        bool failWrite, failFileSync, failFolderSync, failHook;
        ErrorCode code;
        const char* message;
    };
    const Case cases[] = {
        {"write", true, false, false, false, ErrorCode::Cancelled, "Cancelled."},
        {"file sync", false, true, false, false, ErrorCode::IoError, ": Input/output error."},
        {"folder sync", false, false, true, false, ErrorCode::IoError, ": Input/output error."},
        {"hook", false, false, false, true, ErrorCode::IoError, "Unable to create backup file."},
    };
    for (const Case& c : cases) {
        const fs::path target = dir / "show.lvx";
        put(target, "old");
        RecordingDiskSync failing;
        failing.failFiles = c.failFileSync;
        failing.failFolders = c.failFolderSync;
        SafeSaveOptions options;
        // The hook runs before the rename, so failing there must still leave the old file.
        options.beforeReplace = [&](const fs::path&) {
            return c.failHook ? Status(makeError(ErrorCode::IoError, "Unable to create backup file."))
                              : Status{};
        };
        // Writes the bytes first and fails afterwards, so the temporary already holds data when
        // the failure comes.
        auto write = [&](ByteSink& sink) -> Status {
            if (Status s = writing("new")(sink); !s) return s;
            return c.failWrite ? Status(makeError(ErrorCode::Cancelled, "Cancelled.")) : Status{};
        };
        const Status s = saveFileSafely(target, write, failing, options);
        ASSERT_FALSE(s.ok()) << c.name;
        EXPECT_EQ(s.error().code, c.code) << c.name;
        EXPECT_NE(s.error().message.find(c.message), std::string::npos)
            << c.name << ": " << s.error().message;
        EXPECT_EQ(readText(target), "old") << c.name;
        // Only the target is left: each failure path removes the temporary.
        EXPECT_EQ(namesIn(dir), (std::set<std::string>{"show.lvx"})) << c.name;
    }
}

TEST_F(SafeSaveTest, TheHookRunsOnlyWhenAFileIsReplaced) {
    int calls = 0;
    SafeSaveOptions options;
    options.beforeReplace = [&](const fs::path& p) {
        // The hook sees the old file still in place.
        EXPECT_EQ(readText(p), "old");
        ++calls;
        return Status{};
    };
    // The target does not exist yet, so nothing is replaced and the hook is not called.
    ASSERT_TRUE(saveFileSafely(dir / "new.lvx", writing("x"), sync, options).ok());
    EXPECT_EQ(calls, 0);
    put(dir / "old.lvx", "old");
    ASSERT_TRUE(saveFileSafely(dir / "old.lvx", writing("y"), sync, options).ok());
    EXPECT_EQ(calls, 1);
}

TEST_F(SafeSaveTest, FullDiskKeepsTheOldFile) {
    const fs::path target = dir / "layout.Pos";
    put(target, "old layout");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 4096 bytes is below the 10000 the callback writes.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status s = saveFileSafely(target, writing(std::string(10000, 'x')), sync);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "Cannot write " + target.string() + ": File too large.");
    EXPECT_EQ(readText(target), "old layout");
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"layout.Pos"}));
}

TEST_F(SafeSaveTest, SymbolicLinksLeadToTheFileTheyNameAndStay) {
    fs::create_directories(dir / "real");
    put(dir / "real" / "show.lvx", "old");
    fs::create_symlink("real/show.lvx", dir / "hop.lvx");   // relative to the link's folder
    fs::create_symlink(dir / "hop.lvx", dir / "show.lvx");  // a chain of two links
    // saveTargetOf follows both links to the real file; a path that is no link maps to itself.
    EXPECT_EQ(saveTargetOf(dir / "show.lvx"), dir / "real" / "show.lvx");
    EXPECT_EQ(saveTargetOf(dir / "real" / "show.lvx"), dir / "real" / "show.lvx");

    ASSERT_TRUE(saveFileSafely(dir / "show.lvx", writing("new"), sync).ok());
    // The real file was replaced and both links still lead to it.
    EXPECT_TRUE(fs::is_symlink(dir / "show.lvx"));
    EXPECT_TRUE(fs::is_symlink(dir / "hop.lvx"));
    EXPECT_EQ(readText(dir / "real" / "show.lvx"), "new");
    EXPECT_EQ(namesIn(dir / "real"), (std::set<std::string>{"show.lvx"}));
    // The last sync is of the real file's folder, where the rename took place.
    EXPECT_EQ(sync.calls.back().path, dir / "real");  // the folder the file is in

    // A link whose file does not exist yet creates it.
    fs::create_symlink("real/fresh.lvx", dir / "fresh.lvx");
    ASSERT_TRUE(saveFileSafely(dir / "fresh.lvx", writing("first"), sync).ok());
    EXPECT_TRUE(fs::is_symlink(dir / "fresh.lvx"));
    EXPECT_EQ(readText(dir / "real" / "fresh.lvx"), "first");
}

TEST_F(SafeSaveTest, ReadOnlyFilesAndFoldersAreRefused) {
    const fs::path target = dir / "show.lvx";
    put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Refused before anything is written, so no sync is recorded.
    EXPECT_TRUE(isReadOnlyFile(target));
    Status s = saveFileSafely(target, writing("new"), sync);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "Cannot write " + target.string() + ": the file is read-only.");
    EXPECT_EQ(readText(target), "old");
    EXPECT_TRUE(sync.calls.empty());
    // Through a link too.
    fs::create_symlink(target, dir / "link.lvx");
    // The link leads to the read-only file, which is refused the same way.
    EXPECT_FALSE(saveFileSafely(dir / "link.lvx", writing("new"), sync).ok());
    EXPECT_EQ(readText(target), "old");

    fs::create_directory(dir / "folder.lvx");
    s = saveFileSafely(dir / "folder.lvx", writing("new"), sync);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "Cannot write " + (dir / "folder.lvx").string() + ": it is not a file.");
    EXPECT_TRUE(fs::is_directory(dir / "folder.lvx"));
}

// A save that was killed leaves its temporary file; the next save of the same file that
// succeeds removes it, and those of other files stay.
TEST_F(SafeSaveTest, ASuccessfulSaveRemovesTheTemporariesOfKilledSaves) {
    const fs::path target = dir / "show.lvx";
    put(target, "old");
    // Two numbered temporaries of show.lvx, one of another file, and a name that only looks like
    // one.
    put(temporaryPathFor(target, 0), "killed");
    put(temporaryPathFor(target, 7), "killed too");
    put(temporaryPathFor(dir / "other.lvx", 0), "another file's");
    put(dir / ".show.lvx.tmpx", "not ours");
    EXPECT_EQ(temporaryPathFor(target, 0), dir / ".show.lvx.tmp0");

    // A failed save leaves them (it may be the disk that is full).
    RecordingDiskSync failing;
    failing.failFiles = true;
    // The failing file sync makes this save fail; the leftovers from before survive it.
    ASSERT_FALSE(saveFileSafely(target, writing("new"), failing).ok());
    EXPECT_TRUE(fs::exists(temporaryPathFor(target, 0)));

    ASSERT_TRUE(saveFileSafely(target, writing("new"), sync).ok());
    EXPECT_EQ(readText(target), "new");
    // Only show.lvx's numbered temporaries are removed; the other file's and the non-numbered
    // .tmpx stay.
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"show.lvx", ".other.lvx.tmp0", ".show.lvx.tmpx"}));
}

// Names up to the 255 bytes a file name may have are saved and replaced: the temporary name is cut to fit and
// still belongs to its file alone.
TEST_F(SafeSaveTest, LongFileNamesKeepTheirTemporaryNameWithinTheLimit) {
    // 251 bytes plus ".lvx" make a 255-byte name, the longest the loop tries.
    const std::string longest(251, 'a');
    const std::string persian = "\xd8\xb3";  // two bytes a letter; a cut never splits one
    std::string wide;
    while (wide.size() + persian.size() <= 250) wide += persian;
    for (const std::string& stem : {longest, std::string(250, 'a'), wide}) {
        const fs::path target = dir / (stem + ".lvx");
        const fs::path temp = temporaryPathFor(target, 999);
        // Even for the 255-byte target the temporary name stays within 255 bytes.
        EXPECT_LE(temp.filename().string().size(), 255u) << stem.size();
        EXPECT_EQ(temp.parent_path(), dir);
        // Names that differ only at the end still get different temporaries after the cut.
        EXPECT_NE(temporaryPathFor(dir / (stem + ".lvy"), 999), temp);  // same start, other file
        ASSERT_TRUE(saveFileSafely(target, writing("first"), sync).ok()) << stem.size();
        // A leftover under the cut name is still found and removed by the next successful save.
        put(temporaryPathFor(target, 3), "killed");
        ASSERT_TRUE(saveFileSafely(target, writing("second"), sync).ok()) << stem.size();
        EXPECT_EQ(readText(target), "second");
        EXPECT_EQ(namesIn(dir), (std::set<std::string>{stem + ".lvx"}));
        fs::remove(target);
    }
}

TEST_F(SafeSaveTest, AMissingFolderWritesNothing) {
    // The parent folder does not exist, so the save fails with the system's message for it.
    const Status s = saveFileSafely(dir / "none" / "x.Pos", writing("x"), sync);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message,
              "Cannot write " + (dir / "none" / "x.Pos").string() + ": No such file or directory.");
    // An empty path is refused as invalid input rather than as an I/O error.
    EXPECT_EQ(saveFileSafely("", writing("x"), sync).error().code, ErrorCode::InvalidInput);
}

}  // namespace
}  // namespace glow
