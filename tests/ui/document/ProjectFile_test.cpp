// Save, Save As and Open from the main window, with the dialogs answered by the test.
#include "core/document/ProjectFile.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "core/app/OpenDocument.h"
#include "core/document/ProjectFileIo.h"
#include "platform/DiskSync.h"
#include "ui/app/TMainForm.h"
#include "ui/common/ColorPanel.h"
#include "ui/document/TFSign.h"
#include "ui/support/Controls.h"
#include "ui/support/Desktop.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::colorPanel;
using glow::testing::control;
using glow::testing::systemError;

namespace {
// 4 << 20 is 4,194,304 bytes of store for each window.
constexpr uint64_t kStore = 4 << 20;

// Also keeps what the file dialogs were asked with.
class RecordingDialogs : public glow::testing::ScriptedDialogs {
  public:
    // Filters and suffixes are appended in the order the open and save dialogs are asked.
    QStringList filters, suffixes;
    // Counts openFile calls, so a test can prove the open dialog never appeared.
    int opened = 0;
    // Records the call, then hands over to ScriptedDialogs so that the queued file names still
    // answer it.
    QString openFile(QWidget* w, const QString& c, const QString& d, const QString& filter) override {
        ++opened;
        filters << filter;
        return ScriptedDialogs::openFile(w, c, d, filter);
    }
    QString saveFile(QWidget* w, const QString& c, const QString& d, const QString& filter,
                     const QString& suffix) override {
        filters << filter;
        suffixes << suffix;
        return ScriptedDialogs::saveFile(w, c, d, filter, suffix);
    }
};

// Installs a RecordingDialogs for its lifetime and puts the previous Dialogs back when destroyed.
class DialogsGuard {
  public:
    // d_ is declared before previous_, and members are initialised in declaration order. So d_ is
    // set before previous_'s initialiser hands it to Dialogs::install.
    DialogsGuard() : d_(new RecordingDialogs), previous_(Dialogs::install(std::unique_ptr<Dialogs>(d_))) {}
    ~DialogsGuard() { Dialogs::install(std::move(previous_)); }
    RecordingDialogs* operator->() { return d_; }

