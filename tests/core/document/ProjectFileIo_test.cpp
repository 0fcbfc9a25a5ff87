/*
 * Checks saving and opening project files on disk. A save keeps one backup of the previous version
 * under a ".BAK" name beside the target. Any failure, refusal or cancel must leave the target's
 * bytes and the folder's file names as they were. A failed open must leave the document in memory
 * unchanged. The `SafeSave` fixture gives each test its own fresh temporary folder and a blank 6 x
 * 4 project. It passes a recording disk-sync object to every save and restores permissions before
 * removing the folder.
 */
#include "core/document/ProjectFileIo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "core/app/Project.h"
#include "core/support/RecordingDiskSync.h"

namespace glow {
namespace {

namespace fs = std::filesystem;
// Store capacity for every `Project` built here.
constexpr uint64_t kSmallStore = 1 << 20;

std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Collected into a sorted set so a test can prove that no temporary or extra files remain beside
// the target.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class SafeSave : public ::testing::Test {
  protected:
    // The folder name carries the process id and test name, so concurrent runs and separate tests
    // never share files. Clearing it first removes leftovers of an earlier crashed run.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("glowedit-save-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Sets mode 0755 explicitly, so the umask cannot change what the read-only tests start
        // from.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        project_.document.createBlank({6, 4, 5});
        project_.wiring.resetForSize(6, 4);
    }
    // Write permission is given back to the owner first, because a test may have removed it, and
    // removal would then fail. The error-code overloads keep cleanup from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // Changes byte 22 of the store and marks the document modified, so successive saves produce
    // different files that an open can tell apart.
    void paint(uint8_t v) {
        project_.document.frameStore()[22] = v;
        project_.document.modified = true;
    }
    fs::path dir_;
    Project project_{kSmallStore};
    testing::RecordingDiskSync sync_;
};

TEST(BackupName, SameFolderExtensionBak) {
    // The extension is replaced, or added when there is none. An existing ".BAK" name gains a
    // second one, so a backup never overwrites the file it backs up.
    EXPECT_EQ(backupPathFor("/shows/front.lvx"), fs::path("/shows/front.BAK"));
    EXPECT_EQ(backupPathFor("front"), fs::path("front.BAK"));
    EXPECT_EQ(backupPathFor("/shows/old.BAK"), fs::path("/shows/old.BAK.BAK"));
}

TEST_F(SafeSave, SavingTwiceKeepsThePreviousVersionAsBackup) {
    const fs::path target = dir_ / "show.lvx";
    paint(1);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    const auto first = readAll(target);
    // No backup appears when no earlier file existed.
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"show.lvx"}));

    paint(2);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    const auto second = readAll(target);
    EXPECT_NE(first, second);
    EXPECT_EQ(readAll(dir_ / "show.BAK"), first);

    paint(3);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    // The third save replaces the backup with the second version rather than keeping both.
    EXPECT_EQ(readAll(dir_ / "show.BAK"), second) << "one backup, the previous version";
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"show.lvx", "show.BAK"}));

    Project back(kSmallStore);
    ASSERT_TRUE(openProjectFile(target, back.document, back.wiring).ok());
    EXPECT_EQ(back.document.frameStore()[22], 3);
}

// A name of 254 characters: the new file, the backup and their temporary names all fit the
// file system's limit of 255 bytes; what killed saves left is cleared by the next one.
TEST_F(SafeSave, ALongNameIsSavedAndBackedUp) {
    // 250 characters plus ".lvx" gives 254.
    const std::string stem(250, 'n');
    const fs::path target = dir_ / (stem + ".lvx");
    paint(1);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    const auto first = readAll(target);
    // Plants files at the temporary names, as if earlier saves had been killed mid-write. The next
    // save must succeed and leave only the two real names.
    std::ofstream(temporaryPathFor(target, 0)) << "killed";
    std::ofstream(temporaryPathFor(dir_ / (stem + ".BAK"), 0)) << "killed";
    paint(2);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    EXPECT_EQ(readAll(dir_ / (stem + ".BAK")), first);
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{stem + ".lvx", stem + ".BAK"}));
}

TEST_F(SafeSave, BackupImpossibleChangesNothing) {
    const fs::path target = dir_ / "show.lvx";
    paint(1);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    const auto original = readAll(target);
    // A folder of the backup's name cannot be replaced by a file.
    fs::create_directory(dir_ / "show.BAK");
    // The file inside keeps the folder from being empty.
    std::ofstream(dir_ / "show.BAK" / "keep") << "x";

    paint(2);
    Status s = saveProjectFile(project_.document, project_.wiring, target, sync_);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "Unable to create backup file.");
    EXPECT_EQ(readAll(target), original);
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"show.lvx", "show.BAK"}));
}

// Runs `f` without the power to write into read-only folders (root has it).
template <typename F>
void asUnprivileged(F f) {
    const uid_t was = ::geteuid();
    if (was == 0) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    f();
    if (was == 0) {
        ASSERT_EQ(::seteuid(0), 0);
    }
}

