// The document replaced or written: New, Open, Save, Save As and Delete All Frames.
#include <QApplication>
#include <QFileInfo>
#include <QToolButton>
#include <utility>

#include "core/app/OpenDocument.h"
#include "core/document/FrameOps.h"
#include "core/document/ProjectFileIo.h"
#include "platform/Dialogs.h"
#include "platform/DiskSync.h"
#include "ui/app/TMainForm.h"
#include "ui/common/EditingPause.h"
#include "ui/document/TFSign.h"

namespace glow {
namespace {

// "Saving=" N "%" in status panel 0; the window is repainted, user input waits.
class SaveProgress : public ProgressDelegate {
  public:
    explicit SaveProgress(TMainForm& form) : form_(form) {}
    bool progress(int percent) override {
        form_.setStatusText(0, QStringLiteral("Saving=%1%").arg(percent));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }

  private:
    TMainForm& form_;
};

}  // namespace

QString TMainForm::projectFileFilter() { return QStringLiteral("Vortel LVX Files (*.lvx *.LVX)"); }

bool TMainForm::FilesaveClick() {
    if (saving_) return false;
    if (document().docFileName == "Untitled") return SaveAs1Click();
    return WriteProjectFile();
}

bool TMainForm::SaveAs1Click() {
    if (saving_ || !document().exists()) return false;
    const QString name = Dialogs::current().saveFile(this, QStringLiteral("Save As"),
                                                     QString::fromStdString(document().docFileName),
                                                     projectFileFilter(), QStringLiteral("lvx"));
    if (name.isEmpty()) return false;
    // The document takes the new name once it is written there: a Save As that fails leaves
    // the name and the caption as they were, so the next Save goes to the file it went to.
    std::string previous = std::exchange(document().docFileName, name.toStdString());
    if (!WriteProjectFile()) {
        document().docFileName = std::move(previous);
        return false;
    }
    setWindowTitle(name);
    return true;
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
        setStatusText(0, QStringLiteral("Saving failed"));
        Dialogs::current().error(this, QString::fromStdString(saved.error().message));
        return false;
    }
    document().modified = false;
    setSaveEnabled(false);
    return true;
}

void TMainForm::SBLoadClick() {
    if (saving_ || !QuerySaveChanges()) return;
    const QString name =
        Dialogs::current().openFile(this, QStringLiteral("Open"), QString(), projectFileFilter());
    if (name.isEmpty() || !QFileInfo(name).isFile()) return;
    ReadProjectFile(name);
}

MainWindow::OpenOutcome TMainForm::OpenProjectFile(const QString& path) {
    if (saving_ || !QuerySaveChanges()) return OpenOutcome::Cancelled;
    return ReadProjectFile(path) ? OpenOutcome::Opened : OpenOutcome::Failed;
}

bool TMainForm::ReadProjectFile(const QString& name) {
    OpenDocumentRequest request;
    request.path = name.toStdString();
    const QSize box = canvasBoxSize();
    request.canvasBoxWidth = box.width();
    request.canvasBoxHeight = box.height();
    // openDocument reads the file into the document and the wiring model, or changes nothing.
    auto opened = openDocument(project(), request);
    if (!opened) {
        Dialogs::current().error(
            this,
            QStringLiteral("Cannot open %1.\n%2").arg(name, QString::fromStdString(opened.error().message)));
        return false;
    }
    DocumentReplaced(&*opened);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    EnableEditing();
    enableCommands(Enable::Document, true);
    document().modified = false;
    setSaveEnabled(false);
    return true;
}

bool TMainForm::QuerySaveChanges() {
    if (!document().modified) return true;
    const auto answer = Dialogs::current().askYesNoCancel(
        this, QStringLiteral("Save changes to %1?").arg(QString::fromStdString(document().docFileName)));
    if (answer == Dialogs::Cancel) return false;
    if (answer == Dialogs::Yes) return FilesaveClick();
    return true;
}

void TMainForm::New1Click() {
    if (!QuerySaveChanges()) return;
    TFSign* sign = forms_.FSign;
    if (sign->showModal() != QDialog::Accepted) return;
    DocumentReplaced(&sign->presets());
    EnableEditing();
    enableCommands(Enable::Document, true);
    button(QStringLiteral("BBMove"))->setFocus();
}

void TMainForm::DeleteAllFrames1Click() {
    Document& doc = document();
    if (!doc.exists()) return;
    if (!Dialogs::current().askYesNo(this, QStringLiteral("Are you sure to delete all frames?"))) return;
    deleteAllFrames(doc);
    // The document is replaced as by New, of the same size and colour type; the colour panels
    // keep their colours.
    DocumentReplaced(nullptr);
}

}  // namespace glow
