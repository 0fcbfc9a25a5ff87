#pragma once
// What a window test compares against where the desktop has a say: the system's own error
// texts (translated under the user's language), what a widget paints, one pixel per logical
// pixel whatever scale factor the desktop sets, and an unscaled screen for the tests that
// measure windows against the screen.
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace glow::testing {

// The system's text for an error number, as the program shows it.
inline QString systemError(int err) { return QString::fromStdString(std::strerror(err)); }

// What `widget` paints, sized in logical pixels: each pixel is the device pixel under the
// centre of its logical pixel, so a scaled desktop shows the same picture as an unscaled one.
inline QImage paintedPicture(QWidget& widget) {
    const QImage device = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = device.devicePixelRatio();
    if (ratio == 1.0) return device;
    QImage logical(widget.size(), QImage::Format_RGB32);
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x) {
            const int dx = qMin(device.width() - 1, int(std::floor((x + 0.5) * ratio)));
            const int dy = qMin(device.height() - 1, int(std::floor((y + 0.5) * ratio)));
            logical.setPixel(x, y, device.pixel(dx, dy));
        }
    return logical;
}

// The screen at its own size, as a desktop without scaling shows it: a window cannot fit an
// 800 x 600 screen shown at twice the size, so the tests that place windows on the screen
// undo the desktop's scale factors. Called from the test class's initMain(), before the
// application is built.
inline void useUnscaledScreen() {
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR"})
        qunsetenv(name);
}

}  // namespace glow::testing