  private:
    // Owned by the installed Dialogs slot, not by the guard. It is kept to reach the recording
    // lists while the guard is alive.
    RecordingDialogs* d_;
    std::unique_ptr<Dialogs> previous_;
};

// What every test here starts from: a main window, scripted dialogs and a scratch folder.
struct Session {
    // Members are destroyed in reverse order: the window goes first, then the previous dialogs
    // come back, then the scratch folder is removed. The window is also built only after the
    // recording dialogs are in place.
    QTemporaryDir dir;
    DialogsGuard dialogs;
    std::unique_ptr<TMainForm> main = ProjectMainBlock(kStore);
};

// A new width x height RGB document through the sign setup, with cell (1, 1) painted.
void newPaintedDocument(TMainForm& main, DialogsGuard& dialogs, int width = 8, int height = 8) {
    // The queued handler answers the sign setup that New1Click opens: it fills in width, height
    // and colour item 1, then presses OK.
    dialogs->modal.push_back([=](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText(QString::number(width));
        sign->LiHeight->setText(QString::number(height));
        sign->CBLColor->setCurrentIndex(1);
        sign->BBOKClick();
        return sign->result();
    });
    main.New1Click();
    // The paint goes into the work frame and is then stored into the frame store, so it is part of
    // what a save writes and what loadWorkFrame brings back.
    main.document().workFrame().at(1, 1) = 0x00FF00;
    main.document().storeWorkFrame();
}

QByteArray contents(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty array, so comparisons with it see no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 16 x 8 red-and-green document of three frames, speed 6, with board choices.
QString writeSampleFile(const QString& path) {
    // Built and saved without a window, straight through saveProjectFile. qFatal stops the run on
    // failure, since QVERIFY cannot return from a function that returns QString.
    Project p(kStore);
    p.document.createBlank({16, 8, 1});
    p.document.setFrameCount(3);
    p.document.frameStore().setSpeed(6);
    // openReplacesTheDocument reads this byte back as Color(0xFF) at cell (0, 0).
    p.document.frameStore()[22] = 0xFF;
    p.wiring.resetForSize(16, 8);
    // Mainboard 7, sub-board 3 and port 0's code 1024 + 5 are the values openReplacesTheDocument
    // checks after opening.
    p.wiring.choices = BoardChoices{7, 3, 2, 4};
    p.wiring.ports()[0].count = 1;
    p.wiring.ports()[0].code[0] = 1024 + 5;
    Status s = saveProjectFile(p.document, p.wiring, path.toStdString(), systemDiskSync());
    if (!s) qFatal("%s", s.error().message.c_str());
    return path;
}
}  // namespace

class ProjectFileTest : public QObject {
    Q_OBJECT
  private slots:
    void saveOfUntitledAsksForANameAndCancelWritesNothing();
    void saveAsWritesTheFileAndClearsModified();
    void editingIsOffWhileSaving();
    void saveIntoReadOnlyFolderKeepsModifiedAndTheOriginal();
    void saveOfAReadOnlyFileSaysSo();
    void aSaveThatFailsHalfwaySaysSoInTheStatusBar();
    void openAfterYesWithCancelledSaveAsLosesNothing();
    void openReplacesTheDocument();
    void openOfADamagedFileSaysWhatIsWrong();
    void openOfAMissingFileDoesNothing();
    void newAfterYesGoesOnOnlyWhenSaved();
    void exitAfterYesSavesThenCloses();
};

void ProjectFileTest::saveOfUntitledAsksForANameAndCancelWritesNothing() {
    Session session;
    auto& [dir, dialogs, main] = session;
    newPaintedDocument(*main, dialogs);
    // No file name is queued, so the Save As is cancelled. FilesaveClick returns false, the
    // document stays modified and Untitled, and no error is shown.
    QVERIFY(!main->FilesaveClick());
    // The save dialog was asked once, with suffix lvx and a filter that takes both letter cases.
    QCOMPARE(dialogs->suffixes, QStringList{"lvx"});
    QVERIFY(dialogs->filters.last().contains("*.lvx"));
    QVERIFY(dialogs->filters.last().contains("*.LVX"));
    QVERIFY(main->document().modified);
    QCOMPARE(main->document().docFileName, std::string("Untitled"));
    QVERIFY(dialogs->errors.isEmpty());
}

void ProjectFileTest::saveAsWritesTheFileAndClearsModified() {
    Session session;
    auto& [dir, dialogs, main] = session;
    newPaintedDocument(*main, dialogs);
    // The timer handler is run by hand; the check that follows sees Save enabled for the modified
    // document.
    main->Timer1Timer();
    QVERIFY(control<QToolButton>(*main, "Filesave")->isEnabled());
    const QString path = dir.filePath("show.lvx");
    dialogs->files.push_back(path);
    // Save As takes the queued path. Afterwards the title is the path, modified is cleared, Save
    // is disabled and the status reads Saving=100%.
    QVERIFY(main->SaveAs1Click());
    QCOMPARE(main->document().docFileName, path.toStdString());
    QCOMPARE(main->windowTitle(), path);
    QVERIFY(!main->document().modified);
    QVERIFY(!control<QToolButton>(*main, "Filesave")->isEnabled());
    QCOMPARE(main->statusText(0), QStringLiteral("Saving=100%"));
    QVERIFY(control<QToolButton>(*main, "SBPen")->isEnabled());
    const QByteArray first = contents(path);
    // The written size must equal projectFileSize for the same document.
    QCOMPARE(uint64_t(first.size()), projectFileSize(main->document()));

    // Save goes to the same name without asking, keeping the previous version as backup.
    main->document().workFrame().at(2, 2) = 0xFF;
    main->document().storeWorkFrame();
    QVERIFY(main->FilesaveClick());
    // Only one suffix was recorded, so this save asked for no name. The first file's bytes are now
    // in show.BAK.
    QCOMPARE(dialogs->suffixes.size(), 1);
    QCOMPARE(contents(dir.filePath("show.BAK")), first);
    QVERIFY(contents(path) != first);
}

void ProjectFileTest::editingIsOffWhileSaving() {
    Session session;
    // Named one by one: the lambda below uses `main`, and clang 14 captures no structured binding.
    QTemporaryDir& dir = session.dir;
    DialogsGuard& dialogs = session.dialogs;
    std::unique_ptr<TMainForm>& main = session.main;
    newPaintedDocument(*main, dialogs, 64, 32);
    main->document().setFrameCount(200);  // about 1.7 MB of file
    main->document().docFileName = dir.filePath("big.lvx").toStdString();
    main->show();
    // These start as true so that the checks fail if the single shot never runs.
    bool penDuring = true, menusDuring = true, closed = true;
    QString statusDuring;
    // A zero-delay single shot runs only when the event loop turns, which here happens inside
    // FilesaveClick. It reads the controls mid-save and tries to close the window.
    QTimer::singleShot(0, main.get(), [&] {
        penDuring = control<QToolButton>(*main, "SBPen")->isEnabled();
        menusDuring = control<QAction>(*main, "Open1")->isEnabled() && main->menuBar()->isEnabled();
        statusDuring = main->statusText(0);
        closed = main->close();
    });
    QVERIFY(main->FilesaveClick());
    QVERIFY(!penDuring);
    QVERIFY(!menusDuring);
    QVERIFY(!closed);
    QVERIFY(statusDuring.startsWith("Saving="));
    // After the save, the pen and the menu bar are on again, and the refused close has left the
    // window shown.
    QVERIFY(control<QToolButton>(*main, "SBPen")->isEnabled());
    QVERIFY(main->menuBar()->isEnabled());
    QVERIFY(main->isVisible());
}

void ProjectFileTest::saveIntoReadOnlyFolderKeepsModifiedAndTheOriginal() {
    Session session;
    auto& [dir, dialogs, main] = session;
    newPaintedDocument(*main, dialogs);
    const QString path = dir.filePath("show.lvx");
    dialogs->files.push_back(path);
    QVERIFY(main->FilesaveClick());
    const QByteArray original = contents(path);
    ::chmod(dir.path().toLocal8Bit().constData(), 0555);
    main->document().storeWorkFrame();
    main->Timer1Timer();

    // Root may write anywhere: the save runs as an ordinary user.
    const bool root = ::geteuid() == 0;
    // The effective user id is dropped for the save only and set back to 0 right after it.
    if (root) QCOMPARE(::seteuid(65534), 0);
    const bool saved = main->FilesaveClick();
    if (root) QCOMPARE(::seteuid(0), 0);
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);

