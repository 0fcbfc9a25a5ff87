/*
 * Holds the one installed Dialogs object in a function-local static that starts as QtDialogs.
 * current() hands out a reference to it, and install() swaps it and returns the old one. The Qt
 * methods forward to QMessageBox, QFileDialog and QColorDialog. Every file, folder and colour
 * dialog uses Qt's own widget rather than the native one, and message boxes are titled with the
 * application name or "Confirm".
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace glow {

namespace {
std::unique_ptr<Dialogs>& slot() {
    // The static is created on first use, so the Qt implementation is in place before any install
    // and is what the first install hands back.
    static std::unique_ptr<Dialogs> instance = std::make_unique<QtDialogs>();
    return instance;
}
QString appTitle() { return QApplication::applicationName(); }
}  // namespace

// The reference points at the object a later install returns, so it stays usable only while the
// caller keeps that returned pointer.
Dialogs& Dialogs::current() { return *slot(); }

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs) {
    std::unique_ptr<Dialogs> previous = std::move(slot());
    slot() = std::move(dialogs);
    return previous;
}

void QtDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, appTitle(), text);
}

void QtDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, appTitle(), text);
}

Dialogs::Answer QtDialogs::askYesNoCancel(QWidget* parent, const QString& text) {
    auto r =
        QMessageBox::question(parent, QStringLiteral("Confirm"), text,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Any result other than Yes or No counts as Cancel.
    return r == QMessageBox::Yes ? Yes : r == QMessageBox::No ? No : Cancel;
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& text) {
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(parent, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString QtDialogs::openFile(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QStringList QtDialogs::openFiles(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter, nullptr,
                                         QFileDialog::DontUseNativeDialog);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter, const QString& defaultSuffix) {
    // A dialog object is built here because the default suffix, appended to a name typed without
    // one, can only be set on an instance.
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancel, or an accept with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, caption, dir,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

bool QtDialogs::chooseColor(QWidget* parent, const QColor& initial, QColor* chosen) {
    QColor c = QColorDialog::getColor(initial, parent, QString(), QColorDialog::DontUseNativeDialog);
    // An invalid colour means the user cancelled; *chosen is then left as it was.
    if (!c.isValid()) return false;
    *chosen = c;
    return true;
}

int QtDialogs::execModal(QDialog* dialog) { return dialog->exec(); }

}  // namespace glow
