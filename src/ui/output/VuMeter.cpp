/*
 * Draws a needle meter and animates its fall. setLevel lifts the shown position at once to any
 * higher peak and starts a 30 ms timer. Each tick, fall moves shown_ towards target_ through
 * meterFall, using the real time since the last tick, and stops the timer once the needle is back
 * at 0. setOn(false) stops the timer and zeroes both positions. paintEvent draws everything from
 * shown_ and on_ alone, using palette greys when the meter is off.
 */
#include "ui/output/VuMeter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/output/SoundLevels.h"
#include "ui/common/Controls.h"

namespace glow {
namespace {

// This is the tick interval only: fall uses the measured elapsed time, so a late tick still moves
// the needle by the right amount.
constexpr int kFrameMs = 30;
// The scale's arc, in degrees counter-clockwise from three o'clock.
constexpr double kLeftAngle = 140.0;
constexpr double kRightAngle = 40.0;

// Position 0 maps to 140°, 1 to 40° and 0.5 to 90° (straight up), returned in radians.
double angleOf(double position) {
    return (kLeftAngle + (kRightAngle - kLeftAngle) * position) * M_PI / 180.0;
}

// Screen y grows downwards, so the sine is negated. At position 0.5 the point lies `radius`
// straight above the centre.
QPointF onArc(QPointF centre, double radius, double position) {
    const double a = angleOf(position);
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

}  // namespace

VuMeter::VuMeter(const QString& componentName, const QString& humanName, const QString& channel,
                 QWidget* parent)
    : QWidget(parent), channel_(channel) {
    nameControl(this, componentName, humanName);
    setMinimumSize(80, 60);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &VuMeter::fall);
}

void VuMeter::setOn(bool on) {
    on_ = on;
    if (!on) {
        timer_.stop();
        target_ = shown_ = 0;
    }
    update();
}

void VuMeter::setLevel(double percent) {
    if (!on_) return;
    // shown_ only ever rises here. A peak below the current needle leaves it standing, and fall
    // brings it down later.
    target_ = meterNeedle(percent);
    if (target_ > shown_) shown_ = target_;
    // The needle falls towards the level between peaks.
    target_ = 0;
    // The clock restarts only when the timer starts, so the first tick measures from this peak.
    // While the timer runs, fall's restart keeps the clock current.
    if (!timer_.isActive()) {
        clock_.start();
        timer_.start();
    }
    update();
}

void VuMeter::fall() {
    // restart returns the milliseconds since the previous start and begins timing the next step.
    const double elapsed = static_cast<double>(clock_.restart());
    shown_ = meterFall(shown_, target_, elapsed);
    // Once the needle is at rest the timer stops until the next setLevel.
    if (shown_ <= 0) timer_.stop();
    update();
}

void VuMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1 px inset keeps the 1 px border inside the widget.
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor paper = on_ ? QColor(0xF4, 0xEC, 0xCF) : palette().color(QPalette::Window);
    const QColor ink =
        on_ ? QColor(0x20, 0x20, 0x20) : palette().color(QPalette::Disabled, QPalette::WindowText);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(paper);
    p.drawRoundedRect(face, 4, 4);

    const QPointF pivot(face.center().x(), face.bottom() - face.height() * 0.08);
    // The radius takes whichever of width and height is tighter, so the whole arc and its labels
    // fit the face.
    const double radius = std::min(face.width() * 0.46, face.height() * 0.78);
    // The scale: black up to -6 dB, red from there to full scale.
    const double red = meterNeedle(100.0 * std::pow(10.0, -6.0 / 20.0));
    QPainterPath black, hot;
    const QRectF arc(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
    black.arcMoveTo(arc, kLeftAngle);
    black.arcTo(arc, kLeftAngle, (kRightAngle - kLeftAngle) * red);
    hot.arcMoveTo(arc, kLeftAngle + (kRightAngle - kLeftAngle) * red);
    hot.arcTo(arc, kLeftAngle + (kRightAngle - kLeftAngle) * red, (kRightAngle - kLeftAngle) * (1 - red));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.5));
    p.drawPath(black);
    p.setPen(QPen(on_ ? QColor(0xC0, 0x20, 0x20) : ink, 3));
    p.drawPath(hot);

    QFont small = font();
    // The label size follows the radius but never drops below 7 px.
    small.setPixelSize(std::max(7, static_cast<int>(radius / 6)));
    p.setFont(small);
    for (const int db : {-40, -30, -20, -10, -6, -3, 0}) {
        // Each tick converts dB to percent the same way. For example, -20 dB gives 10 percent.
        const double at = meterNeedle(100.0 * std::pow(10.0, db / 20.0));
        p.setPen(QPen(ink, 1));
        p.drawLine(onArc(pivot, radius, at), onArc(pivot, radius * 0.88, at));
        if (db == -6 || db == -3) continue;  // too close to their neighbours for a number
        const QPointF label = onArc(pivot, radius * 1.12, at);
        const QString text = QString::number(std::abs(db));
        // A 24 by 14 box is centred on a point just outside the arc.
        const QRectF box(label.x() - 12, label.y() - 7, 24, 14);
        p.drawText(box, Qt::AlignCenter, text);
    }
    p.drawText(QRectF(face.left() + 4, face.bottom() - 16, 20, 14), Qt::AlignLeft | Qt::AlignVCenter,
               channel_);
    p.drawText(QRectF(face.right() - 26, face.bottom() - 16, 22, 14), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("dB"));

    // The needle and its pivot.
    p.setPen(QPen(on_ ? QColor(0x10, 0x10, 0x10) : ink, 1.5));
    // The needle stops just short of the scale so it does not cover the ticks.
    p.drawLine(pivot, onArc(pivot, radius * 0.98, shown_));
    p.setBrush(ink);
    p.drawEllipse(pivot, 3, 3);
}

}  // namespace glow
