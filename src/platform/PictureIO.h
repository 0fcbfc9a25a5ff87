#pragma once
// Pictures cross into core as a plain Picture; Qt's image readers do the decoding.
#include <QImage>
#include <QString>
#include <optional>

class QIODevice;
class QWidget;

#include "core/common/Picture.h"
#include "core/common/Result.h"

namespace glow {

// BMP, JPEG, PNG, GIF (first frame) from bytes: the one way pictures are read. Refuses,
// naming the picture, what Qt cannot read, a file whose pixel data is cut short, a picture of
// more than kMaxPicturePixels and, with maxSide > 0, one wider or higher than that, all but
// the first from the file's own headers before anything is decoded (a PNG or JPEG that lacks
// only its end marks has its compressed data checked first). Running out of memory is an
// error value too.
Result<Picture> readPicture(QIODevice& device, const QString& name, int maxSide = 0);
Result<Picture> loadPicture(const QString& path, int maxSide = 0);
Picture pictureFromImage(const QImage& image);
QImage imageFromPicture(const Picture& picture);
// Asks for a BMP or JPEG file through the Dialogs seam and reads it; nothing when cancelled,
// and nothing after the default error dialog when the file cannot be read.
std::optional<Picture> askForBitmap(QWidget* parent, const QString& caption);
// 0x00BBGGRR <-> QColor
QColor toQColor(uint32_t color);
uint32_t fromQColor(const QColor& color);

}  // namespace glow
