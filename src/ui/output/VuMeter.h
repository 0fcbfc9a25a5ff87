#pragma once
// An analogue level meter: a needle over a decibel scale (-40 dB to full scale), rising at
// once with each peak and falling back slowly. Off, it rests and its face is grey.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace glow {

class VuMeter : public QWidget {
    Q_OBJECT
  public:
    // `channel` is the letter on its face ("L", "R").
    VuMeter(const QString& componentName, const QString& humanName, const QString& channel,
            QWidget* parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return on_; }
    // A peak in percent of full scale.
    void setLevel(double percent);
    // Where the needle stands now, 0 (rest) .. 1 (full scale).
    double needle() const { return shown_; }
    QSize sizeHint() const override { return {120, 90}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fall();

    QString channel_;
    QTimer timer_;
    QElapsedTimer clock_;
    double target_ = 0;
    double shown_ = 0;
    bool on_ = false;
};

}  // namespace glow
