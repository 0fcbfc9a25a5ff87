// "Copy To MMC": the folder edit, the card file written per slot, its failures and Cancel.
#include "ui/output/TFCocyfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include "core/output/MemoryCardFile.h"
#include "platform/output/RemovableVolumes.h"
#include "ui/app/TMainForm.h"
#include "ui/output/OutputProgress.h"
#include "ui/support/Controls.h"
#include "ui/support/Desktop.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::ScriptedDialogsGuard;
using glow::testing::systemError;

namespace {
// Store size handed to ProjectMainBlock in every test here: 4 << 20 is 4,194,304 bytes.
constexpr uint64_t kStore = 4 << 20;

// A 38-byte image in the output store, with bytes after it that the card must not get.
void putImage(TMainForm& main) {
    ByteStore& out = main.document().outputStore();
    // Bytes 0 to 8191 are set to 0xAB first and the image then overwrites bytes 0 to 37 with 1 to
    // 38, so bytes 38 to 8191 stay 0xAB; a card file copied past the used length would show them
    // where zero padding is expected.
    for (uint32_t i = 0; i < 8192; ++i) out[i] = 0xAB;
    for (uint32_t i = 0; i < 38; ++i) out[i] = static_cast<uint8_t>(i + 1);
    // The used length of 38 is what marks the end of the image; everything after it is the 0xAB
    // tail.
    out.setUsedLength(38);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing card file fails the size
    // comparison instead of stopping the test.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
}  // namespace

class TFCocyfileTest : public QObject {
    Q_OBJECT
  private slots:
    void folderEditEndsWithSeparator() {
        auto main = ProjectMainBlock(kStore);
        TFCocyfile* f = main->forms().FCocyfile;
        QVERIFY(f->DirectoryEdit->text().endsWith('/'));
        QCOMPARE(f->DirectoryEdit->maxLength(), 255);
        // A folder typed without a trailing slash gets one appended.
        f->DirectoryEdit->setText("/mnt/card");
        QCOMPARE(f->DirectoryEdit->text(), QString("/mnt/card/"));
        // Clearing leaves the text empty rather than a lone slash.
        f->DirectoryEdit->clear();
        QCOMPARE(f->DirectoryEdit->text(), QString());
        // Typing d: yields d:/ with the cursor at 2, in front of the appended slash, so further
        // keys land before it.
        QTest::keyClicks(f->DirectoryEdit, "d:");
        QCOMPARE(f->DirectoryEdit->text(), QString("d:/"));
        QCOMPARE(f->DirectoryEdit->cursorPosition(), 2);
    }

    void removableVolumeIsOfferedFirst() {
        const QList<MountedVolume> volumes = {{"/", "ext4"},
                                              {"/boot/efi", "vfat", true, true},
                                              {"/media/ana/CARD", "vfat"},
                                              {"/run/media/ana/USB", "exfat"}};
        // The test expects the third entry: it comes ahead of the exfat mount, while the ext4 root
        // and the vfat entry with both flags set are passed over.
        QCOMPARE(firstRemovableVolume(volumes), QString("/media/ana/CARD"));
        // An upper-case VFAT is still matched.
        QCOMPARE(firstRemovableVolume({{"/", "ext4"}, {"/mnt/sd", "VFAT"}}), QString("/mnt/sd"));
        // A vfat mount whose third field is false gives no candidate, and the result is an empty
        // string.
        QCOMPARE(firstRemovableVolume({{"/", "ext4"}, {"/media/x", "vfat", false}}), QString());
        QVERIFY(!defaultCardFolder().isEmpty());
    }

    void okWritesTheSlotFile() {
        ScriptedDialogsGuard dialogs;
        auto main = ProjectMainBlock(kStore);
        QTemporaryDir dir;
        putImage(*main);
        // Index 1 of CBOProg gives the file name Vortel1.bif; the other tests leave the combo
        // alone and expect Vortel.bif.
        control<QComboBox>(*main, "CBOProg")->setCurrentIndex(1);
        QByteArray image;
        // The queued handler runs in place of the dialog's modal loop, and what it returns becomes
        // the dialog's result.
        dialogs->modal.push_back([&](QDialog* d) {
            auto* f = static_cast<TFCocyfile*>(d);
            f->DirectoryEdit->setText(dir.path());
            // What the card gets is the image as the command built it.
            const auto span = outputImage(main->document());
            image =
                QByteArray(reinterpret_cast<const char*>(span.data()), static_cast<qsizetype>(span.size()));
            f->BBOk->click();
            return f->result();
        });
        main->WritetoMMCClick();
        QCOMPARE(dialogs->modalShown, QStringList{"FCocyfile"});
        QCOMPARE(main->forms().FCocyfile->result(), int(QDialog::Accepted));
        QVERIFY(!main->forms().FCocyfile->isVisible());
        QVERIFY(dialogs->errors.isEmpty());
        const QByteArray file = readAll(dir.filePath("Vortel1.bif"));
        // paddedImageSize gives the file length: the image comes first and zeros fill the rest,
        // which also shows that none of the 0xAB tail was copied.
        const qsizetype size = static_cast<qsizetype>(paddedImageSize(static_cast<uint64_t>(image.size())));
        QCOMPARE(file.size(), size);
        QCOMPARE(file.left(image.size()), image);
        QCOMPARE(file.mid(image.size()), QByteArray(size - image.size(), '\0'));
        // After the write the gauge stands at 100 and status panel 3 shows the card memory line
        // for the padded size.
        QCOMPARE(control<QProgressBar>(*main, "Gauge")->value(), 100);
        QCOMPARE(main->statusText(3), QString::fromStdString(cardMemoryLine(static_cast<uint64_t>(size))));
        // The folder holds that one file and nothing else.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Vortel1.bif"});
        // The status bar says which file now holds the program.
        QCOMPARE(main->statusText(0), QStringLiteral("Written to %1/Vortel1.bif").arg(dir.path()));
        // The folder stays for the next opening.
        QCOMPARE(main->forms().FCocyfile->DirectoryEdit->text(), dir.path() + "/");
    }

