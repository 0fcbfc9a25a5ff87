#include "ui/common/TForm.h"

#include <QCloseEvent>
#include <QWidget>

#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"
#include "ui/common/ScreenFit.h"

namespace glow {

TForm::TForm(MainWindow& main, const QString& formName, const QString& caption)
    : QDialog(&main), main_(main) {
    setObjectName(formName);
    setWindowTitle(caption);
    setAccessibleDescription(formName);
}

Project& TForm::project() { return main_.project(); }

Forms& TForm::forms() { return main_.forms(); }

int TForm::showModal() { return Dialogs::current().execModal(this); }

void TForm::done(int result) {
    if (!FormCloseQuery()) return;
    FormClose();
    QDialog::done(result);
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    FormShow();
    // After the window has sized itself for this opening (a sign's size, a picture), so no
    // window opens larger than the screen or past its edges, whatever it asked for.
    keepOnScreen(this, &main_);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm::reject() { done(QDialog::Rejected); }

}  // namespace glow
