#include "platform/import/SwfRenderer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace glow {

namespace {
constexpr double kGradientHalf = 16384;  // the gradient square runs -16384..16384 twips
// Masks rasterised for one frame and kept for the items after them, in bytes.
constexpr qint64 kMaxCoverageBytes = qint64{64} << 20;

QColor colorOf(swf::Rgba c) { return QColor(c.r, c.g, c.b, c.a); }

qint64 pixelsOf(int width, int height) { return qint64{width} * height; }

QImage decodeBitmap(const swf::Bitmap& b) {
    if (b.width <= 0 || b.height <= 0) return {};
    if (!b.argb.empty()) {
        if (static_cast<qint64>(b.argb.size()) != pixelsOf(b.width, b.height)) return {};
        QImage img(b.width, b.height, QImage::Format_ARGB32_Premultiplied);
        if (img.isNull()) return {};
        for (int y = 0; y < b.height; ++y)
            std::copy_n(&b.argb[static_cast<size_t>(y) * b.width], b.width,
                        reinterpret_cast<uint32_t*>(img.scanLine(y)));
        return img;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(b.encoded.data()),
                                              static_cast<qsizetype>(b.encoded.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Never more pixels than the header the reader counted against the movie's budget.
    const qint64 declared = pixelsOf(b.width, b.height);
    const QSize size = reader.size();
    if (!size.isValid() || pixelsOf(size.width(), size.height()) > declared) return {};
    QImage img = reader.read();
    if (img.isNull() || pixelsOf(img.width(), img.height()) > declared) return {};
    if (!b.alpha.empty() && static_cast<qint64>(b.alpha.size()) == pixelsOf(img.width(), img.height())) {
        // A JPEG with an alpha plane holds colours already multiplied by it.
        img = img.convertToFormat(QImage::Format_RGB32);
        QImage out(img.size(), QImage::Format_ARGB32_Premultiplied);
        if (out.isNull()) return {};
        for (int y = 0; y < img.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            const uint8_t* alpha = &b.alpha[static_cast<size_t>(y) * img.width()];
            for (int x = 0; x < img.width(); ++x) {
                const int a = alpha[x];
                row[x] =
                    qRgba(std::min(qRed(in[x]), a), std::min(qGreen(in[x]), a), std::min(qBlue(in[x]), a), a);
            }
        }
        return out;
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Qt::FillRule fillRuleOf(const swf::ShapeGeometry& shape) {
    return shape.windingFill ? Qt::WindingFill : Qt::OddEvenFill;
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

// sRGB's transfer function, both ways, on 0..1.
double toLinearLight(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double fromLinearLight(double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }

// The gradient's colours at every ratio 0..255, colour and alpha each interpolated on their own
// between the stops (colours in linear light when the gradient asks for it). Qt would blend its
// stops premultiplied, which darkens a fade into a transparent stop; with a stop at every ratio
// what Qt blends in between is a 1/255 step.
QGradientStops rampOf(const swf::Gradient& g, const swf::ColorTransform& cx) {
    std::vector<swf::GradientStop> stops = g.stops;
    std::stable_sort(stops.begin(), stops.end(), [](const swf::GradientStop& a, const swf::GradientStop& b) {
        return a.ratio < b.ratio;
    });
    QGradientStops ramp;
    if (stops.empty()) return ramp;
    for (swf::GradientStop& s : stops) s.color = cx.apply(s.color);
    ramp.reserve(256);
    size_t k = 0;
    for (int ratio = 0; ratio <= 255; ++ratio) {
        while (k + 1 < stops.size() && stops[k + 1].ratio <= ratio) ++k;
        const swf::GradientStop& a = stops[k];
        swf::Rgba c = a.color;  // also before the first stop and after the last
        if (ratio > a.ratio && k + 1 < stops.size()) {
            const swf::GradientStop& b = stops[k + 1];
            const double t = static_cast<double>(ratio - a.ratio) / (b.ratio - a.ratio);
            auto mix = [t](uint8_t p, uint8_t q) {
                return static_cast<uint8_t>(std::lround(p + (q - p) * t));
            };
            auto channel = [&](uint8_t p, uint8_t q) {
                if (!g.linearRgb) return mix(p, q);
                const double from = toLinearLight(p / 255.0), to = toLinearLight(q / 255.0);
                const double v = fromLinearLight(from + (to - from) * t);
                return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
            };
            c = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                 mix(a.color.a, b.color.a)};
        }
        ramp.append({ratio / 255.0, colorOf(c)});
    }
    return ramp;
}

Qt::PenCapStyle qtCap(swf::Cap cap) {
    return cap == swf::Cap::None ? Qt::FlatCap : cap == swf::Cap::Square ? Qt::SquareCap : Qt::RoundCap;
}

bool samePoint(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

double signedArea(const QPolygonF& polygon) {
    double sum = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

// Which way round Qt's stroker runs its outlines. It runs them all the same way, whatever the
// direction of the path (its own strokes are filled by the nonzero rule), so a cap added to an
// outline must run that way too: one running the other way would cancel where they overlap.
bool strokerRunsPositive() {
    static const bool positive = [] {
        QPainterPath line;
        line.moveTo(0, 0);
        line.lineTo(10, 0);
        QPainterPathStroker stroker;
        stroker.setWidth(2);
        stroker.setCapStyle(Qt::FlatCap);
        double area = 0;
        for (const QPolygonF& polygon : stroker.createStroke(line).toSubpathPolygons())
            area += signedArea(polygon);
        return area > 0;
    }();
    return positive;
}

// `piece` added to a stroke's outline, turned first, when needed, to run the way the stroker
// runs its outlines, so the two are united where they overlap rather than cancelled.
void addRunningLikeStroker(QPainterPath& area, const QPainterPath& piece) {
    double sum = 0;
    for (const QPolygonF& polygon : piece.toSubpathPolygons()) sum += signedArea(polygon);
    area.addPath((sum > 0) == strokerRunsPositive() ? piece : piece.toReversed());
}

// A round cap as two quarter circles (cubic curves) from `from` over `tip` to `to`.
void roundCap(QPainterPath& c, QPointF from, QPointF tip, QPointF to, QPointF side, QPointF out,
              double half) {
    constexpr double k = 0.5522847498;
    c.cubicTo(from + out * (half * k), tip + side * (half * k), tip);
    c.cubicTo(tip - side * (half * k), to + out * (half * k), to);
}

// The cap past the end `at` of a stroke `half` wide on either side; `out` is the unit
// direction leaving the stroke there.
void addCap(QPainterPath& area, swf::Cap cap, QPointF at, QPointF out, double half) {
    if (cap == swf::Cap::None) return;
    const QPointF side(-out.y(), out.x());
    const QPointF from = at + side * half, to = at - side * half, tip = at + out * half;
    QPainterPath c;
    c.moveTo(from);
    if (cap == swf::Cap::Square) {
        c.lineTo(from + out * half);
        c.lineTo(to + out * half);
    } else {
        roundCap(c, from, tip, to, side, out, half);
    }
    c.lineTo(to);
    c.closeSubpath();
    addRunningLikeStroker(area, c);
}

// A subpath whose every point lies on its start (a line or a curve of no length) is a point.
// The stroker leaves it out, but a player draws the line's cap all round it: a disc as wide as
// the line with round caps, a square of that side along the shape's axes with square caps,
// nothing without caps. Both ends of the stroke are there, so it takes the fuller of the two
// caps: square over round over none.
void addDots(QPainterPath& area, const swf::Path& path, swf::Cap startCap, swf::Cap endCap, double half) {
    auto rank = [](swf::Cap c) { return c == swf::Cap::Square ? 2 : c == swf::Cap::Round ? 1 : 0; };
    const swf::Cap cap = rank(startCap) >= rank(endCap) ? startCap : endCap;
    if (cap == swf::Cap::None || !(half > 0)) return;
    size_t i = 0;
    while (i < path.size()) {
        const QPointF at(path[i].x, path[i].y);
        size_t end = i + 1;
        bool point = true;
        for (; end < path.size() && path[end].kind != swf::Segment::Move; ++end) {
            const swf::Segment& s = path[end];
            point = point && samePoint(QPointF(s.x, s.y), at) &&
                    (s.kind != swf::Segment::Quad || samePoint(QPointF(s.cx, s.cy), at));
        }
        if (point && end > i + 1) {
            const QPointF out(half, 0), side(0, half);
            QPainterPath dot;
            if (cap == swf::Cap::Square) {
                dot.addRect(QRectF(at - out - side, at + out + side));
            } else {
                // Two round caps back to back.
                dot.moveTo(at + side);
                roundCap(dot, at + side, at + out, at - side, QPointF(0, 1), QPointF(1, 0), half);
                roundCap(dot, at - side, at - out, at + side, QPointF(0, -1), QPointF(-1, 0), half);
                dot.closeSubpath();
            }
            addRunningLikeStroker(area, dot);
        }
        i = end;
    }
}

// The start cap and the end cap of every subpath of a stroke; a subpath that ends where it
// began is closed, joined there by the stroker, and has no caps.
void addCaps(QPainterPath& area, const swf::Path& path, swf::Cap startCap, swf::Cap endCap, double half) {
    auto unit = [](QPointF v) {
        const double length = std::hypot(v.x(), v.y());
        return length > 1e-9 ? v / length : QPointF();
    };
    size_t i = 0;
    while (i < path.size()) {
        size_t end = i + 1;
        while (end < path.size() && path[end].kind != swf::Segment::Move) ++end;
        // Each segment's direction where it starts and where it ends.
        std::vector<std::pair<QPointF, QPointF>> directions;
        QPointF at(path[i].x, path[i].y);
        const QPointF first = at;
        for (size_t k = i + 1; k < end; ++k) {
            const swf::Segment& s = path[k];
            const QPointF to(s.x, s.y);
            QPointF leaving = unit(to - at), arriving = leaving;
            if (s.kind == swf::Segment::Quad) {
                const QPointF control(s.cx, s.cy);
                if (const QPointF v = unit(control - at); !v.isNull()) leaving = v;
                if (const QPointF v = unit(to - control); !v.isNull()) arriving = v;
            }
            if (!leaving.isNull()) directions.push_back({leaving, arriving});
            at = to;
        }
        const bool closed = samePoint(at, first);
        if (!directions.empty() && !closed) {
            addCap(area, startCap, first, -directions.front().first, half);
            addCap(area, endCap, at, directions.back().second, half);
        }
        i = end;
    }
}

}  // namespace

QTransform toQt(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

QPainterPath toQt(const swf::Path& path, Qt::FillRule rule) {
    QPainterPath p;
    p.setFillRule(rule);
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

QImage SwfRenderer::bitmap(uint16_t id) {
    auto found = bitmaps_.find(id);
    if (found != bitmaps_.end()) return found->second;
    QImage img;
    auto def = movie().bitmaps.find(id);
    if (def != movie().bitmaps.end()) img = decodeBitmap(def->second);
    const qint64 bytes = img.sizeInBytes();
    if (decodedBytes_ + bytes > kMaxDecodedBytes) {
        bitmaps_.clear();
        decodedBytes_ = 0;
    }
    decodedBytes_ += bytes;
    bitmaps_[id] = img;
    return img;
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
            const QGradientStops stops = rampOf(fill.gradient, cx);
            if (stops.isEmpty()) return QBrush(Qt::NoBrush);
            g.setStops(stops);
            QBrush brush(g);
            brush.setTransform(toQt(fill.matrix));
            return brush;
        }
        case swf::FillKind::Bitmap: {
            const QImage img = bitmap(fill.bitmapId);
            if (img.isNull()) return QBrush(Qt::NoBrush);
            QBrush brush(cx.identity() ? img : transformed(img, cx));
            brush.setTransform(toQt(fill.matrix));
            return brush;
        }
    }
    return QBrush(Qt::NoBrush);
}

void SwfRenderer::fillPath(QPainter& p, const swf::FillPath& f, const swf::DrawItem& item) {
    const QBrush brush = brushFor(f.style, item.cx, item);
    if (brush.style() == Qt::NoBrush) return;
    const QPainterPath path = toQt(f.path, fillRuleOf(*item.shape));
    if (f.style.kind != swf::FillKind::Bitmap) {
        p.fillPath(path, brush);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, f.style.smooth);
    if (f.style.repeat) {
        p.fillPath(path, brush);
        return;
    }
    // A clipped bitmap fill covers the bitmap's own rectangle only: a clip of four edges, so
    // the shape's outline is never intersected with it.
    const QImage img = bitmap(f.style.bitmapId);
    QPainterPath area;
    area.addRect(0, 0, img.width(), img.height());
    p.save();
    p.setClipPath(toQt(f.style.matrix).map(area));
    p.fillPath(path, brush);
    p.restore();
}

void SwfRenderer::strokePath(QPainter& p, const swf::LinePath& l, const swf::DrawItem& item) {
    const QBrush brush = l.style.hasFill ? brushFor(l.style.fill, item.cx, item)
                                         : QBrush(colorOf(item.cx.apply(l.style.color)));
    if (brush.style() == Qt::NoBrush) return;
    QPen pen(brush, l.style.width);
    // Strokes thinner than a pixel on screen are drawn one pixel wide, as hairlines.
    const double scale = std::sqrt(std::abs(p.transform().determinant()));
    if (l.style.width * scale < 1) {
        pen.setWidth(1);
        pen.setCosmetic(true);
    }
    pen.setJoinStyle(l.style.join == swf::Join::Bevel   ? Qt::BevelJoin
                     : l.style.join == swf::Join::Miter ? Qt::MiterJoin
                                                        : Qt::RoundJoin);
    pen.setMiterLimit(l.style.miterLimit);
    const bool sameCaps = l.style.startCap == l.style.endCap;
    // Points are drawn at least a pixel wide, as hairlines are.
    const double half = pen.isCosmetic() ? (scale > 0 ? 0.5 / scale : 0) : l.style.width / 2;
    QPainterPath dots;
    dots.setFillRule(Qt::WindingFill);
    addDots(dots, l.path, l.style.startCap, l.style.endCap, half);
    if (pen.isCosmetic() || (sameCaps && dots.isEmpty())) {
        pen.setCapStyle(qtCap(l.style.startCap));
        p.strokePath(toQt(l.path), pen);
        p.fillPath(dots, brush);
        return;
    }
    // A pen has one cap for both ends: the stroke is outlined without caps, each end's cap and
    // each point's dot are added to the outline, and the whole is filled at once so no seam
    // shows where they meet.
    pen.setCapStyle(sameCaps ? qtCap(l.style.startCap) : Qt::FlatCap);
    QPainterPath area = QPainterPathStroker(pen).createStroke(toQt(l.path));
    if (!sameCaps) addCaps(area, l.path, l.style.startCap, l.style.endCap, half);
    area.addPath(dots);
    p.fillPath(area, brush);
}

void SwfRenderer::drawItem(QPainter& p, const swf::DrawItem& item, const QTransform& view) {
    p.setTransform(toQt(item.matrix) * view);
    // Group by group: a group's fills, then its strokes, then the next group over them.
    const auto& lines = item.shape->lines;
    size_t l = 0;
    for (const swf::FillPath& f : item.shape->fills) {
        for (; l < lines.size() && lines[l].group < f.group; ++l) strokePath(p, lines[l], item);
        fillPath(p, f, item);
    }
    for (; l < lines.size(); ++l) strokePath(p, lines[l], item);
}

SwfRenderer::Coverage SwfRenderer::coverage(int clipSet, const swf::Drawing& d, const QTransform& view,
                                            const QRect& bounds) {
    struct Part {
        QTransform transform;
        QPainterPath path;
    };
    // Each mask is the union of its shapes' fills; the set is where all its masks cover.
    std::vector<std::vector<Part>> masks;
    QRect rect = bounds;
    for (int maskIndex : d.clipSets[static_cast<size_t>(clipSet)]) {
        std::vector<Part> parts;
        QRectF area;
        for (const swf::ClipShape& s : d.masks[static_cast<size_t>(maskIndex)]) {
            const QTransform t = toQt(s.matrix) * view;
            for (const swf::FillPath& f : s.shape->fills) {
                QPainterPath path = toQt(f.path, fillRuleOf(*s.shape));
                area |= t.mapRect(path.controlPointRect());
                parts.push_back({t, std::move(path)});
            }
        }
        // Cut to the target first: a mask far off it would pass what an int holds.
        rect &= (QRectF(bounds) & area).toAlignedRect();
        if (rect.isEmpty()) return {};
        masks.push_back(std::move(parts));
    }
    Coverage c{rect, QImage(rect.size(), QImage::Format_Alpha8)};
    QImage one(rect.size(), QImage::Format_Alpha8);
    if (c.alpha.isNull() || one.isNull()) return {};
    const QTransform shift = QTransform::fromTranslate(-rect.x(), -rect.y());
    for (size_t m = 0; m < masks.size(); ++m) {
        QImage& into = m == 0 ? c.alpha : one;
        into.fill(0);
        QPainter mp(&into);
        mp.setRenderHint(QPainter::Antialiasing);
        for (const Part& part : masks[m]) {
            mp.setTransform(part.transform * shift);
            mp.fillPath(part.path, Qt::black);
        }
        mp.end();
        if (m > 0) {
            QPainter cut(&c.alpha);
            cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            cut.drawImage(0, 0, one);
        }
    }
    return c;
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
    std::map<int, Coverage> covered;
    qint64 coveredBytes = 0;
    for (size_t i = 0; i < d.items.size();) {
        const int clip = d.items[i].clip;
        size_t end = i + 1;
        while (end < d.items.size() && d.items[end].clip == clip) ++end;
        if (clip < 0) {
            for (; i < end; ++i) drawItem(p, d.items[i], view);
            continue;
        }
        auto found = covered.find(clip);
        if (found == covered.end()) {
            Coverage c = coverage(clip, d, view, target.rect());
            if (coveredBytes + c.alpha.sizeInBytes() > kMaxCoverageBytes) {
                covered.clear();
                coveredBytes = 0;
            }
            coveredBytes += c.alpha.sizeInBytes();
            found = covered.emplace(clip, std::move(c)).first;
        }
        const Coverage& c = found->second;
        // The clipped run is drawn into a layer over the mask's rectangle, then cut out by it.
        QImage layer(c.rect.size(), QImage::Format_ARGB32_Premultiplied);
        if (!c.rect.isEmpty() && !layer.isNull()) {
            layer.fill(Qt::transparent);
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            const QTransform shifted = view * QTransform::fromTranslate(-c.rect.x(), -c.rect.y());
            for (size_t k = i; k < end; ++k) drawItem(lp, d.items[k], shifted);
            lp.resetTransform();
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            lp.drawImage(0, 0, c.alpha);
            lp.end();
            p.resetTransform();
            p.drawImage(c.rect.topLeft(), layer);
        }
        i = end;
    }
}

}  // namespace glow
