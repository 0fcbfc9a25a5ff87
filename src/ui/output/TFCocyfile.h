#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/common/TForm.h"

namespace glow {

// "Copy To MMC": writes the controller data image as the program slot's file on a card.
class TFCocyfile : public TForm {
    Q_OBJECT
  public:
    explicit TFCocyfile(MainWindow& main);
    // The program slot whose file OK writes (the main window's CBOProg, read as Write to MMC starts).
    void setProgramSlot(int slot) { programSlot_ = slot; }

  public slots:
    void DirectoryEditChange();
    void DirectoryEditBrowse();
    void BBOkClick();

  public:
    QLineEdit* DirectoryEdit = nullptr;
    QToolButton* DirectoryEditButton = nullptr;
    QPushButton* BBOk = nullptr;
    QPushButton* BBCancel = nullptr;

  protected:
    void FormShow() override;
    bool FormCloseQuery() override { return !writing_; }

  private:
    QString offeredFolder_;  // the folder put in the edit for the user, not typed
    bool writing_ = false;
    int programSlot_ = 0;
};

}  // namespace glow
