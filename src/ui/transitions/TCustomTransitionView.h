#pragma once
// The transition player control: shows one picture and, on ExecuteTransition, replaces it with
// `Picture` through one of the 176 styles (or the owner's drawing, style 0), stepping by a
// periodic timer on its own thread (Threaded, the default), by a loop on the window thread
// that keeps processing events (Threaded off), or by the owner setting Progress (Manual).
// The logic is TransitionPlayer's; this widget paints, renders the background and turns the
// player's events into signals.
//
// Events: OnChange, OnProgress, OnComplete, OnStop, OnStart, OnMouseEnter and OnMouseLeave are
// signals on the window thread. The drawing hooks OnBeforeNewFrame, OnAfterNewFrame and
// OnCustomDraw are callbacks that run where a step is composed: on the timer's thread while a
// threaded transition runs, under the control's lock; they may only draw into the two
// pictures they are given.
//
// For capturing steps (the custom transition dialog): switch Manual on, ExecuteTransition, set
// Progress, then read ScreenPicture() — the composed step pixel for pixel.
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "core/common/Picture.h"
#include "core/transitions/TransitionPlayer.h"

namespace glow {

class TCustomTransitionView : public QWidget, private TransitionHost {
    Q_OBJECT
  public:
    // `timer` drives threaded transitions; by default the high-resolution timer thread.
    explicit TCustomTransitionView(QWidget* parent = nullptr, std::unique_ptr<StepTimer> timer = nullptr);
    ~TCustomTransitionView() override;

    using TCustomDrawEvent =
        std::function<void(TCustomTransitionView* sender, Bitmap32& picture, Bitmap32& screen)>;
    TCustomDrawEvent OnBeforeNewFrame;
    TCustomDrawEvent OnAfterNewFrame;
    TCustomDrawEvent OnCustomDraw;

    // The picture to go to; a transition needs one.
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& image);
    const QImage& BgPicture() const { return bgPicture_; }
    void setBgPicture(const QImage& image);
    TBackgroundMode BgMode() const { return bgMode_; }
    void setBgMode(TBackgroundMode mode);

    int Style() const { return player_->Style(); }
    void setStyle(int style) { player_->setStyle(style); }
    QString StyleName() const { return QString::fromStdString(player_->StyleName()); }
    void setStyleName(const QString& name) { player_->setStyleName(name.toStdString()); }
    int Step() const { return player_->Step(); }
    void setStep(int step) { player_->setStep(step); }
    int Delay() const { return player_->Delay(); }
    void setDelay(int ms) { player_->setDelay(ms); }
    bool ExactTiming() const { return player_->ExactTiming(); }
    void setExactTiming(bool on) { player_->setExactTiming(on); }
    bool Threaded() const { return player_->Threaded(); }
    void setThreaded(bool on) { player_->setThreaded(on); }
    bool Manual() const { return player_->Manual(); }
    void setManual(bool on) { player_->setManual(on); }
    bool Reverse() const { return player_->Reverse(); }
    void setReverse(bool on) { player_->setReverse(on); }
    bool OverDraw() const { return player_->OverDraw(); }
    void setOverDraw(bool on) { player_->setOverDraw(on); }
    bool Stretch() const { return player_->Stretch(); }
    void setStretch(bool on) { player_->setStretch(on); }
    bool Proportional() const { return player_->Proportional(); }
    void setProportional(bool on) { player_->setProportional(on); }
    bool Center() const { return player_->Center(); }
    void setCenter(bool on) { player_->setCenter(on); }
    int FrameWidth() const { return player_->FrameWidth(); }
    void setFrameWidth(int width);
    QColor FrameColor() const { return frameColor_; }
    void setFrameColor(const QColor& color);
    // Fills the new picture's background and whatever no picture or background covers.
    QColor Color() const { return color_; }
    void setColor(const QColor& color);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    int Progress() const { return player_->Progress(); }
    void setProgress(int value) { player_->SetProgress(value); }
    bool Busy() const { return player_->Busy(); }

    void ExecuteTransition();
    void StopTransition() { player_->StopTransition(); }
    void ClearDisplay() { player_->ClearDisplay(); }
    // Appends the 176 names in table order.
    void GetStyleNames(QStringList& list) const;

    // The step now shown, as the document's colours (empty when nothing is shown).
    glow::Picture ScreenPicture() const;
    QRect PictureRect() const;
    quint64 generation() const { return player_->generation(); }

  signals:
    void OnChange();
    void OnProgress();
    void OnComplete();
    void OnStop();
    void OnStart(glow::Bitmap32* picture, glow::Bitmap32* screen);
    void OnMouseEnter();
    void OnMouseLeave();

  protected:
    virtual void PaintBackground(QPainter& painter, const QRect& rect);
    virtual void PaintScreen(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // TransitionHost
    uint32_t tickCount() override;
    bool destroying() override { return destroying_; }
    int clientWidth() override { return width(); }
    int clientHeight() override { return height(); }
    void paintStep() override;
    void repaintControl() override { update(); }
    void invalidatePicture() override { update(PictureRect()); }
    void postProgress(uint8_t progress, uint64_t generation) override;
    void postFinished(uint64_t generation) override;
    void pumpMessagesUntil(uint32_t until) override;
    Bitmap32 renderBackground(IntRect pictureRect) override;
    void DoProgress() override { emit OnProgress(); }
    void DoCustomDraw(Bitmap32& picture, Bitmap32& screen) override;
    void DoBeforeNewFrame(Bitmap32& picture, Bitmap32& screen) override;
    void DoAfterNewFrame(Bitmap32& picture, Bitmap32& screen) override;
    void DoComplete() override { emit OnComplete(); }
    void DoStart(Bitmap32& picture, Bitmap32& screen) override { emit OnStart(&picture, &screen); }
    void DoStop() override { emit OnStop(); }

    bool hasGraphic() const { return !picture_.isNull() && picture_.width() > 0 && picture_.height() > 0; }
    bool screenShown() const;
    // ScreenBitmap stretched into PictureRect; called with ShowLock held.
    void drawScreen(QPainter& painter);
    void adjustToPicture();

    QImage picture_;
    QImage bgPicture_;
    TBackgroundMode bgMode_ = TBackgroundMode::bmTiled;
    QColor color_;
    QColor frameColor_;
    bool autoSize_ = false;
    std::atomic<bool> destroying_{false};
    std::unique_ptr<StepTimer> timer_;
    std::unique_ptr<TransitionPlayer> player_;
};

// 32-bit bitmap (bottom row first) <-> QImage.
Bitmap32 bitmapFromImage(const QImage& image);
QImage imageFromBitmap(const Bitmap32& bitmap);

}  // namespace glow