TEST_F(SafeSave, ReadOnlyFolderLeavesTheOriginal) {
    const fs::path target = dir_ / "show.lvx";
    paint(1);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    const auto original = readAll(target);
    // Removes only the folder's write bits. The file itself stays writable through chmod, so the
    // failure can come only from being unable to create names in the folder.
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ::chmod(target.c_str(), 0666);

    paint(2);
    Status s;
    asUnprivileged([&] { s = saveProjectFile(project_.document, project_.wiring, target, sync_); });
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, ErrorCode::IoError);
    // The message must name the folder that could not be written.
    EXPECT_NE(s.error().message.find(dir_.string()), std::string::npos) << s.error().message;
    EXPECT_EQ(readAll(target), original);
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"show.lvx"}));
}

struct CancelHalfway : ProgressDelegate {
    // Allows progress below 50 and asks to stop from 50 on. The save must report this as a cancel.
    bool progress(int percent) override { return percent < 50; }
};

TEST_F(SafeSave, CancelledSaveLeavesNoTrace) {
    const fs::path target = dir_ / "show.lvx";
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    const auto original = readAll(target);
    // Grows the project so that the second save writes more than the first and reaches 50 percent,
    // where the delegate stops it.
    project_.document.setFrameCount(200);
    CancelHalfway cancel;
    Status s = saveProjectFile(project_.document, project_.wiring, target, sync_, &cancel);
    EXPECT_EQ(s.error().code, ErrorCode::Cancelled);
    EXPECT_EQ(readAll(target), original);
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"show.lvx"}));
}

// Saving through a link replaces the file it names, whose backup lands beside it.
TEST_F(SafeSave, ALinkedProjectIsSavedWhereTheLinkLeads) {
    fs::create_directory(dir_ / "shows");
    const fs::path real = dir_ / "shows" / "show.lvx";
    paint(1);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, real, sync_).ok());
    const auto first = readAll(real);
    // The link is relative, so it resolves from `dir_` to the real file inside "shows".
    fs::create_symlink("shows/show.lvx", dir_ / "show.lvx");
    paint(2);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, dir_ / "show.lvx", sync_).ok());
    EXPECT_TRUE(fs::is_symlink(dir_ / "show.lvx"));
    EXPECT_NE(readAll(real), first);
    EXPECT_EQ(readAll(dir_ / "shows" / "show.BAK"), first);
    // The link itself stays a link, and no backup or temporary file is left beside it.
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"show.lvx", "shows"}));
}

TEST_F(SafeSave, AReadOnlyProjectIsNotReplaced) {
    const fs::path target = dir_ / "show.lvx";
    paint(1);
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    const auto original = readAll(target);
    // Removes write permission from the file only. The folder stays writable, so the refusal rests
    // on the file's own mode.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    paint(2);
    const Status s = saveProjectFile(project_.document, project_.wiring, target, sync_);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("read-only"), std::string::npos) << s.error().message;
    EXPECT_EQ(readAll(target), original);
    // The refusal happens before any backup is made.
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"show.lvx"}));  // no backup either
}

// Memory running out while the file is read: reported, and the document stays as it was.
TEST_F(SafeSave, RunningOutOfMemoryWhileOpeningKeepsTheDocument) {
    // Reports the full file size but throws `std::bad_alloc` once more than 1000 bytes in total
    // would have been read. The open starts normally and runs out partway through.
    struct Exhausting : ByteSource {
        explicit Exhausting(const std::vector<uint8_t>& b) : inner(b), total(b.size()) {}
        uint64_t size() const override { return total; }
        Status read(uint8_t* data, size_t n) override {
            if (read_ + n > 1000) throw std::bad_alloc();
            read_ += n;
            return inner.read(data, n);
        }
        MemorySource inner;
        uint64_t total;
        uint64_t read_ = 0;
    };
    const fs::path target = dir_ / "show.lvx";
    ASSERT_TRUE(saveProjectFile(project_.document, project_.wiring, target, sync_).ok());
    const auto file = readAll(target);
    Project other(kSmallStore);
    // A document of a different size and content, so any partial load would show in its width or
    // byte 22.
    other.document.createBlank({3, 2, 3});
    other.document.frameStore()[22] = 9;
    Exhausting source(file);
    const Status s = openProject(source, other.document, other.wiring);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, ErrorCode::NoMemory);
    EXPECT_NE(s.error().message.find("not enough memory"), std::string::npos);
    EXPECT_EQ(other.document.width(), 3);
    EXPECT_EQ(other.document.frameStore()[22], 9);
    // Opening the same bytes in full must still succeed, which shows the failure came only from
    // the exhausted source.
    MemorySource whole(file);
    EXPECT_TRUE(openProject(whole, other.document, other.wiring).ok());
    EXPECT_EQ(other.document.width(), 6);
}

TEST_F(SafeSave, OpeningAMissingOrDamagedFileKeepsTheDocument) {
    paint(7);
    Status missing = openProjectFile(dir_ / "none.lvx", project_.document, project_.wiring);
    EXPECT_EQ(missing.error().code, ErrorCode::IoError);
    // Text that is not a project must give `BadFile`, while a missing path gives `IoError`.
    std::ofstream(dir_ / "junk.lvx") << "not a project";
    Status junk = openProjectFile(dir_ / "junk.lvx", project_.document, project_.wiring);
    EXPECT_EQ(junk.error().code, ErrorCode::BadFile);
    EXPECT_EQ(project_.document.frameStore()[22], 7);
    EXPECT_EQ(project_.document.width(), 6);
}

}  // namespace
}  // namespace glow
