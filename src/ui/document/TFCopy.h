#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/common/Result.h"
#include "ui/document/FrameRangeForm.h"

namespace glow {

// "Copy Frame(s)": copies the chosen range after another frame, or repeats each of its frames.
class TFCopy : public FrameRangeForm {
    Q_OBJECT
  public:
    explicit TFCopy(MainWindow& main);

  public slots:
    void PasteScrollChange();
    void BCopyClick();

  public:
    QGroupBox* PasteBox = nullptr;
    QScrollBar* PasteScroll = nullptr;
    FittingScrollArea* Panel1 = nullptr;
    QLabel* PasteImage = nullptr;
    QLineEdit* EPaste = nullptr;
    QRadioButton* RBPaste = nullptr;
    QRadioButton* RBRepeat = nullptr;
    QLineEdit* ERepeat = nullptr;
    QPushButton* BCopy = nullptr;

  protected:
    void FormShow() override;

  private:
    // Each frame of the range followed by r copies of itself.
    Status RepeatFrames(int r);
};

}  // namespace glow
