#pragma once
// The run view: plays the preview movie on the design picture at the placed pixel positions.
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include "core/common/Picture.h"
#include "core/output/RunView.h"
#include "ui/common/TForm.h"

namespace glow {

// Shows a core picture; only the part on screen is converted on each repaint, so a large
// picture can be repainted every frame.
class RunImage : public QWidget {
    Q_OBJECT
  public:
    explicit RunImage(QWidget* parent = nullptr);
    // The picture must outlive the widget's use of it (nullptr shows nothing).
    void setPicture(const Picture* picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const Picture* picture_ = nullptr;
};

class TFRunView : public TForm {
    Q_OBJECT
  public:
    explicit TFRunView(MainWindow& main);

    // ---- handlers
    void FormShow() override;
    void BRunClick();
    void BCloseClick();
    void FormClose() override;
    void FormResize();

    // ---- routines
    void PlayRunView();
    void DrawRunFrame();

    // ---- components
    QScrollArea* sa = nullptr;
    RunImage* RImage = nullptr;
    QPushButton* BRun = nullptr;
    QPushButton* BClose = nullptr;
    // The playing loop: one frame per timeout, the next started after the frame's delay.
    QTimer* RunTimer = nullptr;

    // Set to end the playing loop; other windows set it before they take over the output store.
    bool RunViewStop = false;
    const Picture& runBitmap() const { return RunBitmap; }
    // The index of the frame drawn last (for the status of the loop and for tests).
    uint32_t lastFrame() const { return lastFrame_; }
    bool playing() const { return RunTimer->isActive(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void RunTimerTimer();

    Picture RunBitmap;
    RunSequence sequence_;
    uint32_t lastFrame_ = 0;
};

}  // namespace glow
