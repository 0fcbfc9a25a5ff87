#include "platform/BmpFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/PictureIO.h"

namespace glow {

Status saveBmpFile(const QString& path, const Picture& picture, DiskSync& sync) {
    // QImage::save on a file reports success on a full disk, so it only encodes, into memory.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage image = imageFromPicture(picture);
    if (image.isNull() || !image.save(&buffer, "BMP"))
        return makeError(ErrorCode::IoError,
                         "Cannot write " + path.toStdString() + ": the picture cannot be encoded.");
    return saveBytesSafely(
        path.toStdString(),
        {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())}, sync);
}

}  // namespace glow
