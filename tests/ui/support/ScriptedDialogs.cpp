/*
 * Implements the scripted dialogs: each call records its text and returns the next answer queued
 * by the test, or a cancel-like default when that queue is empty. openFile, saveFile and
 * chooseFolder all take from the same files queue, so answers must be queued in call order. The
 * guard swaps its instance in and restores the previous dialogs on destruction.
 */
#include "ui/support/ScriptedDialogs.h"

namespace glow::testing {

namespace {
template <typename T>
T pop(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}
}  // namespace

void ScriptedDialogs::message(QWidget*, const QString& text) { messages << text; }

void ScriptedDialogs::error(QWidget*, const QString& text) {
    messages << text;
    // Errors are logged in both lists, so messages holds every shown text in order.
    errors << text;
}

Dialogs::Answer ScriptedDialogs::askYesNoCancel(QWidget*, const QString& text) {
    questions << text;
    return pop(answers, Cancel);
}

bool ScriptedDialogs::askYesNo(QWidget*, const QString& text) {
    questions << text;
    return pop(yesNo, false);
}

QString ScriptedDialogs::openFile(QWidget*, const QString&, const QString&, const QString&) {
    return pop(files, QString());
}

QStringList ScriptedDialogs::openFiles(QWidget*, const QString&, const QString&, const QString&) {
    return pop(fileLists, QStringList());
}

QString ScriptedDialogs::saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) {
    return pop(files, QString());
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString&, const QString&) {
    return pop(files, QString());
}

bool ScriptedDialogs::chooseColor(QWidget*, const QColor&, QColor* chosen) {
    // An invalid colour, including the default from an empty queue, counts as cancelled and leaves
    // *chosen unchanged.
    QColor c = pop(colors, QColor());
    if (!c.isValid()) return false;
    *chosen = c;
    return true;
}

int ScriptedDialogs::execModal(QDialog* dialog) {
    modalShown << dialog->objectName();
    ModalHandler handler = pop(modal, ModalHandler());
    // Preset so that a handler that hides the dialog without calling done() still yields Rejected.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    int result = QDialog::Rejected;
    if (handler) result = handler(dialog);
    // The handler may have closed the window itself (OK, Cancel); otherwise close it now.
    if (dialog->isVisible())
        dialog->done(result);
    else
        result = dialog->result();
    return result;
}

ScriptedDialogsGuard::ScriptedDialogsGuard() {
    auto scripted = std::make_unique<ScriptedDialogs>();
    scripted_ = scripted.get();
    previous_ = Dialogs::install(std::move(scripted));
}

ScriptedDialogsGuard::~ScriptedDialogsGuard() { Dialogs::install(std::move(previous_)); }

}  // namespace glow::testing

#include <QDir>
#include <QWidget>

namespace glow::testing {
void saveScreenshot(QWidget* widget, const QString& name) {
    const QByteArray dir = qgetenv("GLOWEDIT_SCREENSHOT_DIR");
    // Without GLOWEDIT_SCREENSHOT_DIR nothing is saved; otherwise the folder is created as needed.
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
}
}  // namespace glow::testing