    void failedWriteSaysSoAndCloses() {
        ScriptedDialogsGuard dialogs;
        auto main = ProjectMainBlock(kStore);
        QTemporaryDir dir;
        putImage(*main);
        // A subfolder that was never created, so opening the card file there fails with ENOENT.
        const QString missing = dir.filePath("no-card") + "/";
        dialogs->modal.push_back([&](QDialog* d) {
            auto* f = static_cast<TFCocyfile*>(d);
            f->DirectoryEdit->setText(missing);
            // Calls the handler directly instead of clicking; the expected message repeats the
            // folder as typed, slash included, before the file name.
            f->BBOkClick();
            return f->result();
        });
        main->WritetoMMCClick();
        QCOMPARE(dialogs->errors.size(), 1);
        QCOMPARE(dialogs->errors[0], "Cannot write " + missing + "Vortel.bif: " + systemError(ENOENT) +
                                         ".\nNo file was written.");
        // After the failure the dialog is closed, OK is left enabled for the next opening, and the
        // status bar does not claim a write.
        QVERIFY(!main->forms().FCocyfile->isVisible());
        QVERIFY(main->forms().FCocyfile->BBOk->isEnabled());
        QVERIFY(!main->statusText(0).startsWith("Written"));
    }

    // A failed write after a good one must not leave the good one's "Written to" standing.
    void failedWriteReplacesWrittenTo() {
        ScriptedDialogsGuard dialogs;
        auto main = ProjectMainBlock(kStore);
        QTemporaryDir dir;
        putImage(*main);
        auto writeTo = [&](const QString& folder) {
            // folder is captured by value and the rest by reference; the handler is queued and
            // taken by the WritetoMMCClick that follows.
            dialogs->modal.push_back([&, folder](QDialog* d) {
                auto* f = static_cast<TFCocyfile*>(d);
                f->DirectoryEdit->setText(folder);
                f->BBOk->click();
                return f->result();
            });
            main->WritetoMMCClick();
        };
        writeTo(dir.path());
        QCOMPARE(main->statusText(0), QStringLiteral("Written to %1/Vortel.bif").arg(dir.path()));
        // The same place again, where a folder now stands in the file's way.
        QVERIFY(QFile::remove(dir.filePath("Vortel.bif")));
        // A directory with the file's name makes opening the file for writing fail.
        QVERIFY(QDir(dir.path()).mkdir("Vortel.bif"));
        writeTo(dir.path());
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(dialogs->errors[0].startsWith("Cannot write " + dir.filePath("Vortel.bif")));
        // Status panel 0 goes from the earlier Written to message to Writing failed.
        QCOMPARE(main->statusText(0), QStringLiteral("Writing failed"));
    }

    void cancelWritesNothing() {
        ScriptedDialogsGuard dialogs;
        auto main = ProjectMainBlock(kStore);
        QTemporaryDir dir;
        putImage(*main);
        dialogs->modal.push_back([&](QDialog* d) {
            auto* f = static_cast<TFCocyfile*>(d);
            f->DirectoryEdit->setText(dir.path());
            f->BBCancel->click();
            return f->result();
        });
        main->WritetoMMCClick();
        // Cancel gives Rejected and the folder stays without files.
        QCOMPARE(main->forms().FCocyfile->result(), int(QDialog::Rejected));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void browseAsksForAFolder() {
        ScriptedDialogsGuard dialogs;
        auto main = ProjectMainBlock(kStore);
        TFCocyfile* f = main->forms().FCocyfile;
        f->DirectoryEdit->setText("/somewhere");
        // dialogs->files answers the next folder chooser; the chosen path gets the trailing slash
        // like typed text.
        dialogs->files.push_back("/media/ana/CARD");
        f->DirectoryEditButton->click();
        QCOMPARE(f->DirectoryEdit->text(), QString("/media/ana/CARD/"));
        dialogs->files.push_back(QString());  // cancelled
        // An empty answer leaves the previous folder in the edit.
        f->DirectoryEditButton->click();
        QCOMPARE(f->DirectoryEdit->text(), QString("/media/ana/CARD/"));
        // The browse button and the edit carry the accessible name and description checked here.
        QCOMPARE(f->DirectoryEditButton->accessibleName(), QString("Browse for folder"));
        QCOMPARE(f->DirectoryEdit->accessibleDescription(), QString("DirectoryEdit"));
    }

    void screenshot() {
        ScriptedDialogsGuard dialogs;
        auto main = ProjectMainBlock(kStore);
        dialogs->modal.push_back([&](QDialog* d) {
            // The handler only sets a folder, saves the picture and returns Rejected, so nothing
            // is written.
            static_cast<TFCocyfile*>(d)->DirectoryEdit->setText("/media/ana/CARD");
            glow::testing::saveScreenshot(d, "TFCocyfile");
            return int(QDialog::Rejected);
        });
        // Opened with showModal directly, not through the Copy To MMC command.
        main->forms().FCocyfile->showModal();
    }
};

QTEST_MAIN(TFCocyfileTest)
#include "TFCocyfile_test.moc"
