#include "platform/PictureIO.h"

#include <QImageReader>

#include "platform/Dialogs.h"

namespace glow {

Result<Picture> loadPicture(const QString& path) {
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return makeError(
            ErrorCode::BadFile,
            QStringLiteral("Cannot read the picture %1: %2").arg(path, reader.errorString()).toStdString());
    return pictureFromImage(image);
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
    QImage image = source.convertToFormat(QImage::Format_RGB32);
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
