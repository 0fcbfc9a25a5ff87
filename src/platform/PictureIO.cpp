#include "platform/PictureIO.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <span>

#include "core/common/Memory.h"
#include "core/common/PictureFile.h"
#include "platform/Dialogs.h"

namespace glow {

namespace {

// An uncompressed 32-bit picture of the most pixels, with room for its headers.
constexpr qint64 kMaxPictureFileBytes = kMaxPicturePixels * 4 + (qint64{1} << 20);

Error cannotRead(const QString& name, const QString& why) {
    return makeError(ErrorCode::BadFile,
                     QStringLiteral("Cannot read the picture %1: %2").arg(name, why).toStdString());
}

// The device's bytes, or nothing when there are more than any picture may have.
std::optional<QByteArray> readBounded(QIODevice& device) {
    if (!device.isSequential() && device.size() - device.pos() > kMaxPictureFileBytes) return std::nullopt;
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = device.read(qint64{1} << 20);
        if (chunk.isEmpty()) break;
        bytes += chunk;
        if (bytes.size() > kMaxPictureFileBytes) return std::nullopt;
    }
    return bytes;
}

const char* formatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bmp:
            return "bmp";
        case PictureFormat::Png:
            return "png";
        case PictureFormat::Jpeg:
            return "jpeg";
        case PictureFormat::Gif:
            return "gif";
        case PictureFormat::Unknown:
            break;
    }
    return "";
}

}  // namespace

Result<Picture> readPicture(QIODevice& device, const QString& name, int maxSide) {
    return guardAllocation([&]() -> Result<Picture> {
        auto refuse = [&](QSize size) -> Result<Picture> {
            QString limit;
            if (maxSide > 0 && (size.width() > maxSide || size.height() > maxSide))
                limit = QStringLiteral("%1 x %1 can be used here").arg(maxSide);
            else if (qint64{size.width()} * size.height() > kMaxPicturePixels)
                limit = QStringLiteral("%1 pixels can be read").arg(kMaxPicturePixels);
            else
                return Picture();
            return makeError(ErrorCode::BadFile,
                             QStringLiteral("The picture %1 is %2 x %3 pixels; at most %4.")
                                 .arg(name)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(limit)
                                 .toStdString());
        };
        std::optional<QByteArray> bytes = readBounded(device);
        if (!bytes) return cannotRead(name, QStringLiteral("the file is too large."));
        const auto view = std::span(reinterpret_cast<const uint8_t*>(bytes->constData()),
                                    static_cast<size_t>(bytes->size()));
        // The file's own headers first: a picture too large or cut short is never decoded.
        const PictureFileFacts facts = inspectPictureFile(view);
        if (facts.format == PictureFormat::Unknown)
            return cannotRead(name, QStringLiteral("Unsupported image format"));
        if (facts.fault == PictureFault::CutShort)
            return cannotRead(name, QStringLiteral("the file is cut short."));
        if (facts.fault == PictureFault::Damaged)
            return cannotRead(name, QStringLiteral("the file is damaged."));
        if (auto r = refuse(QSize(facts.width, facts.height)); !r) return r;
        if (std::vector<uint8_t> rewritten = bytesForDecoder(view, facts.format); !rewritten.empty())
            *bytes = QByteArray(reinterpret_cast<const char*>(rewritten.data()),
                                static_cast<qsizetype>(rewritten.size()));
        QImage image;
        QString why;
        {
            QBuffer buffer(&*bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, formatName(facts.format));
            reader.setDecideFormatFromContent(false);
            image = reader.read();
            why = reader.errorString();
        }
        *bytes = QByteArray();  // the file's bytes go before the picture's cells are made
        if (image.isNull()) return cannotRead(name, why);
        if (auto r = refuse(image.size()); !r) return r;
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
    // Converted a band of rows at a time, so a large picture is not held in a third copy.
    constexpr int kBand = 64;
    const bool direct = source.format() == QImage::Format_RGB32;
    Picture p(source.width(), source.height());
    for (int top = 0; top < source.height(); top += kBand) {
        const int rows = std::min(kBand, source.height() - top);
        const QImage band =
            direct ? source : source.copy(0, top, source.width(), rows).convertToFormat(QImage::Format_RGB32);
        if (band.isNull()) return Picture();  // no memory for the conversion
        for (int y = 0; y < rows; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(band.constScanLine(direct ? top + y : y));
            for (int x = 0; x < source.width(); ++x)
                p.at(x, top + y) = static_cast<uint32_t>(qRed(line[x])) |
                                   (static_cast<uint32_t>(qGreen(line[x])) << 8) |
                                   (static_cast<uint32_t>(qBlue(line[x])) << 16);
        }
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
