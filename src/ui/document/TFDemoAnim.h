#pragma once
// The preview player: plays the movie in OutputStore in a borderless window in the middle
// of the desktop until the window loses the focus, then blanks it and closes itself.
// A timer on the window thread steps the frames, so the program stays usable while it plays.
#include <QImage>
#include <optional>

#include "core/document/PreviewPlayer.h"
#include "ui/common/TForm.h"

class QFrame;
class QLabel;
class QTimer;

namespace glow {

class FittingScrollArea;

class TFDemoAnim : public TForm {
    Q_OBJECT
  public:
    explicit TFDemoAnim(MainWindow& main);

    // Sets OutputStore byte 0 to 0, places the window in the middle of the desktop and
    // shows it without waiting.
    void ShowDemoMovie();

    void Timer1Timer();
    void FormDeactivate();
    void PlayPreview();
    void ReadPreviewFrame();
    void ShowPreviewFrame();
    void ShowPreviewBitmap();
    void ClearPreviewPlanes();

    bool isPlaying() const { return playing_; }
    bool previewEnded() const { return PreviewEnded; }
    // What the picture shows now, one pixel per sign cell.
    const QImage& displayedFrame() const { return displayPlanes_; }

    QFrame* Panel1 = nullptr;
    QFrame* Pdemo = nullptr;
    QFrame* PPDemo = nullptr;
    // Holds the picture; it scrolls only where the screen is too small for it.
    FittingScrollArea* ImageBox = nullptr;
    QLabel* Image = nullptr;
    QTimer* Timer1 = nullptr;

  signals:
    // A frame of the movie has been shown: its number in the round.
    void frameShown(int index);

  protected:
    void FormShow() override;
    bool FormCloseQuery() override { return PreviewEnded; }
    void changeEvent(QEvent* event) override;
    // Escape stops the play as losing the focus does; the window then closes itself.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void PlayStep();
    void endPlay();
    void applyLayout();

    Geometry geometry_;
    PreviewLayout layout_;
    std::optional<PreviewRound> round_;
    QTimer* frameTimer_ = nullptr;
    QImage workPlanes_;
    QImage displayPlanes_;
    bool PreviewStop = false;
    bool PreviewEnded = true;
    bool playing_ = false;
    bool wasActive_ = false;
};

}  // namespace glow
