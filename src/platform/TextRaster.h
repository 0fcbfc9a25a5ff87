#pragma once
// Text drawn at the sign's resolution for the text stamp: aliased glyphs in pure red on white,
// so every pixel is either exactly the text colour or not, whatever the system's font settings.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace glow {

// The text stamp's colour (0x00BBGGRR pure red, as the stamp reads it back).
inline constexpr uint32_t kStampTextColor = 0x0000FF;

// The style list of the text dialog, in its order.
enum class StampStyle { Regular = 0, Italic = 1, Bold = 2, BoldItalic = 3 };

// A font for the stamp: `points` are converted at 96 pixels per inch, so a size means the
// same number of cells on every screen; anti-aliasing is off.
QFont stampFont(const QString& family, int points, StampStyle style, bool underline, bool strikeout);

// The same font with its glyph edges smoothed as the system smooths them (the scrolling text's
// strip, where the user chooses whether the edge colours stay).
QFont smoothedFont(QFont font);

// The width of `text` in pixels as the font advances it (0 for an empty text).
int textAdvance(const QFont& font, const QString& text);

// Clears `image` to `back` and draws `text` with its top-left at (x, y) in `color`.
void drawOpaqueText(QImage& image, const QFont& font, const QString& text, int x, int y, const QColor& color,
                    const QColor& back);

// The names of the installed font families, sorted.
QStringList installedFontFamilies();

// Clears `image` to white and draws `text` with its top-left at (x, y) in the stamp colour.
void drawStampText(QImage& image, const QFont& font, const QString& text, int x, int y);

// The custom transition's text: the same sizes as the stamp's, but smoothed, so the edges reach
// the cells as the colours between ink and paper.
QFont smoothFont(const QString& family, int points, StampStyle style, bool underline);

// `text` (every line of it) in `ink` on `paper`, the picture as large as the text but no larger
// than `maxSize` (what lies beyond is cut); a null picture for an empty text.
QImage drawColoredText(const QFont& font, const QString& text, const QColor& ink, const QColor& paper,
                       QSize maxSize);

}  // namespace glow
