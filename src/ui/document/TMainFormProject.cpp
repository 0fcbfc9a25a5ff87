// Saving and opening project files from the main window.
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>

#include "core/app/OpenDocument.h"
#include "core/document/ProjectFileIo.h"
#include "platform/Dialogs.h"
#include "platform/DiskSync.h"
#include "ui/app/TMainForm.h"

namespace glow {
namespace {

// "Saving=" N "%" in status panel 0; the window is repainted, user input waits.
class SaveProgress : public ProgressDelegate {
  public:
    explicit SaveProgress(TMainForm& form) : form_(form) {}
    // Always returns true, so the save never stops from here.
    bool progress(int percent) override {
        form_.setStatusText(0, QStringLiteral("Saving=%1%").arg(percent));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }

  private:
    TMainForm& form_;
};

// While a save runs, nothing may change the document it reads: menus, tool bars and the
// editing area are off, and come back as they were.
class EditingPause {
  public:
    explicit EditingPause(TMainForm& form) {
        // The menu bar, the central widget and every tool bar among the form's children are
        // candidates.
        widgets_ << form.menuBar() << form.centralWidget();
        for (QToolBar* bar : form.findChildren<QToolBar*>()) widgets_ << bar;
        // Widgets already off are dropped, so the destructor turns back on only the ones this
        // pause turned off.
        widgets_.removeIf([](QWidget* w) { return !w->isEnabled(); });
        for (QWidget* w : widgets_) w->setEnabled(false);
    }
    ~EditingPause() {
        for (QWidget* w : widgets_) w->setEnabled(true);
    }

  private:
    QList<QWidget*> widgets_;
};

}  // namespace

QString TMainForm::projectFileFilter() { return QStringLiteral("Vortel LVX Files (*.lvx *.LVX)"); }

bool TMainForm::FilesaveClick() {
    // saving_ turns away a second save, since processEvents inside a running save still delivers
    // non-input events.
    if (saving_) return false;
    // An untitled document goes through Save As to get a name.
    if (document().docFileName == "Untitled") return SaveAs1Click();
    return WriteProjectFile();
}

bool TMainForm::SaveAs1Click() {
    if (saving_ || !document().exists()) return false;
    const QString name = Dialogs::current().saveFile(this, QStringLiteral("Save As"),
                                                     QString::fromStdString(document().docFileName),
                                                     projectFileFilter(), QStringLiteral("lvx"));
    // A cancelled dialog leaves the name and title unchanged and reports no save.
    if (name.isEmpty()) return false;
    // The new name is kept even if the write below fails.
    document().docFileName = name.toStdString();
    setWindowTitle(name);
    return WriteProjectFile();
}

bool TMainForm::WriteProjectFile() {
    saving_ = true;
    Status saved;
    {
        EditingPause pause(*this);
        SaveProgress progress(*this);
        saved = saveProjectFile(document(), wiring(), document().docFileName, systemDiskSync(), &progress);
    }
    saving_ = false;
    if (!saved) {
        Dialogs::current().error(this, QString::fromStdString(saved.error().message));
        return false;
    }
    // Only a successful save clears modified and turns Save off.
    document().modified = false;
    setSaveEnabled(false);
    return true;
}

void TMainForm::SBLoadClick() {
    // Unsaved changes are offered for saving first; if QuerySaveChanges returns false, nothing is
    // opened.
    if (saving_ || !QuerySaveChanges()) return;
    const QString name =
        Dialogs::current().openFile(this, QStringLiteral("Open"), QString(), projectFileFilter());
    // A cancelled dialog, or a path that is not a regular file, returns quietly.
    if (name.isEmpty() || !QFileInfo(name).isFile()) return;

    OpenDocumentRequest request;
    request.path = name.toStdString();
    request.canvasBoxWidth = ScrollBox->width();
    request.canvasBoxHeight = ScrollBox->height();
    // The new document is sized against the current ScrollBox, and the result carries its colour
    // type presets on success.
    auto opened = openDocument(project(), request);
    if (!opened) {
        Dialogs::current().error(
            this,
            QStringLiteral("Cannot open %1.\n%2").arg(name, QString::fromStdString(opened.error().message)));
        return;
    }
    DiscardFloating();  // a block lifted from the old document has no place in this one
    Document& doc = document();
    {
        // Blocked so that setting the range and position does not run ImageScrollChange; the steps
        // below do its work directly.
        const QSignalBlocker block(ImageScroll);
        ImageScroll->setRange(0, doc.lastFrameIndex());
        ImageScroll->setValue(0);
    }
    LoadThumbs();
    Timer1->start();
    SelectFrame(0, false);
    ClearThumbs();
    LoadThumbs();
    doc.loadWorkFrame();
    RenderWorkFrame();
    // Lets the loaded frame paint before the rest of the setup, without taking user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    SBPen->setChecked(true);
    SBPenClick();
    ApplyColorTypePresets(*opened);
    for (QAction* a : {OpenWiring, Sendon56K, WritetoMMC}) a->setEnabled(true);
    SBSEnd->setEnabled(true);
    SBMMC->setEnabled(true);
    EnableEditing();
    {
        const QSignalBlocker block(sTBSpeed);
        sTBSpeed->setValue(doc.frameStore().speed());
    }
    // Cleared last, so the opened document starts unmodified whatever the setup above did.
    doc.modified = false;
    setSaveEnabled(false);
}

}  // namespace glow
