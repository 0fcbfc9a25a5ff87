#include "ui/output/WiringCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVector>
#include <algorithm>

#include "core/wiring/WiringBoards.h"
#include "core/wiring/WiringModel.h"
#include "platform/PictureIO.h"
#include "ui/output/TFWiring.h"

namespace glow {

namespace {

const QColor kOutline(0xC0, 0xC0, 0xA0);  // 0xA0C0C0 as 0x00BBGGRR
const QColor kMarkRed(255, 0, 0), kMarkGreen(0, 255, 0), kMarkBlue(0, 0, 255);

// Left-to-right patch colours of the colour mark, by colour order.
const QColor* markColors(int order) {
    static const QColor table[6][3] = {{kMarkRed, kMarkGreen, kMarkBlue}, {kMarkRed, kMarkBlue, kMarkGreen},
                                       {kMarkGreen, kMarkRed, kMarkBlue}, {kMarkGreen, kMarkBlue, kMarkRed},
                                       {kMarkBlue, kMarkRed, kMarkGreen}, {kMarkBlue, kMarkGreen, kMarkRed}};
    return table[order > 5 ? 0 : order];
}

// A rectangle given by two corners the way the drawing routines take them (right and bottom
// exclusive).
QRect corners(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)); }

}  // namespace

WiringCanvas::WiringCanvas(TFWiring& form) : QWidget(&form), form_(form) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    nameControl(this, QStringLiteral("Image"), QStringLiteral("Wiring grid"));
}

void WiringCanvas::resizeToSign() {
    const int c = form_.WiringCell;
    setFixedSize(form_.signWidth() * c + 20, form_.signHeight() * c + 20);
    update();
}

