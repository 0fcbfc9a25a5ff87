#pragma once
// Base of every window but the main one: a dialog that keeps its control values between
// openings, with the show/close hooks the windows hang their logic on. A window reaches the
// main window only through its narrow interface (MainWindow), never through its widgets.
#include <QDialog>
#include <QString>

#include "ui/common/Controls.h"

namespace glow {

class MainWindow;
struct Forms;
struct Project;

class TForm : public QDialog {
    Q_OBJECT
  public:
    // formName is the global instance name ("FSign"), used as objectName.
    TForm(MainWindow& main, const QString& formName, const QString& caption);

    // Shows the window modally through the Dialogs seam; returns QDialog::Accepted or Rejected.
    int showModal();
    MainWindow& mainWindow() { return main_; }
    Project& project();
    // The other windows, to hand work to (a property dialog, a player).
    Forms& forms();

    void done(int result) override;

  protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    // False keeps the window open (e.g. while a preview plays).
    virtual bool FormCloseQuery() { return true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    MainWindow& main_;
};

}  // namespace glow
