/*
 * Decodes a picture file with Qt's reader and turns it into a core Picture, stretched first when
 * asked.
 */
#include "platform/PictureFile.h"

#include <QImage>
#include <QImageReader>

#include "platform/TextRaster.h"

namespace glow {

Result<Picture> readPictureFile(const QString& path, bool stretch, int width, int height) {
    QImageReader reader(path);
    // Orientation tags in the file are not applied, so pixels keep the file's stored layout.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) return makeError(ErrorCode::BadFile, reader.errorString().toStdString());
    if (stretch && width > 0 && height > 0)
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return pictureFromImage(image);
}

}  // namespace glow
