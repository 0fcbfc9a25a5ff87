/*
 * Builds QFonts sized in pixels from points and draws text into QImages with QPainter. The stamp
 * gets aliased red on white, and other callers get opaque or smoothed colours. Callers pick a font
 * from stampFont, smoothedFont or smoothFont and then draw with one of the draw functions, which
 * clear or create the image before painting.
 */
#include "platform/TextRaster.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace glow {

QFont stampFont(const QString& family, int points, StampStyle style, bool underline, bool strikeout) {
    QFont font(family);
    // Rounds points at 96/72 to the nearest pixel: 10 points is 13.33 pixels, and (960+36)/72
    // gives 13. A zero or negative size still gives at least 1 pixel.
    font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
    font.setBold(style == StampStyle::Bold || style == StampStyle::BoldItalic);
    font.setItalic(style == StampStyle::Italic || style == StampStyle::BoldItalic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeout);
    // Both flags together refuse grey and coloured edge pixels, so each glyph pixel is wholly ink
    // or wholly background.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont smoothedFont(QFont font) {
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

int textAdvance(const QFont& font, const QString& text) {
    if (text.isEmpty()) return 0;
    return QFontMetrics(font).horizontalAdvance(text);
}

void drawOpaqueText(QImage& image, const QFont& font, const QString& text, int x, int y, const QColor& color,
                    const QColor& back) {
    image.fill(back);
    if (text.isEmpty()) return;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(color);
    painter.setBackground(back);
    // Opaque mode also fills the text's background box with `back`, over the fill already made.
    painter.setBackgroundMode(Qt::OpaqueMode);
    // drawText's point is the baseline, so the ascent is added to put the text's top at y.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

QStringList installedFontFamilies() {
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    return families;
}

void drawStampText(QImage& image, const QFont& font, const QString& text, int x, int y) {
    image.fill(Qt::white);
    if (text.isEmpty()) return;
    QPainter painter(&image);
    // With both antialias hints off, the pen's pure red is the only colour besides the white fill.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

QFont smoothFont(const QString& family, int points, StampStyle style, bool underline) {
    QFont font = stampFont(family, points, style, underline, false);
    // The stamp's font with antialiasing preferred instead of refused; strikeout is always off
    // here.
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage drawColoredText(const QFont& font, const QString& text, const QColor& ink, const QColor& paper,
                       QSize maxSize) {
    if (text.isEmpty()) return {};
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    // The box of every line at the font's size, placed at the origin, with tabs expanded as they
    // will be drawn.
    const QRect whole(QPoint(0, 0), QFontMetrics(font).boundingRect(QRect(), flags, text).size());
    const QSize size = whole.size().boundedTo(maxSize);
    // A clipped box with zero width or height gives a null image.
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ink);
    // Drawn into the whole box rather than the clipped one, so text beyond maxSize is cut off
    // rather than laid out again.
    painter.drawText(whole, flags, text);
    return image;
}

}  // namespace glow