void WiringCanvas::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    const WiringModel& m = form_.model();
    const int c = form_.WiringCell;
    const int w = std::min(form_.signWidth(), WiringModel::kSide);
    const int h = std::min(form_.signHeight(), WiringModel::kSide);
    const int half = c / 2;
    const int lineWidth = (c - 6) / 4 + 1;
    auto centre = [&](int x, int y) { return QPoint(x * c + half, y * c + half); };
    auto circle = [&](int x, int y) {
        return corners(x * c + 4, y * c + 4, (x + 1) * c - 4, (y + 1) * c - 4);
    };

    QPainter p(this);
    p.setClipRect(area);
    p.setPen(kOutline);
    p.setBrush(Qt::black);
    p.drawRect(corners(0, 0, width(), height()));

    // The visible cells only.
    const int x0 = std::max(0, area.left() / c), x1 = std::min(w - 1, area.right() / c);
    const int y0 = std::max(0, area.top() / c), y1 = std::min(h - 1, area.bottom() / c);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            const uint32_t found = m.findCode(pixelCode(x, y));
            if (found != 0) {
                p.setBrush(toQColor(kPortColors[(found - 1) / WiringPort::kMaxPixels]));
                p.drawEllipse(circle(x, y));
            } else if (m.mask(x, y)) {
                p.setBrush(Qt::black);
                p.drawEllipse(circle(x, y));
            }
        }

    // Chains: each segment that can reach the visible area, then the plus on each first pixel.
    const QRect reach = area.adjusted(-lineWidth, -lineWidth, lineWidth, lineWidth);
    QVector<QLine> segments;
    for (int k = 0; k < WiringModel::kPorts; ++k) {
        const int n = m.wiredCount(k);
        if (n == 0) continue;
        const WiringPort& port = m.port(k);
        segments.clear();
        QPoint prev = centre(codeX(port.code[0]), codeY(port.code[0]));
        for (int i = 1; i < n; ++i) {
            const QPoint next =
                centre(codeX(port.code[static_cast<size_t>(i)]), codeY(port.code[static_cast<size_t>(i)]));
            if (QRect(prev, next).normalized().intersects(reach)) segments.append(QLine(prev, next));
            prev = next;
        }
        QPen pen(toQColor(kPortColors[static_cast<size_t>(k)]), lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLines(segments);
        const QPoint first = centre(codeX(port.code[0]), codeY(port.code[0]));
        p.drawLine(first.x() - half + 1, first.y(), first.x() + half - 1, first.y());
        p.drawLine(first.x(), first.y() - half + 1, first.x(), first.y() + half - 1);
    }

    if (form_.MoveSelected) {
        const QPoint s = centre(form_.MoveSource.x, form_.MoveSource.y);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(s.x() - half + 1, s.y() - half + 1, s.x() + half - 1, s.y() + half - 1);
        p.drawLine(s.x() - half + 1, s.y() + half - 1, s.x() + half - 1, s.y() - half + 1);
    }

    if (form_.WiringTool == TFWiring::ToolColor) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                if (m.findCode(pixelCode(x, y)) == 0) continue;
                const QPoint o = centre(x, y);
                p.setPen(Qt::white);
                p.setBrush(Qt::NoBrush);
                p.drawRect(corners(o.x() - 8, o.y() - 3, o.x() + 8, o.y() + 3));
                const QColor* colors = markColors(m.colorOrder(x, y));
                const QRect patches[3] = {corners(o.x() - 7, o.y() - 2, o.x() - 2, o.y() + 2),
                                          corners(o.x() - 2, o.y() - 2, o.x() + 2, o.y() + 2),
                                          corners(o.x() + 3, o.y() - 2, o.x() + 7, o.y() + 2)};
                for (int i = 0; i < 3; ++i) {
                    p.setPen(colors[i]);
                    p.setBrush(colors[i]);
                    p.drawRect(patches[i]);
                }
            }
    }

    // The scroll bar held before its end: number the current port's pixels, ring the chosen one.
    QScrollBar* bar = form_.PosScroll;
    const int port = form_.CurrentPort;
    if (bar && bar->value() < bar->maximum() && port >= 0 && port < WiringModel::kPorts) {
        const QColor colour = toQColor(kPortColors[static_cast<size_t>(port)]);
        QFont font = p.font();
        font.setPointSize(8);
        p.setFont(font);
        const WiringPort& chain = m.port(port);
        const int n = m.wiredCount(port);
        for (int k = 0; k < n; ++k) {
            const int x = codeX(chain.code[static_cast<size_t>(k)]),
                      y = codeY(chain.code[static_cast<size_t>(k)]);
            const QRect cell = corners(x * c, y * c, (x + 1) * c, (y + 1) * c);
            if (!cell.intersects(area)) continue;
            p.setPen(colour);
            p.setBrush(Qt::black);
            p.drawRect(cell);
            p.drawText(cell.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(k + 1));
        }
        const int at = bar->value();
        if (at >= 0 && at < n) {
            const int x = codeX(chain.code[static_cast<size_t>(at)]),
                      y = codeY(chain.code[static_cast<size_t>(at)]);
            p.setBrush(Qt::NoBrush);
            p.setPen(colour);
            for (int inset : {2, 4, 5, 6})
                p.drawEllipse(
                    corners(x * c + inset, y * c + inset, (x + 1) * c - inset, (y + 1) * c - inset));
        }
    }

    if (form_.WiringDragging) {
        QPen band(Qt::white, 1, Qt::DotLine);
        p.setPen(band);
        p.setBrush(Qt::NoBrush);
        const QRect r = QRect(QPoint(form_.RubberStart.x, form_.RubberStart.y),
                              QPoint(form_.RubberEnd.x, form_.RubberEnd.y))
                            .normalized();
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void WiringCanvas::mousePressEvent(QMouseEvent* event) {
    form_.ImageMouseDown(event->button(), event->position().toPoint());
}

void WiringCanvas::mouseMoveEvent(QMouseEvent* event) { form_.ImageMouseMove(event->position().toPoint()); }

void WiringCanvas::mouseReleaseEvent(QMouseEvent* event) {
    form_.ImageMouseUp(event->button(), event->position().toPoint());
}

}  // namespace glow
