#include "platform/import/SwfRenderer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace glow {

namespace {
// Bitmaps larger than this are not decoded (the reader caps lossless ones the same way).
constexpr qint64 kMaxBitmapPixels = qint64{16} << 20;
constexpr double kGradientHalf = 16384;  // the gradient square runs -16384..16384 twips

QColor colorOf(swf::Rgba c) { return QColor(c.r, c.g, c.b, c.a); }

QImage decodeBitmap(const swf::Bitmap& b) {
    if (!b.argb.empty()) {
        QImage img(b.width, b.height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < b.height; ++y)
            std::copy_n(&b.argb[static_cast<size_t>(y) * b.width], b.width,
                        reinterpret_cast<uint32_t*>(img.scanLine(y)));
        return img;
    }
    QByteArray data(reinterpret_cast<const char*>(b.encoded.data()),
                    static_cast<qsizetype>(b.encoded.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64{size.width()} * size.height() > kMaxBitmapPixels) return {};
    QImage img = reader.read();
    if (img.isNull()) return {};
    img = img.convertToFormat(QImage::Format_ARGB32);
    if (!b.alpha.empty() && b.alpha.size() == static_cast<size_t>(img.width()) * img.height()) {
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]),
                               b.alpha[static_cast<size_t>(y) * img.width() + x]);
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage transformed(const QImage& src, const swf::ColorTransform& cx) {
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const swf::Rgba c =
                cx.apply({static_cast<uint8_t>(qRed(row[x])), static_cast<uint8_t>(qGreen(row[x])),
                          static_cast<uint8_t>(qBlue(row[x])), static_cast<uint8_t>(qAlpha(row[x]))});
            row[x] = qRgba(c.r, c.g, c.b, c.a);
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QTransform toQt(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

QPainterPath toQt(const swf::Path& path) {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    for (const swf::Segment& s : path) {
        switch (s.kind) {
            case swf::Segment::Move:
                p.moveTo(s.x, s.y);
                break;
            case swf::Segment::Line:
                p.lineTo(s.x, s.y);
                break;
            case swf::Segment::Quad:
                p.quadTo(s.cx, s.cy, s.x, s.y);
                break;
        }
    }
    return p;
}

SwfRenderer::SwfRenderer(std::shared_ptr<const swf::Movie> movie) : stage_(std::move(movie)) {}

const QImage& SwfRenderer::bitmap(uint16_t id) {
    auto found = bitmaps_.find(id);
    if (found != bitmaps_.end()) return found->second;
    QImage img;
    auto def = movie().bitmaps.find(id);
    if (def != movie().bitmaps.end()) img = decodeBitmap(def->second);
    return bitmaps_[id] = img;
}

QBrush SwfRenderer::brushFor(const swf::FillStyle& fill, const swf::ColorTransform& cx,
                             const swf::DrawItem& item) {
    switch (fill.kind) {
        case swf::FillKind::Solid:
            return QBrush(colorOf(cx.apply(item.recolor ? item.color : fill.color)));
        case swf::FillKind::Linear:
        case swf::FillKind::Radial:
        case swf::FillKind::Focal: {
            QGradient g;
            if (fill.kind == swf::FillKind::Linear)
                g = QLinearGradient(-kGradientHalf, 0, kGradientHalf, 0);
            else
                g = QRadialGradient(QPointF(0, 0), kGradientHalf,
                                    QPointF(fill.gradient.focal * kGradientHalf, 0));
            g.setSpread(fill.gradient.spread == swf::Spread::Reflect  ? QGradient::ReflectSpread
                        : fill.gradient.spread == swf::Spread::Repeat ? QGradient::RepeatSpread
                                                                      : QGradient::PadSpread);
            QGradientStops stops;
            for (const swf::GradientStop& s : fill.gradient.stops)
                stops.append({s.ratio / 255.0, colorOf(cx.apply(s.color))});
            if (stops.isEmpty()) return QBrush(Qt::NoBrush);
            g.setStops(stops);
            QBrush brush(g);
            brush.setTransform(toQt(fill.matrix));
            return brush;
        }
        case swf::FillKind::Bitmap: {
            const QImage& img = bitmap(fill.bitmapId);
            if (img.isNull()) return QBrush(Qt::NoBrush);
            QBrush brush(cx.identity() ? img : transformed(img, cx));
            brush.setTransform(toQt(fill.matrix));
            return brush;
        }
    }
    return QBrush(Qt::NoBrush);
}

void SwfRenderer::drawItem(QPainter& p, const swf::DrawItem& item, const QTransform& view) {
    p.setTransform(toQt(item.matrix) * view);
    for (const swf::FillPath& f : item.shape->fills) {
        QPainterPath path = toQt(f.path);
        const QBrush brush = brushFor(f.style, item.cx, item);
        if (brush.style() == Qt::NoBrush) continue;
        if (f.style.kind == swf::FillKind::Bitmap) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, f.style.smooth);
            if (!f.style.repeat) {
                // A clipped bitmap fill covers the bitmap's own rectangle only.
                const QImage& img = bitmap(f.style.bitmapId);
                QPainterPath area;
                area.addRect(0, 0, img.width(), img.height());
                path = path.intersected(toQt(f.style.matrix).map(area));
            }
        }
        p.fillPath(path, brush);
    }
    for (const swf::LinePath& l : item.shape->lines) {
        const QBrush brush = l.style.hasFill ? brushFor(l.style.fill, item.cx, item)
                                             : QBrush(colorOf(item.cx.apply(l.style.color)));
        if (brush.style() == Qt::NoBrush) continue;
        QPen pen(brush, l.style.width);
        // Strokes thinner than a pixel on screen are drawn one pixel wide, as hairlines.
        const double scale = std::sqrt(std::abs(p.transform().determinant()));
        if (l.style.width * scale < 1) {
            pen.setWidth(1);
            pen.setCosmetic(true);
        }
        pen.setCapStyle(l.style.startCap == swf::Cap::None     ? Qt::FlatCap
                        : l.style.startCap == swf::Cap::Square ? Qt::SquareCap
                                                               : Qt::RoundCap);
        pen.setJoinStyle(l.style.join == swf::Join::Bevel   ? Qt::BevelJoin
                         : l.style.join == swf::Join::Miter ? Qt::MiterJoin
                                                            : Qt::RoundJoin);
        pen.setMiterLimit(l.style.miterLimit);
        p.strokePath(toQt(l.path), pen);
    }
}

QPainterPath SwfRenderer::clipPath(int clipSet, const swf::Drawing& d, const QTransform& view) {
    QPainterPath clip;
    bool first = true;
    for (int maskIndex : d.clipSets[static_cast<size_t>(clipSet)]) {
        QPainterPath mask;
        mask.setFillRule(Qt::WindingFill);
        for (const swf::ClipShape& s : d.masks[static_cast<size_t>(maskIndex)]) {
            const QTransform t = toQt(s.matrix) * view;
            for (const swf::FillPath& f : s.shape->fills) mask.addPath(t.map(toQt(f.path)));
        }
        clip = first ? mask : clip.intersected(mask);
        first = false;
    }
    return clip;
}

void SwfRenderer::render(int frame, QImage& target, int zoomPercent) {
    const swf::Rgba bg = movie().background;
    target.fill(QColor(bg.r, bg.g, bg.b));
    const swf::Rect& stage = movie().stage;
    if (frameCount() == 0 || stage.width() <= 0 || stage.height() <= 0 || target.isNull()) return;
    const swf::Drawing& d = stage_.draw(frame);
    const double zoom = std::clamp(zoomPercent, 1, 1000) / 100.0;
    QTransform view;
    view.translate(target.width() / 2.0, target.height() / 2.0);
    view.scale(zoom * target.width() / stage.width(), zoom * target.height() / stage.height());
    view.translate(-(stage.xMin + stage.width() / 2), -(stage.yMin + stage.height() / 2));
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing);
    std::map<int, QPainterPath> clips;
    for (const swf::DrawItem& item : d.items) {
        if (item.clip >= 0) {
            auto found = clips.find(item.clip);
            if (found == clips.end()) found = clips.emplace(item.clip, clipPath(item.clip, d, view)).first;
            p.resetTransform();
            p.setClipPath(found->second);
        } else {
            p.setClipping(false);
        }
        drawItem(p, item, view);
    }
}

}  // namespace glow
