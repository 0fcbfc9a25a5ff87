/*
 * Runs the "Delete Frame(s)" dialog. It adds a choice between deleting the whole chosen range and
 * deleting spaced frames inside it, with the spacing typed in ESpace. FormShow resets the spacing
 * to 1 and the mode to the whole range. Apply rejects a reversed range and runs the chosen
 * document operation; the spaced run reports its percentage on the shared progress bar. The dialog
 * closes with accept only on success.
 */
#include "ui/document/TFDelete.h"

#include <QApplication>

#include "core/document/FrameRange.h"
#include "core/document/SignSetup.h"
#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"

namespace glow {

TFDelete::TFDelete(MainWindow& main)
    : FrameRangeForm(main, QStringLiteral("FDelete"), QStringLiteral("Delete Frame(s)")) {
    const ModeChoice modes =
        addModeChoice(this, QStringLiteral("Delete appoint range of all frame"), QStringLiteral("RBAllFrame"),
                      QStringLiteral("Space frame numbers"), QStringLiteral("RBSpace"),
                      QStringLiteral("ESpace"), QStringLiteral("Frames kept between deleted frames"));
    RBAllFrame = modes.first;
    RBSpace = modes.second;
    ESpace = modes.number;
    body_->addLayout(modes.layout);
    BDelete = addCommandButton(QStringLiteral("Delete"), QStringLiteral("BDelete"));
    connect(BDelete, &QPushButton::clicked, this, &TFDelete::BDeleteClick);
}

void TFDelete::FormShow() {
    FrameRangeForm::FormShow();
    ESpace->setText(QStringLiteral("1"));
    RBAllFrame->setChecked(true);
}

void TFDelete::BDeleteClick() {
    // Refuses a second delete while DeleteSpacedFrames is still running.
    if (busy_) return;
    const int first = firstFrame(), last = lastFrame();
    if (last < first) return showMessage(QString::fromUtf8(kParameterMistakeMessage));
    if (RBAllFrame->isChecked()) {
        const Status s = deleteFrameRange(project().document, first, last);
        if (!s) return showMessage(QString::fromStdString(s.error().message));
    } else {
        const Result<int> n = parseWholeNumber(ESpace->text().toStdString());
        if (!n) return Dialogs::current().error(this, QString::fromStdString(n.error().message));
        // DeleteSpacedFrames has already shown any failure, so a false result just leaves the
        // dialog open.
        if (!DeleteSpacedFrames(*n)) return;
    }
    accept();
}

bool TFDelete::DeleteSpacedFrames(int n) {
    busy_ = true;
    // The dialog is disabled and the callback processes only non-input events. The progress bar
    // repaints, but no bar or edit can change while frames are being removed.
    setEnabled(false);
    const Status s =
        deleteSpacedFrames(project().document, firstFrame(), lastFrame(), n, [this](int percent) {
            ProgressBar->setValue(percent);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    // The dialog is enabled again and busy_ cleared before the result is looked at, so a failure
    // leaves the dialog usable.
    setEnabled(true);
    busy_ = false;
    if (!s) showMessage(QString::fromStdString(s.error().message));
    return s.ok();
}

}  // namespace glow
