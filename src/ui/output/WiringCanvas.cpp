/*
 * Paints the wiring picture in layers over a black background: pixel circles, chain lines in port
 * colours, the Move cross, colour-order marks, one port's numbered positions, and the rubber band,
 * each layer over the ones before. Positions come from WiringGrid and content from the WiringView
 * given to setView, which also fixes the widget to the grid's image size. The pixel and mark
 * layers loop only over the cells in the repaint rectangle. Chain segments whose bounding box
 * misses that rectangle are skipped. Mouse events leave as signals carrying widget positions.
 */
#include "ui/output/WiringCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVector>

#include "core/wiring/WiringBoards.h"
#include "core/wiring/WiringModel.h"
#include "platform/PictureIO.h"
#include "ui/common/Controls.h"

namespace glow {

namespace {

const QColor kOutline(0xC0, 0xC0, 0xA0);  // 0xA0C0C0 as 0x00BBGGRR
const QColor kMarkRed(255, 0, 0), kMarkGreen(0, 255, 0), kMarkBlue(0, 0, 255);

// Left-to-right patch colours of the colour mark, by colour order.
const QColor* markColors(int order) {
    // There are six orders, one per arrangement of red, green and blue. An order above 5 uses the
    // first row.
    static const QColor table[6][3] = {{kMarkRed, kMarkGreen, kMarkBlue}, {kMarkRed, kMarkBlue, kMarkGreen},
                                       {kMarkGreen, kMarkRed, kMarkBlue}, {kMarkGreen, kMarkBlue, kMarkRed},
                                       {kMarkBlue, kMarkRed, kMarkGreen}, {kMarkBlue, kMarkGreen, kMarkRed}};
    return table[order > 5 ? 0 : order];
}

// The drawing routines take two corners, right and bottom exclusive.
QRect toQRect(const PixelRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
QPoint toQPoint(GridPoint p) { return {p.x, p.y}; }
void drawLine(QPainter& p, const WiringGrid::Line& l) { p.drawLine(toQPoint(l.from), toQPoint(l.to)); }

void paintPixels(QPainter& p, const WiringModel& m, const WiringGrid& g, const CellRange& cells) {
    for (int x = cells.x0; x <= cells.x1; ++x)
        for (int y = cells.y0; y <= cells.y1; ++y) {
            // findCode gives 0 for an unwired pixel. Otherwise (found - 1) / kMaxPixels picks the
            // colour, so values 1..kMaxPixels take port 0's colour, the next kMaxPixels port 1's,
            // and so on.
            const uint32_t found = m.findCode(pixelCode(x, y));
            if (found != 0) {
                p.setBrush(toQColor(kPortColors[(found - 1) / WiringPort::kMaxPixels]));
                p.drawEllipse(toQRect(g.circleRect(x, y)));
            } else if (m.mask(x, y)) {
                p.setBrush(Qt::black);
                p.drawEllipse(toQRect(g.circleRect(x, y)));
            }
        }
}

// DrawWiring (with the Move mark and the colour marks in paintEvent): each chain segment that
// can reach the visible area, then the plus on each first pixel.
void paintChains(QPainter& p, const WiringModel& m, const WiringGrid& g, const QRect& area) {
    const int lineWidth = g.chainWidth();
    // The area is widened by the line width so a segment just outside it, whose thick stroke still
    // overlaps it, is drawn.
    const QRect reach = area.adjusted(-lineWidth, -lineWidth, lineWidth, lineWidth);
    QVector<QLine> segments;
    for (int k = 0; k < WiringModel::kPorts; ++k) {
        const int n = m.wiredCount(k);
        if (n == 0) continue;
        const WiringPort& port = m.port(k);
        auto centre = [&](int i) {
            const uint32_t code = port.code[static_cast<size_t>(i)];
            return toQPoint(g.centre(codeX(code), codeY(code)));
        };
        segments.clear();
        QPoint prev = centre(0);
        for (int i = 1; i < n; ++i) {
            const QPoint next = centre(i);
            // The box is normalized because the next pixel may lie left of or above the previous
            // one. A diagonal whose box touches the area is drawn even if its line misses it.
            if (QRect(prev, next).normalized().intersects(reach)) segments.append(QLine(prev, next));
            prev = next;
        }
        QPen pen(toQColor(kPortColors[static_cast<size_t>(k)]), lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLines(segments);
        // n > 0 was checked above, so code[0] exists and the plus marks the chain's first pixel.
        const uint32_t first = port.code[0];
        drawLine(p, g.plusAcross(codeX(first), codeY(first)));
        drawLine(p, g.plusDown(codeX(first), codeY(first)));
    }
}

// CellMark on every wired pixel in sight.
void paintColorMarks(QPainter& p, const WiringModel& m, const WiringGrid& g, const CellRange& cells) {
    for (int x = cells.x0; x <= cells.x1; ++x)
        for (int y = cells.y0; y <= cells.y1; ++y) {
            if (m.findCode(pixelCode(x, y)) == 0) continue;
            p.setPen(Qt::white);
            p.setBrush(Qt::NoBrush);
            // A white frame is drawn first, then three filled patches in the pixel's colour order.
            p.drawRect(toQRect(g.markBox(x, y)));
            const QColor* colors = markColors(m.colorOrder(x, y));
            for (int i = 0; i < 3; ++i) {
                p.setPen(colors[i]);
                p.setBrush(colors[i]);
                p.drawRect(toQRect(g.markPatch(x, y, i)));
            }
        }
}

// The position bar held before its end: the port's pixels numbered, the chosen one ringed.
void paintPositions(QPainter& p, const WiringModel& m, const WiringGrid& g, const QRect& area, int port,
                    int ringed) {
    // The port index is trusted here; paintEvent range-checks it before calling.
    const QColor colour = toQColor(kPortColors[static_cast<size_t>(port)]);
    QFont font = p.font();
    font.setPointSize(8);
    p.setFont(font);
    const WiringPort& chain = m.port(port);
    const int n = m.wiredCount(port);
    for (int k = 0; k < n; ++k) {
        const uint32_t code = chain.code[static_cast<size_t>(k)];
        const QRect cell = toQRect(g.cellRect(codeX(code), codeY(code)));
        // The black fill hides the pixel underneath, and its number counts from 1.
        if (!cell.intersects(area)) continue;
        p.setPen(colour);
        p.setBrush(Qt::black);
        p.drawRect(cell);
        p.drawText(cell.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(k + 1));
    }
    // A ringed position outside the chain draws no ring.
    if (ringed < 0 || ringed >= n) return;
    const uint32_t code = chain.code[static_cast<size_t>(ringed)];
    p.setBrush(Qt::NoBrush);
    p.setPen(colour);
    // Concentric ellipses at several insets make one thick ring.
    for (int inset : {2, 4, 5, 6}) p.drawEllipse(toQRect(g.cellRect(codeX(code), codeY(code)).inset(inset)));
}

}  // namespace

WiringCanvas::WiringCanvas(QWidget* parent) : QWidget(parent) {
    // Mouse tracking makes mouseMove arrive without a button held. The opaque flag is set because
    // paintEvent fills the whole widget itself.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    nameControl(this, QStringLiteral("Image"), QStringLiteral("Wiring grid"));
}

void WiringCanvas::setView(const WiringView& view) {
    view_ = view;
    const WiringGrid g = view_.grid();
    // The size is set only when it changes, which avoids needless relayout.
    if (size() != QSize(g.imageWidth(), g.imageHeight())) setFixedSize(g.imageWidth(), g.imageHeight());
    update();
}

void WiringCanvas::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    QPainter p(this);
    p.setClipRect(area);
    p.setPen(kOutline);
    p.setBrush(Qt::black);
    // The rectangle is shrunk by one so the pen's right and bottom edges stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!view_.model) return;
    const WiringModel& m = *view_.model;
    // Width and height are capped at the model's kSide, so painting never asks for cells past it.
    const WiringGrid g(view_.cell, std::min(view_.signWidth, WiringModel::kSide),
                       std::min(view_.signHeight, WiringModel::kSide));
    // A QRect's right and bottom are inclusive, so +1 turns them into the exclusive corners the
    // grid expects.
    const CellRange cells = g.visibleCells({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    if (!cells.empty()) paintPixels(p, m, g, cells);
    paintChains(p, m, g, area);
    if (view_.moveMark) {
        p.setPen(QPen(Qt::white, 1));
        drawLine(p, g.crossDown(view_.moveSource.x, view_.moveSource.y));
        drawLine(p, g.crossUp(view_.moveSource.x, view_.moveSource.y));
    }
    if (view_.colorMarks && !cells.empty()) paintColorMarks(p, m, g, cells);
    if (view_.numberedPort >= 0 && view_.numberedPort < WiringModel::kPorts)
        paintPositions(p, m, g, area, view_.numberedPort, view_.ringedPosition);
    if (view_.band) {  // DrawRubberBand
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // Normalizing keeps a drag up or to the left a positive rectangle.
        const QRect r = QRect(toQPoint(view_.bandStart), toQPoint(view_.bandEnd)).normalized();
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void WiringCanvas::mousePressEvent(QMouseEvent* event) {
    // Only the button and the integer widget position go out; the window decides what they mean.
    emit mouseDown(event->button(), event->position().toPoint());
}
void WiringCanvas::mouseMoveEvent(QMouseEvent* event) { emit mouseMove(event->position().toPoint()); }
void WiringCanvas::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->position().toPoint());
}

}  // namespace glow
