#pragma once
// Draws the frames of a Flash movie through QPainter: the stage stretched onto the target
// picture (zoomed about its centre), shapes with solid, gradient and bitmap fills, strokes,
// glyphs in their text colour, colour transforms, and clip-depth masks as clip paths. JPEG,
// PNG and GIF bitmaps are decoded by Qt's picture readers.
#include <QImage>
#include <QPainterPath>
#include <map>
#include <memory>

#include "core/import/swf/SwfStage.h"

class QPainter;

namespace glow {

class SwfRenderer {
  public:
    explicit SwfRenderer(std::shared_ptr<const swf::Movie> movie);

    const swf::Movie& movie() const { return stage_.movie(); }
    int frameCount() const { return stage_.frameCount(); }
    // Frame n over the whole of `target` (any size); zoomPercent 100 fits the stage.
    void render(int frame, QImage& target, int zoomPercent = 100);

  private:
    void drawItem(QPainter& p, const swf::DrawItem& item, const QTransform& view);
    QBrush brushFor(const swf::FillStyle& fill, const swf::ColorTransform& cx, const swf::DrawItem& item);
    // The bitmap as decoded (null when it cannot be), cached for the movie's life.
    const QImage& bitmap(uint16_t id);
    QPainterPath clipPath(int clipSet, const swf::Drawing& d, const QTransform& view);

    swf::Stage stage_;
    std::map<uint16_t, QImage> bitmaps_;
};

// Twips to twips as Qt writes a matrix.
QTransform toQt(const swf::Matrix& m);
QPainterPath toQt(const swf::Path& path);

}  // namespace glow
