#pragma once
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/document/FrameRangeForm.h"

namespace glow {

// "Delete Frame(s)": deletes the chosen range, or inside it one frame of every n + 1.
class TFDelete : public FrameRangeForm {
    Q_OBJECT
  public:
    explicit TFDelete(MainWindow& main);

  public slots:
    void BDeleteClick();

  public:
    QRadioButton* RBAllFrame = nullptr;
    QRadioButton* RBSpace = nullptr;
    QLineEdit* ESpace = nullptr;
    QPushButton* BDelete = nullptr;

  protected:
    void FormShow() override;

  private:
    // Deletes one frame of every n + 1 inside the range, with the progress bar moving.
    bool DeleteSpacedFrames(int n);
    bool busy_ = false;
};

}  // namespace glow