    QVERIFY(!saved);
    QCOMPARE(dialogs->errors.size(), 1);
    // The single error names the folder.
    QVERIFY2(dialogs->errors[0].contains(dir.path()), qPrintable(dialogs->errors[0]));
    QVERIFY(main->document().modified);
    QVERIFY(control<QToolButton>(*main, "Filesave")->isEnabled());
    QCOMPARE(contents(path), original);
    // Hidden files are listed too, so any leftover temporary or backup file would show up; only
    // the original may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"show.lvx"});
}

void ProjectFileTest::saveOfAReadOnlyFileSaysSo() {
    Session session;
    auto& [dir, dialogs, main] = session;
    newPaintedDocument(*main, dialogs);
    const QString path = dir.filePath("show.lvx");
    dialogs->files.push_back(path);
    QVERIFY(main->FilesaveClick());
    const QByteArray original = contents(path);
    ::chmod(path.toLocal8Bit().constData(), 0444);
    main->document().storeWorkFrame();
    main->Timer1Timer();
    QVERIFY(!main->FilesaveClick());
    QCOMPARE(dialogs->errors,
             QStringList{QStringLiteral("Cannot write %1: the file is read-only.").arg(path)});
    QVERIFY(main->document().modified);
    QVERIFY(control<QToolButton>(*main, "Filesave")->isEnabled());
    QCOMPARE(contents(path), original);
    // As above, no backup or temporary file may be left beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"show.lvx"});
}

