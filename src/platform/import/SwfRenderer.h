#pragma once
// Draws the frames of a Flash movie through QPainter: the stage stretched onto the target
// picture (zoomed about its centre), shapes with solid, gradient and bitmap fills (even-odd or
// nonzero as the shape asks, style group by style group), strokes with their own cap at each
// end and lines of no length as dots, glyphs in their text colour (nonzero, as font outlines
// are filled), colour transforms, and clip-depth masks. JPEG, PNG and GIF bitmaps are decoded
// by Qt's picture readers and kept within a memory budget.
//
// Masks are rasterised at the target's size (one pass over their edges) and the shapes they
// clip are drawn into a layer that the mask then cuts out, so a mask costs time in proportion
// to its edges and the pixels it covers, never to the product of two masks' edges.
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <map>
#include <memory>

#include "core/import/swf/SwfStage.h"

class QPainter;

namespace glow {

class SwfRenderer {
  public:
    // Decoded bitmaps kept at once, in bytes; past it the cache starts again.
    static constexpr qint64 kMaxDecodedBytes = qint64{256} << 20;

    explicit SwfRenderer(std::shared_ptr<const swf::Movie> movie);

    const swf::Movie& movie() const { return stage_.movie(); }
    int frameCount() const { return stage_.frameCount(); }
    // Frame n over the whole of `target` (any size); zoomPercent 100 fits the stage.
    void render(int frame, QImage& target, int zoomPercent = 100);

  private:
    // A clip set rasterised: its coverage (Alpha8) over `rect` of the target.
    struct Coverage {
        QRect rect;
        QImage alpha;
    };
    void drawItem(QPainter& p, const swf::DrawItem& item, const QTransform& view);
    void fillPath(QPainter& p, const swf::FillPath& f, const swf::DrawItem& item);
    void strokePath(QPainter& p, const swf::LinePath& l, const swf::DrawItem& item);
    QBrush brushFor(const swf::FillStyle& fill, const swf::ColorTransform& cx, const swf::DrawItem& item);
    // The bitmap as decoded (null when it cannot be).
    QImage bitmap(uint16_t id);
    Coverage coverage(int clipSet, const swf::Drawing& d, const QTransform& view, const QRect& bounds);

    swf::Stage stage_;
    std::map<uint16_t, QImage> bitmaps_;
    qint64 decodedBytes_ = 0;
};

// Twips to twips as Qt writes a matrix.
QTransform toQt(const swf::Matrix& m);
// A fill or stroke path, filled by the given rule.
QPainterPath toQt(const swf::Path& path, Qt::FillRule rule = Qt::OddEvenFill);

}  // namespace glow
