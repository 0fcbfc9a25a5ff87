#include "platform/PictureIO.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <span>
// After <cstdio>: the JPEG library's header needs FILE.
#include <jerror.h>
#include <jpeglib.h>

#include "core/common/Memory.h"
#include "core/common/PictureFile.h"
#include "platform/Dialogs.h"
#include "platform/zlib/ZlibInflate.h"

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

// The JPEG library's error handler: errors jump back, warnings of missing data are noted.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    bool dataMissing;
};

// Whether a JPEG's scans hold every coefficient their headers promise, found by decoding them
// (at an eighth of the size: the coefficients are read all the same). The decoder makes up
// zeros where the data runs out and says so in a warning, which is what is looked for.
bool jpegScansWhole(std::span<const uint8_t> bytes) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegErrors*>(c->err)->failed, 1);
    };
    errors.manager.emit_message = [](j_common_ptr c, int level) {
        const int code = c->err->msg_code;
        if (level < 0 && (code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC))
            reinterpret_cast<JpegErrors*>(c->err)->dataMissing = true;
    };
    // Nothing with a destructor lives from here on: an error jumps back past it.
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    JSAMPARRAY row =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                  info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
    const bool whole = !errors.dataMissing;
    jpeg_destroy_decompress(&info);
    return whole;
}

// A file whose end marks are missing: whether its pixel data is whole.
bool pixelDataWhole(std::span<const uint8_t> bytes, PictureFormat format) {
    if (format == PictureFormat::Png) {
        const std::vector<uint8_t> data = pngImageData(bytes);
        return zlibStreamEnds(data.data(), data.size());
    }
    return format == PictureFormat::Jpeg && jpegScansWhole(bytes);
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
        // Decoded only once its size is known to be allowed.
        if (facts.fault == PictureFault::EndMissing && !pixelDataWhole(view, facts.format))
            return cannotRead(name, QStringLiteral("the file is cut short."));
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
