#include "platform/import/GifFrames.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstring>

namespace glow {

namespace {

// A GIF larger than this is refused before it is read; its frames could not be held anyway.
constexpr qint64 kMaxFileBytes = qint64{512} << 20;

Status failure(const QString& text) { return makeError(ErrorCode::BadFile, text.toStdString()); }

Picture stretchToCells(const QImage& frame, QSize cells) {
    // See-through pixels become black: premultiplying clears their colour.
    const QImage scaled = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(cells, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGBX8888);
    Picture p(cells.width(), cells.height());
    for (int y = 0; y < p.height; ++y) {
        std::memcpy(&p.pixels[static_cast<size_t>(y) * p.width], scaled.constScanLine(y),
                    static_cast<size_t>(p.width) * 4);
    }
    // RGBX bytes are R, G, B, X: in memory the cell's 0x00BBGGRR once X is cleared.
    for (uint32_t& c : p.pixels) c &= 0xFFFFFF;
    return p;
}

}  // namespace

QImage imageView(const Picture& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                  picture.width * 4, QImage::Format_RGBX8888);
}

Status GifFrames::load(const QString& path, QSize cells, int maxFrames, const KeepGoing& keepGoing) {
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure(QStringLiteral("Cannot open file %1.").arg(path));
    if (file.size() > kMaxFileBytes) return failure(QStringLiteral("The file %1 is too large.").arg(path));
    const QByteArray data = file.readAll();
    if (Status s = loadData(data, cells, maxFrames, keepGoing); !s) {
        if (s.error().code == ErrorCode::Cancelled) return s;
        return failure(QStringLiteral("%1: %2").arg(path, QString::fromStdString(s.error().message)));
    }
    return {};
}

Status GifFrames::loadData(const QByteArray& data, QSize cells, int maxFrames, const KeepGoing& keepGoing) {
    clear();
    data_ = data;
    cellSize_ = cells;
    if (Status s = decode(maxFrames, keepGoing); !s) {
        clear();
        return s;
    }
    return {};
}

Status GifFrames::resize(QSize cells, int maxFrames, const KeepGoing& keepGoing) {
    if (data_.isEmpty() || (cells == cellSize_ && maxFrames == maxFrames_)) return {};
    cellSize_ = cells;
    if (Status s = decode(maxFrames, keepGoing); !s) {
        clear();
        return s;
    }
    return {};
}

void GifFrames::clear() {
    data_.clear();
    frames_.clear();
    delays_.clear();
    imageSize_ = cellSize_ = QSize();
    looping_ = truncated_ = false;
    maxFrames_ = 0;
}

Status GifFrames::decode(int maxFrames, const KeepGoing& keepGoing) {
    frames_.clear();
    delays_.clear();
    truncated_ = false;
    maxFrames_ = maxFrames;
    if (cellSize_.isEmpty()) return failure(QStringLiteral("No sign to import into."));
    QBuffer buffer(&data_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) return failure(QStringLiteral("Not a GIF picture."));
    imageSize_ = reader.size();
    looping_ = reader.loopCount() != 0;
    QImage image;
    while (reader.canRead() && reader.read(&image)) {
        if (static_cast<int>(frames_.size()) >= maxFrames) {
            truncated_ = true;
            break;
        }
        frames_.push_back(stretchToCells(image, cellSize_));
        delays_.push_back(reader.nextImageDelay());
        if (keepGoing && !keepGoing()) return makeError(ErrorCode::Cancelled, "Stopped.");
    }
    if (frames_.empty())
        return failure(reader.errorString().isEmpty() ? QStringLiteral("The GIF has no frames.")
                                                      : reader.errorString());
    return {};
}

int GifFrames::delay(int k) const {
    if (k < 0 || k >= static_cast<int>(delays_.size())) return 0;
    return delays_[static_cast<size_t>(k)];
}

Status GifFrames::frame(int k, int width, int height, Picture& out) {
    if (QSize(width, height) != cellSize_)
        if (Status s = resize(QSize(width, height), maxFrames_); !s) return s;
    if (k < 0 || k >= frameCount()) return makeError(ErrorCode::InvalidInput, "No such GIF frame.");
    out = frames_[static_cast<size_t>(k)];
    return {};
}

}  // namespace glow
