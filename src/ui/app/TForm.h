#pragma once
// Base of every window but the main one: a dialog that keeps its control values between
// openings, with the show/close hooks the windows hang their logic on.
#include <QDialog>
#include <QString>

namespace glow {

class TMainForm;
struct Project;

class TForm : public QDialog {
    Q_OBJECT
  public:
    // formName is the global instance name ("FSign"), used as objectName.
    TForm(TMainForm& main, const QString& formName, const QString& caption);

    // Shows the window modally through the Dialogs seam; returns QDialog::Accepted or Rejected.
    int showModal();
    TMainForm& mainForm() { return main_; }
    Project& project();

    void done(int result) override;

  protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    // False keeps the window open (e.g. while a preview plays).
    virtual bool FormCloseQuery() { return true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    TMainForm& main_;
};

// Names a control for tests and assistive technology: objectName and accessibleDescription
// are the component name; icon-only and custom widgets also get a human name and tooltip.
void nameControl(QWidget* widget, const QString& componentName, const QString& humanName = QString());
// Gives every named child without a description its component name as description.
void describeChildren(QWidget* root);

}  // namespace glow
