#pragma once
// A Dialogs implementation for tests: answers come from queues the test fills, every
// message is recorded, and modal windows are driven by handlers instead of a human.
#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

#include "platform/Dialogs.h"

namespace glow::testing {

class ScriptedDialogs : public Dialogs {
  public:
    // Runs with the window shown; returns the window's result.
    using ModalHandler = std::function<int(QDialog*)>;

    QStringList messages;  // message() and error() texts, in order
    QStringList errors;    // error() texts only
    QStringList questions;
    QStringList modalShown;  // objectName of each window shown modally
    std::deque<Answer> answers;
    std::deque<bool> yesNo;
    std::deque<QString> files;          // open/save/folder answers; empty string = cancelled
    std::deque<QStringList> fileLists;  // multi-select open answers; empty list = cancelled
    std::deque<QColor> colors;          // an invalid colour = cancelled
    std::deque<ModalHandler> modal;

    void message(QWidget*, const QString& text) override;
    void error(QWidget*, const QString& text) override;
    Answer askYesNoCancel(QWidget*, const QString& text) override;
    bool askYesNo(QWidget*, const QString& text) override;
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override;
    QStringList openFiles(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override;
    QString chooseFolder(QWidget*, const QString&, const QString&) override;
    bool chooseColor(QWidget*, const QColor&, QColor* chosen) override;
    int execModal(QDialog* dialog) override;
};

// Installs a ScriptedDialogs for the lifetime of the guard.
class ScriptedDialogsGuard {
  public:
    ScriptedDialogsGuard();
    ~ScriptedDialogsGuard();
    ScriptedDialogs& operator*() { return *scripted_; }
    ScriptedDialogs* operator->() { return scripted_; }

  private:
    ScriptedDialogs* scripted_;
    std::unique_ptr<Dialogs> previous_;
};

}  // namespace glow::testing

class QWidget;
namespace glow::testing {
// Saves a picture of the widget as <name>.png into $GLOWEDIT_SCREENSHOT_DIR when it is set,
// so a person can look at the windows the tests drive.
void saveScreenshot(QWidget* widget, const QString& name);
}  // namespace glow::testing
