// A limit on file size (ulimit -f) met at start-up and by a save: the program goes on, and the
// save fails as on a full disk, with the file it would replace kept.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>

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
};

QTEST_MAIN(FileSizeLimitTest)
#include "FileSizeLimit_test.moc"
