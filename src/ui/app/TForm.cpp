/*
 * Gives each secondary window its name and caption and the hook order: FormShow after a
 * non-spontaneous show, and FormCloseQuery before FormClose on done, close and reject.
 */
#include "ui/app/TForm.h"

#include <QCloseEvent>
#include <QWidget>

#include "platform/Dialogs.h"
#include "ui/app/TMainForm.h"

namespace glow {

TForm::TForm(TMainForm& main, const QString& formName, const QString& caption) : QDialog(&main), main_(main) {
    setObjectName(formName);
    setWindowTitle(caption);
    setAccessibleDescription(formName);
}

Project& TForm::project() { return main_.project(); }

int TForm::showModal() { return Dialogs::current().execModal(this); }

void TForm::done(int result) {
    // A refusal leaves the dialog open and skips FormClose.
    if (!FormCloseQuery()) return;
    FormClose();
    QDialog::done(result);
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized, and do not
    // rerun FormShow.
    if (!event->spontaneous()) FormShow();
}

void TForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape and Cancel go through done, so they too can be refused.
void TForm::reject() { done(QDialog::Rejected); }

void nameControl(QWidget* widget, const QString& componentName, const QString& humanName) {
    widget->setObjectName(componentName);
    widget->setAccessibleDescription(componentName);
    if (!humanName.isEmpty()) {
        widget->setAccessibleName(humanName);
        if (widget->toolTip().isEmpty()) widget->setToolTip(humanName);
    }
}

void describeChildren(QWidget* root) {
    // Names beginning with qt_ belong to Qt's internal widgets and are skipped; a description
    // already set is kept.
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(w->objectName());
}

}  // namespace glow