// A disk that fills up while the frames are written: the error, the old file kept, and the
// status bar says the save failed instead of the last percentage.
void ProjectFileTest::aSaveThatFailsHalfwaySaysSoInTheStatusBar() {
    Session session;
    newPaintedDocument(*session.main, session.dialogs, 64, 32);
    TMainForm& main = *session.main;
    main.document().setFrameCount(200);  // about 1.2 MB of frames
    const QString path = session.dir.filePath("big.lvx");
    session.dialogs->files.push_back(path);
    QVERIFY(main.FilesaveClick());
    const QByteArray original = contents(path);
    main.document().storeWorkFrame();
    main.Timer1Timer();
    // The panel is fetched before the failing save so its text can be read after it.
    auto* panel = control<QLabel>(main, "StatusPanel0");
    // The file may grow to 256 KB, as if the disk were full beyond that.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ, sent when a write passes RLIMIT_FSIZE, ends the process by default. Ignoring it
    // makes the write fail with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 256 KB is far below 200 frames of 3 * 64 * 32 + 2 = 6146 bytes each, about 1.2 MB, so the
    // write fails partway.
    small.rlim_cur = 256 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = main.FilesaveClick();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!ok);
    QCOMPARE(session.dialogs->errors,
             QStringList{QStringLiteral("Cannot write %1: %2.").arg(path, systemError(EFBIG))});
    // Saving failed replaces the percentage the save had reached.
    QCOMPARE(panel->text(), QStringLiteral("Saving failed"));
    QVERIFY(main.document().modified);
    QCOMPARE(contents(path), original);
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.lvx"});
    // The next save that works says so as before.
    QVERIFY(main.FilesaveClick());
    QCOMPARE(panel->text(), QStringLiteral("Saving=100%"));
}

void ProjectFileTest::openAfterYesWithCancelledSaveAsLosesNothing() {
    Session session;
    auto& [dir, dialogs, main] = session;
    const QString sample = writeSampleFile(dir.filePath("sample.lvx"));
    newPaintedDocument(*main, dialogs);
    // Yes means save first, and the empty name cancels that Save As. The open then goes no
    // further: the sample name stays queued and the open dialog is never asked, so opened stays 0.
    dialogs->answers.push_back(Dialogs::Yes);
    dialogs->files.push_back(QString());  // Save As cancelled
    dialogs->files.push_back(sample);     // would be the file to open
    main->SBLoadClick();
    QCOMPARE(dialogs->questions.last(), QStringLiteral("Save changes to Untitled?"));
    QCOMPARE(dialogs->opened, 0);
    QCOMPARE(main->document().width(), 8);
    QCOMPARE(main->document().workFrame().at(1, 1), Color(0x00FF00));
    // Reloading the work frame from the store shows that the painted cell survived in the store
    // too, not only in the work frame.
    main->document().loadWorkFrame();
    QCOMPARE(main->document().workFrame().at(1, 1), Color(0x00FF00));
    QVERIFY(main->document().modified);
    QCOMPARE(main->document().docFileName, std::string("Untitled"));
}

void ProjectFileTest::openReplacesTheDocument() {
    Session session;
    auto& [dir, dialogs, main] = session;
    const QString sample = writeSampleFile(dir.filePath("sample.LVX"));
    main->show();
    newPaintedDocument(*main, dialogs);
    // The line tool is chosen before opening, so the pen being selected afterwards is a change the
    // open made.
    main->canvas().SBLineClick();
    // No means the painted document is dropped without saving.
    dialogs->answers.push_back(Dialogs::No);
    dialogs->files.push_back(sample);
    main->SBLoadClick();
    QVERIFY2(dialogs->errors.isEmpty(), qPrintable(dialogs->errors.join("; ")));
    const Document& doc = main->document();
    QCOMPARE(doc.geometry(), (Geometry{16, 8, 1}));
    QCOMPARE(doc.frameCount(), 3);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 2);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 0);
    // The zoom is what openedDocumentZoom gives for the ScrollBox's size and a 16 x 8 sign.
    QCOMPARE(doc.editor.zoom, openedDocumentZoom(control<QScrollArea>(*main, "ScrollBox")->width(),
                                                 control<QScrollArea>(*main, "ScrollBox")->height(), 16, 8));
    QCOMPARE(doc.workFrame().at(0, 0), Color(0xFF));
    QCOMPARE(doc.editor.currentTool, int(ToolPen));
    QVERIFY(control<QToolButton>(*main, "SBPen")->isChecked());
    QVERIFY(!colorPanel(*main, PanelBlue)->isEnabled());  // red and green only
    QVERIFY(colorPanel(*main, PanelYellow)->isEnabled());
    QCOMPARE(control<ColorPanel>(*main, "PCLeft")->color(), Color(255));
    // The commands that need a document are all on after the open.
    for (QAction* a : {control<QAction>(*main, "OpenWiring"), control<QAction>(*main, "Sendon56K"),
                       control<QAction>(*main, "WritetoMMC"), control<QAction>(*main, "SaveAs1")})
        QVERIFY(a->isEnabled());
    QVERIFY(control<QToolButton>(*main, "SBSEnd")->isEnabled());
    QVERIFY(control<QToolButton>(*main, "SBMMC")->isEnabled());
    QVERIFY(control<QToolButton>(*main, "SBInsert")->isEnabled());
    QCOMPARE(control<QSlider>(*main, "sTBSpeed")->value(), 6);
    QVERIFY(!doc.modified);
    QVERIFY(!control<QToolButton>(*main, "Filesave")->isEnabled());
    QCOMPARE(doc.docFileName, sample.toStdString());
    QCOMPARE(main->wiring().choices.mainboard, 7);
    QCOMPARE(main->wiring().choices.subBoard, 3);
    QCOMPARE(main->wiring().ports()[0].code[0], 1024u + 5);
    // Timer1 is running after the open.
    QVERIFY(control<QTimer>(*main, "Timer1")->isActive());
    glow::testing::saveScreenshot(main.get(), "MainFormOpened");
}

