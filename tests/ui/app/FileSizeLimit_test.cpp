// A limit on file size (ulimit -f) met at start-up and by a save: the program goes on, and the
// save fails as on a full disk, with the file it would replace kept.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "core/document/ProjectFile.h"
#include "ui/document/DocumentFixture.h"

using namespace glow;
using glow::testing::ScriptedDialogsGuard;

namespace {
constexpr uint64_t kStore = 4 << 20;
constexpr rlim_t kLimit = 1 << 20;  // as `ulimit -f 1024`

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the limit and puts SIGXFSZ at the system's default, which ends the process; both are
// restored when it goes.
class FileSizeLimit {
  public:
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        ::sigaction(SIGXFSZ, &byDefault, &previous_);
        rlimit small = saved_;
        small.rlim_cur = kLimit;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    struct sigaction previous_ = {};
};
}  // namespace

class FileSizeLimitTest : public QObject {
    Q_OBJECT
  private slots:
    void saveBeyondTheLimitFailsAndKeepsTheFile() {
        ScriptedDialogsGuard dialogs;
        QTemporaryDir dir;
        const QString path = dir.filePath("big.lvx");
        FileSizeLimit limit;
        // Start-up meets the limit too (the sound library's memory pool is a file).
        auto main = ProjectMainBlock(kStore);
        glow::testing::newDocument(*main, *dialogs, "64", "32");
        QVERIFY(main->document().exists());
        dialogs->files.push_back(path);
        QVERIFY(main->FilesaveClick());  // the wiring tables and one frame: some 530 KB
        const QByteArray original = contents(path);
        QVERIFY(!original.isEmpty());

        main->document().setFrameCount(200);  // 1.2 MB of frames
        main->document().storeWorkFrame();
        QVERIFY(!main->FilesaveClick());
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("Cannot write %1: %2.")
                                                  .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG)))});
        QVERIFY(main->document().modified);
        QCOMPARE(contents(path), original);
        // The part-written temporary is gone.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.lvx"});
    }

    // A Save As that fails leaves the document as it was, named or not: the next Save, with
    // room again, writes the file the document had, or asks for one.
    void saveAsBeyondTheLimitKeepsTheNameForTheNextSave_data() {
        QTest::addColumn<bool>("named");
        QTest::newRow("saved before") << true;
        QTest::newRow("untitled") << false;
    }

    void saveAsBeyondTheLimitKeepsTheNameForTheNextSave() {
        QFETCH(bool, named);
        ScriptedDialogsGuard dialogs;
        QTemporaryDir dir;
        const QString proj = dir.filePath("proj.lvx"), other = dir.filePath("other.lvx");
        auto limit = std::make_optional<FileSizeLimit>();
        auto main = ProjectMainBlock(kStore);
        glow::testing::newDocument(*main, *dialogs, "64", "32");
        if (named) {
            dialogs->files.push_back(proj);
            QVERIFY(main->SaveAs1Click());  // some 530 KB
        }
        const std::string name = main->document().docFileName;
        const QString title = main->windowTitle();
        const QStringList files = named ? QStringList{"proj.lvx"} : QStringList{};

        main->document().setFrameCount(200);  // 1.2 MB of frames
        main->document().storeWorkFrame();
        dialogs->files.push_back(other);
        QVERIFY(!main->SaveAs1Click());
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("Cannot write %1: %2.")
                                                  .arg(other, QString::fromLocal8Bit(std::strerror(EFBIG)))});
        QCOMPARE(main->document().docFileName, name);
        QCOMPARE(main->windowTitle(), title);
        QVERIFY(main->document().modified);
        main->Timer1Timer();
        QVERIFY(glow::testing::control<QToolButton>(*main, "Filesave")->isEnabled());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);

        limit.reset();
        // Asked for a name only when the document has none; the answer left over otherwise
        // shows that nothing asked.
        dialogs->files.push_back(proj);
        QVERIFY(main->FilesaveClick());
        QCOMPARE(dialogs->files.size(), named ? size_t(1) : size_t(0));
        QCOMPARE(main->document().docFileName, proj.toStdString());
        QCOMPARE(main->windowTitle(), proj);
        QVERIFY(!main->document().modified);
        QCOMPARE(uint64_t(QFileInfo(proj).size()), projectFileSize(main->document()));
        QVERIFY(!QFileInfo::exists(other));
    }
};

QTEST_MAIN(FileSizeLimitTest)
#include "FileSizeLimit_test.moc"
