#pragma once
// Pictures cross into core as a plain Picture; Qt's image readers do the decoding.
#include <QImage>
#include <QString>
#include <optional>

class QWidget;

#include "core/common/Picture.h"
#include "core/common/Result.h"

namespace glow {

// BMP, JPEG, PNG, GIF (first frame). Refuses what Qt cannot read, naming the file.
Result<Picture> loadPicture(const QString& path);
Picture pictureFromImage(const QImage& image);
QImage imageFromPicture(const Picture& picture);
// Asks for a BMP or JPEG file through the Dialogs seam and reads it; nothing when cancelled,
// and nothing after the default error dialog when the file cannot be read.
std::optional<Picture> askForBitmap(QWidget* parent, const QString& caption);
// 0x00BBGGRR <-> QColor
QColor toQColor(uint32_t color);
uint32_t fromQColor(const QColor& color);

}  // namespace glow