void ProjectFileTest::openOfADamagedFileSaysWhatIsWrong() {
    Session session;
    auto& [dir, dialogs, main] = session;
    const QString sample = writeSampleFile(dir.filePath("cut.lvx"));
    // Cutting 150 bytes off the end leaves the file stopping inside the frame data.
    QFile::resize(sample, QFileInfo(sample).size() - 150);
    newPaintedDocument(*main, dialogs);
    dialogs->answers.push_back(Dialogs::No);
    dialogs->files.push_back(sample);
    main->SBLoadClick();
    // One error naming the file and the cause; the painted Untitled document stays as it was.
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY2(dialogs->errors[0].contains("cut.lvx"), qPrintable(dialogs->errors[0]));
    QVERIFY2(dialogs->errors[0].contains("ends inside the frames"), qPrintable(dialogs->errors[0]));
    QCOMPARE(main->document().width(), 8);
    QVERIFY(main->document().modified);
    QCOMPARE(main->document().docFileName, std::string("Untitled"));
}

void ProjectFileTest::openOfAMissingFileDoesNothing() {
    Session session;
    auto& [dir, dialogs, main] = session;
    // No document exists before this open, and the named file does not exist either.
    dialogs->files.push_back(dir.filePath("none.lvx"));
    main->SBLoadClick();
    // No message is shown, there is still no document, and the editing tools are still off.
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(!main->document().exists());
    QVERIFY(!control<QToolButton>(*main, "SBPen")->isEnabled());
}

void ProjectFileTest::newAfterYesGoesOnOnlyWhenSaved() {
    Session session;
    auto& [dir, dialogs, main] = session;
    newPaintedDocument(*main, dialogs);
    // Counts the sign setups shown so far, so each New can be checked for whether it opened one.
    const int setups = dialogs->modalShown.count("FSign");
    dialogs->answers.push_back(Dialogs::Yes);
    main->New1Click();  // Save As cancelled: no sign setup
    QCOMPARE(dialogs->modalShown.count("FSign"), setups);
    QVERIFY(main->document().modified);
    dialogs->answers.push_back(Dialogs::Yes);
    // This time Save As gets a name: the file is written, and then the sign setup opens once.
    dialogs->files.push_back(dir.filePath("kept.lvx"));
    main->New1Click();
    QCOMPARE(dialogs->modalShown.count("FSign"), setups + 1);
    QVERIFY(QFileInfo(dir.filePath("kept.lvx")).isFile());
}

void ProjectFileTest::exitAfterYesSavesThenCloses() {
    Session session;
    auto& [dir, dialogs, main] = session;
    newPaintedDocument(*main, dialogs);
    main->show();
    dialogs->answers.push_back(Dialogs::Yes);
    dialogs->files.push_back(dir.filePath("last.lvx"));
    // Exit asks, saves under the queued name and then closes the window.
    main->Exit1Click();
    QVERIFY(!main->isVisible());
    QVERIFY(QFileInfo(dir.filePath("last.lvx")).isFile());
}

QTEST_MAIN(ProjectFileTest)
#include "ProjectFile_test.moc"
