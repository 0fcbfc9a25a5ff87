// The BMP-scroll dialog's Save keeps the file it would replace whenever the new one cannot be
// written whole (a full disk, a read-only file), says why, and writes through links.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>

#include "ui/app/TMainForm.h"
#include "ui/signs/TFScroll.h"
#include "ui/support/Desktop.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogsGuard;
using glow::testing::systemError;

namespace {

// Returns an empty array when the file cannot be opened. A missing file therefore never compares
// equal to the non-empty old contents.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes nothing, with no report, if the file cannot be opened. The later comparisons are what
// catch a failed setup.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Runs `save` as if the disk were full beyond `bytes` bytes of a file.
void withFileSizeLimit(rlim_t bytes, const std::function<void()>& save) {
    // Lowers only the soft RLIMIT_FSIZE limit to `bytes` and keeps the hard limit. A write beyond
    // that size then fails, as on a full disk.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ is ignored before the limit is lowered. Passing the limit then makes the write fail
    // with EFBIG instead of ending the process. Both the signal handler and the limit are restored
    // after `save`.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
    save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
}

}  // namespace

class ScrollSlotSaveTest : public QObject {
    Q_OBJECT
  private slots:
    void aSaveThatCannotBeWrittenKeepsTheOldFile();
};

void ScrollSlotSaveTest::aSaveThatCannotBeWrittenKeepsTheOldFile() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    QTemporaryDir dir;
    QImage picture(20, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString bmp = dir.filePath(QStringLiteral("red.bmp"));
    QVERIFY(picture.save(bmp, "BMP"));
    const QByteArray old("an older picture");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));

    // Each case names the file given to Save and the file that should end up holding the bytes.
    // For the link case these differ, because the data goes to the link's target.
    const struct Case {
        const char* name;
        QString chosen;   // the name given to Save
        QString written;  // the file that holds the bytes
        std::function<void(const QString&)> prepare;
        rlim_t limit;   // 0: none
        QString error;  // empty: saved
    } cases[] = {
        {"full disk", dir.filePath("full.bmp"), dir.filePath("full.bmp"),
         [&](const QString& p) { put(p, old); }, 100,
         QStringLiteral("Cannot write %1: %2.").arg(dir.filePath("full.bmp"), systemError(EFBIG))},
        {"read-only", dir.filePath("locked.bmp"), dir.filePath("locked.bmp"),
         [&](const QString& p) {
             // Leaving only owner-read permission makes the old file read-only, so Save has to
             // refuse it and report that reason.
             put(p, old);
             QFile::setPermissions(p, QFileDevice::ReadOwner);
         },
         0, QStringLiteral("Cannot write %1: the file is read-only.").arg(dir.filePath("locked.bmp"))},
        {"link", dir.filePath("link.bmp"), dir.filePath("real/linked.bmp"),
         [&](const QString& p) {
             put(dir.filePath("real/linked.bmp"), old);
             // The link's target is relative, so it resolves inside the temporary directory, to
             // real/linked.bmp.
             QFile::link(QStringLiteral("real/linked.bmp"), p);
         },
         0, QString()},
    };
    for (const Case& c : cases) {
        c.prepare(c.chosen);
        dialogs->errors.clear();
        // The two file answers are used in order: first for Load, which reads the red picture,
        // then for Save, which writes to the case's name.
        dialogs->files = {bmp, c.chosen};
        dialogs->modal.push_back([&](QDialog* d) {
            auto& f = *static_cast<TFScroll*>(d);
            f.BBLoad->click();
            // Only the Save click runs under the file-size limit. Loading the 20 x 16 picture,
            // whose BMP is larger than 100 bytes, is not affected.
            if (c.limit != 0)
                withFileSizeLimit(c.limit, [&] { f.BBSave->click(); });
            else
                f.BBSave->click();
            f.BBCancel->click();
            return d->result();
        });
        main->forms().FScroll->ShowEffect(64, 5);
        // A successful save must leave the chosen name still a symbolic link, not a new regular
        // file. The target must decode to the 20 x 16 red picture.
        if (c.error.isEmpty()) {
            QVERIFY2(dialogs->errors.isEmpty(), c.name);
            QVERIFY2(QFileInfo(c.chosen).isSymLink(), c.name);
            const QImage back(c.written);
            QCOMPARE(back.size(), QSize(20, 16));
            QCOMPARE(back.pixelColor(0, 0), QColor(255, 0, 0));
        } else {
            // A failed save must report exactly the one expected message and leave the old bytes
            // in the file that would have been replaced.
            QCOMPARE(dialogs->errors, QStringList{c.error});
            QCOMPARE(contents(c.written), old);
        }
    }
    // No temporary file is left anywhere.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{"full.bmp", "link.bmp", "locked.bmp", "red.bmp"}));
    // The top-level listing above includes link.bmp and leaves out the real directory, because
    // QDir::Files is set. This listing checks that the link's directory likewise holds only the
    // target.
    QCOMPARE(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"linked.bmp"});
}

QTEST_MAIN(ScrollSlotSaveTest)
#include "ScrollSlotSave_test.moc"
