/*
 * Plays 16-row programs and previews on a SignPlayer16 and shows the result in a black paint box.
 * The paint box holds a reference to DisplayBitmap, so each repaint shows the bitmap as it stands
 * at that moment; paintDisplay only asks for that repaint. Simulate, Apply and the preview all
 * hand the packet's bytes to the base form, with the player's RunSignProgram as the step source.
 */
#include "ui/signs/TFDemo16.h"

#include <QFrame>
#include <QPainter>
#include <QTimer>

#include "core/app/Project.h"
#include "ui/common/MainWindow.h"

namespace glow {

namespace {

// The paint box the bitmap is drawn into at (0, 0).
class PaintBox : public QWidget {
  public:
    PaintBox(QWidget* parent, const QImage& image) : QWidget(parent), image_(image) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (!image_.isNull()) p.drawImage(0, 0, image_);
    }

  private:
    // A reference, not a copy, so the box must not outlive the form whose bitmap it shows.
    const QImage& image_;
};

}  // namespace

TFDemo16::TFDemo16(MainWindow& main)
    : SignDemoForm(main, QStringLiteral("FDemo16"), 500), player_(main.project().random, clock_) {
    Paintdemo = new PaintBox(PPDemo, DisplayBitmap);
    nameControl(Paintdemo, QStringLiteral("Paintdemo"), QStringLiteral("Sign"));
}

bool TFDemo16::playProgram(const ProgramPacket& packet, bool generateFrames, const SignHandover& sign) {
    return startProgram(packet.bytes, generateFrames, sign);
}

std::optional<Picture> TFDemo16::RefreshPreview(const ProgramPacket& packet, const SignHandover& sign) {
    return previewWith(packet.bytes, sign, [this](SignStepSink& sink) { player_.RunSignProgram(sink); });
}

void TFDemo16::takeSign(const SignHandover& sign) {
    player_.DisplayWidth = sign.width;
    player_.Sign16ColorType = static_cast<uint16_t>(sign.colorType);
}

// Two pixels per LED across, and 32 pixel rows for the sign's 16 LED rows.
QSize TFDemo16::bitmapSize() const { return {2 * player_.width(), 32}; }

// 2 x Sign16Width + 38 by 69 pixels; the bitmap of 2 x 2 pixels per LED in the middle.
void TFDemo16::applyLayout() {
    // For a sign 100 LEDs wide: w = 200, window 238 x 69, paint box at (5, 4) sized 200 x 32.
    const int w = 2 * player_.width();
    setFixedSize(w + 38, 69);
    Panel1->setGeometry(0, 0, w + 38, 69);
    Pdemo->setGeometry(7, 7, w + 24, 55);
    PPDemo->setGeometry(7, 7, w + 10, 41);
    Paintdemo->setGeometry(5, 4, w, 32);
}

void TFDemo16::placeWindow() {
    // Centred on the main window's frame, not on the screen.
    const QRect m = main_.frameGeometry();
    move(m.center() - QPoint(width() / 2, height() / 2));
}

void TFDemo16::paintDisplay() { Paintdemo->repaint(); }

}  // namespace glow
