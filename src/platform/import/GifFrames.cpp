/*
 * Holds a GIF's bytes and its frames composed at the sign's cell size, and decodes them again when
 * the size or frame limit changes. load reads the file and hands its bytes to loadData, which
 * stores them and calls decode; resize and frame call decode again on the stored bytes. decode
 * reads at most maxFrames plus one images, maps each cell to the screen pixel a nearest-pixel
 * stretch would show, and composes the frames through GifComposer. Every failure leaves the object
 * cleared.
 */
#include "platform/import/GifFrames.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <span>

#include "core/common/GifFile.h"
#include "core/import/GifCompose.h"

namespace glow {

namespace {

// A GIF larger than this is refused before it is read; its frames could not be held anyway.
constexpr qint64 kMaxFileBytes = qint64{512} << 20;

Status failure(const QString& text) { return makeError(ErrorCode::BadFile, text.toStdString()); }

// The screen position each of `cells` positions shows when Qt stretches `size` pixels to
// `cells` (nearest pixel): found by stretching a line whose pixels are their own positions,
// so the frames sample exactly where a stretched screen would.
std::vector<int> sampledPositions(int size, int cells, bool across) {
    // Each pixel's colour holds its own index in the low 24 bits with opaque alpha, so the
    // stretched line shows which index each cell came from.
    QImage line(across ? size : 1, across ? 1 : size, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < size; ++i)
        line.setPixel(across ? i : 0, across ? 0 : i, 0xFF000000u | static_cast<uint32_t>(i));
    const QImage scaled =
        line.scaled(across ? cells : 1, across ? 1 : cells, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    std::vector<int> map(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i)
        map[static_cast<size_t>(i)] = std::clamp(
            static_cast<int>(scaled.pixel(across ? i : 0, across ? 0 : i) & 0xFFFFFF), 0, size - 1);
    return map;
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
        // A cancelled load is returned as it is, without the path added to its message.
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
    // Nothing is decoded when no bytes are held, or when neither the size nor the frame limit
    // changed.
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
    // Without a cell size there is nothing to sample, so decoding stops before the bytes are read.
    if (cellSize_.isEmpty()) return failure(QStringLiteral("No sign to import into."));
    const auto bytes =
        std::span(reinterpret_cast<const uint8_t*>(data_.constData()), static_cast<size_t>(data_.size()));
    // One image past the limit tells whether frames were left out.
    const GifFile gif = readGifFile(bytes, static_cast<size_t>(std::max(0, maxFrames)) + 1);
    // Damage with no image read means the bytes are not taken as a GIF; damage after some images
    // keeps those images.
    if (gif.damaged && gif.images.empty()) return failure(QStringLiteral("Not a GIF picture."));
    const GifScreen screen = gifScreenOf(gif);
    if (gif.images.empty() || screen.width <= 0 || screen.height <= 0)
        return failure(QStringLiteral("The GIF has no frames."));
    imageSize_ = QSize(screen.width, screen.height);
    // Any non-negative loopCount counts as looping.
    looping_ = gif.loopCount >= 0;
    GifComposer composer(gif, sampledPositions(screen.width, cellSize_.width(), true),
                         sampledPositions(screen.height, cellSize_.height(), false));
    for (int k = 0; k < static_cast<int>(gif.images.size()); ++k) {
        // Only the extra image read above can reach this: with maxFrames 10, up to 11 images are
        // read, and an 11th marks the frames as truncated.
        if (k >= maxFrames) {
            truncated_ = true;
            break;
        }
        Picture cells;
        const bool whole = composer.compose(k, cells);
        // A damaged image still shows what it drew; later ones are not trusted.
        frames_.push_back(std::move(cells));
        delays_.push_back(composer.delayMs());
        // keepGoing is asked after each frame is stored. A false answer returns Cancelled, and the
        // callers then clear the object.
        if (keepGoing && !keepGoing()) return makeError(ErrorCode::Cancelled, "Stopped.");
        if (!whole) break;
    }
    return {};
}

int GifFrames::delay(int k) const {
    // An index out of range gives 0 ms instead of an error.
    if (k < 0 || k >= static_cast<int>(delays_.size())) return 0;
    return delays_[static_cast<size_t>(k)];
}

Status GifFrames::frame(int k, int width, int height, Picture& out) {
    // A different size decodes the whole file again with the stored frame limit; a failure there
    // clears the frames.
    if (QSize(width, height) != cellSize_)
        if (Status s = resize(QSize(width, height), maxFrames_); !s) return s;
    if (k < 0 || k >= frameCount()) return makeError(ErrorCode::InvalidInput, "No such GIF frame.");
    out = frames_[static_cast<size_t>(k)];
    return {};
}

}  // namespace glow
