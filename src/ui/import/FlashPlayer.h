#pragma once
// The Flash player control of the Flash dialog and of Ready Effects: shows the frame its
// SwfPlayer is on at the control's own size (white without a movie), which is also the
// snapshot the importers sample.
#include <QImage>
#include <QWidget>

#include "platform/import/SwfPlayer.h"

namespace glow {

class FlashPlayer : public QWidget {
    Q_OBJECT
  public:
    explicit FlashPlayer(QWidget* parent);

    SwfPlayer& player() { return player_; }
    const SwfPlayer& player() const { return player_; }

  signals:
    // The control drew a new picture (a frame, a movie or a zoom).
    void painted();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SwfPlayer player_;
    QImage shown_;
    bool stale_ = true;
};

}  // namespace glow
