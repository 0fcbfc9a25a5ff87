#include "ui/signs/TFDemo32.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include "core/app/Project.h"
#include "ui/common/MainWindow.h"
#include "ui/common/ScreenFit.h"

namespace glow {

TFDemo32::TFDemo32(MainWindow& main)
    : SignDemoForm(main, QStringLiteral("FDemo32"), 1000), player_(main.project().random, clock()) {
    Image = new QLabel(PPDemo);
    nameControl(Image, QStringLiteral("Image"), QStringLiteral("Sign"));
    Image->setScaledContents(true);  // one bitmap pixel per LED, stretched three times (or fewer)
}

bool TFDemo32::playProgram(const ProgramPacket& packet, bool generateFrames, const SignHandover& sign) {
    return startProgram(packet.bytes, generateFrames, sign);
}

std::optional<Picture> TFDemo32::RefreshPreview(const ProgramPacket& packet, const SignHandover& sign) {
    return previewWith(packet.bytes, sign, [this](SignStepSink& sink) { player_.PlaySignPreview(sink); });
}

// The planes follow the sign when it changes; a play on the same sign keeps its screen.
void TFDemo32::takeSign(const SignHandover& sign) {
    if (player_.Sign32Width != sign.width || player_.Sign32Height != sign.height / 8 * 8)
        player_.setSign(sign.width, sign.height);
    player_.Sign32ColorType = static_cast<uint16_t>(sign.colorType);
}

QSize TFDemo32::bitmapSize() const { return {player_.Sign32Width, player_.Sign32Height}; }

// Width 3 x W + 42, the panels 3 x W + 28 and 3 x W + 14; heights 3 x H with the same margins.
// A screen without room for that gets two pixels per LED, or one.
void TFDemo32::applyLayout() {
    const QSize room = screenRoom(this, &main_);
    int scale = 3;
    while (scale > 1 && (scale * player_.Sign32Width + 42 > room.width() ||
                         scale * player_.Sign32Height + 42 > room.height()))
        --scale;
    const int w = scale * player_.Sign32Width;
    const int h = scale * player_.Sign32Height;
    setFixedSize(w + 42, h + 42);
    Panel1->setGeometry(0, 0, w + 42, h + 42);
    Pdemo->setGeometry(7, 7, w + 28, h + 28);
    PPDemo->setGeometry(7, 7, w + 14, h + 14);
    Image->setGeometry(7, 7, w, h);
}

void TFDemo32::placeWindow() {
    const QScreen* desktop = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    if (desktop) move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TFDemo32::paintDisplay() { Image->setPixmap(QPixmap::fromImage(DisplayBitmap)); }

}  // namespace glow
