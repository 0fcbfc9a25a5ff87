#include "platform/PictureIO.h"

#include <QFile>
#include <QImageReader>

#include "core/common/Memory.h"
#include "platform/Dialogs.h"

namespace glow {

Result<Picture> readPicture(QIODevice& device, const QString& name, int maxSide) {
    return guardAllocation([&]() -> Result<Picture> {
        QImageReader reader(&device);
        auto tooLarge = [&](QSize size) {
            return maxSide > 0 && (size.width() > maxSide || size.height() > maxSide);
        };
        auto refuse = [&](QSize size) {
            return makeError(
                ErrorCode::BadFile,
                QStringLiteral("The picture %1 is %2 x %3 pixels; at most %4 x %4 can be used here.")
                    .arg(name)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(maxSide)
                    .toStdString());
        };
        // The header's size first, so a picture too large is never decoded.
        if (const QSize announced = reader.size(); announced.isValid() && tooLarge(announced))
            return refuse(announced);
        QImage image = reader.read();
        if (image.isNull())
            return makeError(ErrorCode::BadFile, QStringLiteral("Cannot read the picture %1: %2")
                                                     .arg(name, reader.errorString())
                                                     .toStdString());
        if (tooLarge(image.size())) return refuse(image.size());
        Picture picture = pictureFromImage(image);
        if (picture.width != image.width() || picture.height != image.height()) return notEnoughMemory();
        return picture;
    });
}

Result<Picture> loadPicture(const QString& path, int maxSide) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return makeError(
            ErrorCode::BadFile,
            QStringLiteral("Cannot read the picture %1: %2").arg(path, file.errorString()).toStdString());
    return readPicture(file, path, maxSide);
}

std::optional<Picture> askForBitmap(QWidget* parent, const QString& caption) {
    const QString file = Dialogs::current().openFile(parent, caption, QString(),
                                                     QStringLiteral("Bitmaps (*.bmp);;JPEG (*.JPG *.jpg)"));
    if (file.isEmpty()) return std::nullopt;
    auto picture = loadPicture(file);
    if (!picture) {
        Dialogs::current().error(parent, QString::fromStdString(picture.error().message));
        return std::nullopt;
    }
    return std::move(*picture);
}

Picture pictureFromImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return Picture();  // no memory for the conversion
    Picture p(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            p.at(x, y) = static_cast<uint32_t>(qRed(line[x])) |
                         (static_cast<uint32_t>(qGreen(line[x])) << 8) |
                         (static_cast<uint32_t>(qBlue(line[x])) << 16);
    }
    return p;
}

QImage imageFromPicture(const Picture& p) {
    QImage image(p.width, p.height, QImage::Format_RGB32);
    if (image.isNull()) return image;  // empty, or no memory for it
    for (int y = 0; y < p.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.at(x, y);
            line[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    return image;
}

QColor toQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

uint32_t fromQColor(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

}  // namespace glow
