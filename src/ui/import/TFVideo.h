/*
 * Declares the video import form and the widget that shows its picture. VideoScreen keeps one
 * QImage, which setFrame replaces and paintEvent draws. TFVideo owns the decoder, view, processing
 * settings and processor, and hands them out only as const references. Its slots answer the form's
 * buttons, sliders and check boxes. Play state is split between the play timer and the atEnd_,
 * running_, stopRequested_ and closeRequested_ flags.
 */
#pragma once
// "Load Video Files": a video opened through FFmpeg, played, stepped and processed in the
// player, and its frames From .. To - 1 appended to the document one by one.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "core/import/VideoImport.h"
#include "platform/import/VideoDecoder.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TForm.h"

namespace glow {

// The player's picture: the current frame, zoomed and processed, at the widget's size.
class VideoScreen : public QWidget {
    Q_OBJECT
  public:
    explicit VideoScreen(QWidget* parent);
    void setFrame(const QImage& frame);
    // Returns a reference to frame_, so a caller holding it sees the image that later setFrame
    // calls put there.
    const QImage& frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage frame_;
};

// Every widget pointer below starts as null, so none may be used before the controls exist.
class TFVideo : public TForm {
    Q_OBJECT
  public:
    explicit TFVideo(MainWindow& main);

    // These accessors return references into the form, so they are valid only while the form lives
    // and always show its current state.
    const VideoDecoder& decoder() const { return decoder_; }
    const VideoProcessing& processing() const { return processing_; }
    const VideoView& view() const { return view_; }
    bool running() const { return running_; }
    // Whether the player is playing is read from the timer itself, so no separate flag has to be
    // kept in step with it. playTimer_ must be created before this is called.
    bool playing() const { return playTimer_->isActive(); }
    // How long opening a video may take before its progress window shows.
    qint64 openProgressDelayMs = 1000;

  public slots:
    void btnPlayerOpenFileClick();
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void btnReachFrameClick();
    void VideoGPlayerEndOfStream();
    void VideoGGraphBuilt();
    void TBPlayChange();
    void tbrZoomChange();
    void tbrZoomXChange();
    void tbrZoomYChange();
    void tbrBrightnessChange();
    void tbrConstrastChange();
    void tbrSaturationChange();
    void tbrHueChange();
    void chkGreyScaleClick();
    void chkInvertColorsClick();
    void btnResetAllClick();
    void RGColorClick();
    void BCloseClick();
    void BApplyClick();

  public:
    QPushButton* btnPlayerOpenFile = nullptr;
    QLineEdit* edtPlayerClip = nullptr;
    VideoScreen* VideoG = nullptr;
    QToolButton* btnPlay = nullptr;
    QToolButton* btnPause = nullptr;
    QToolButton* btnStop = nullptr;
    QSlider* TBPlay = nullptr;
    QLineEdit* edtReachFrameNumber = nullptr;
    QLineEdit* edtLastFrameNumber = nullptr;
    QPushButton* btnReachFrame = nullptr;
    QSlider* tbrZoom = nullptr;
    QSlider* tbrZoomX = nullptr;
    QSlider* tbrZoomY = nullptr;
    QGroupBox* ProcessingBox = nullptr;
    RadioGroup* RGFilter = nullptr;
    QCheckBox* chkGreyScale = nullptr;
    QCheckBox* chkInvertColors = nullptr;
    QSlider* tbrBrightness = nullptr;
    QSlider* tbrConstrast = nullptr;
    QSlider* tbrSaturation = nullptr;
    QSlider* tbrHue = nullptr;
    QPushButton* btnResetAll = nullptr;
    RadioGroup* RGColor = nullptr;
    QPlainTextEdit* MemoLog = nullptr;
    QPushButton* BApply = nullptr;
    QPushButton* BClose = nullptr;
    // Left public and null at construction; playing() dereferences it without a check.
    QTimer* playTimer_ = nullptr;

  protected:
    void FormShow() override;
    void FormClose() override;
    bool FormCloseQuery() override;

  private:
    class ApplyDelegate;
    class OpenProgress;
    void buildPlayer(QLayout* column);
    void buildControls(QLayout* column);
    QSlider* processingBar(const QString& name, const QString& human, int range);
    void playStep();
    // The current frame drawn in the player, with the zoom and processing in force.
    void showCurrentFrame();
    void seekAndShow(int64_t number);
    void setProcessing(const VideoProcessing& p);
    QSize screenSize();
    QList<QWidget*> lockedDuringApply() const;

    VideoDecoder decoder_;
    VideoView view_;
    VideoProcessing processing_;
    VideoProcessor processor_;
    Picture display_;
    // All four flags start false, so a newly built form is neither running nor asked to stop or
    // close.
    bool atEnd_ = false;
    bool running_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
};

}  // namespace glow
