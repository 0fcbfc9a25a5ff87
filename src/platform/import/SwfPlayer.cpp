/*
 * Plays a parsed Flash movie through a renderer held while a movie is loaded. load reads the file,
 * refuses an unopenable or oversized one, and passes the bytes to loadData, which builds the
 * renderer inside guardAllocation. A precise QTimer drives step, which moves current_ on one
 * frame, wraps to 0 when looping and stops at the end. A new movie, frame or zoom emits
 * frameChanged, and play state changes emit playingChanged. snapshot renders current_ at zoom_, or
 * returns white when no movie is held.
 */
#include "platform/import/SwfPlayer.h"

#include <QFile>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "core/common/Memory.h"
#include "platform/zlib/ZlibInflate.h"

Q_LOGGING_CATEGORY(lcSwf, "glowedit.swf")

namespace glow {

SwfPlayer::SwfPlayer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SwfPlayer::step);
}

Status SwfPlayer::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Clearing first means a failed load never leaves the previous movie behind.
        clear();
        return makeError(ErrorCode::IoError, QStringLiteral("Cannot open file %1.").arg(path).toStdString());
    }
    if (file.size() > kMaxFileBytes) {
        clear();
        return makeError(ErrorCode::BadFile,
                         QStringLiteral("The file %1 is too large.").arg(path).toStdString());
    }
    Status s = loadData(file.readAll());
    // loadData clears path_, so the path is only set after it succeeds.
    if (s) path_ = path;
    return s;
}

Status SwfPlayer::loadData(const QByteArray& data) {
    clear();
    // The movie says how much it needs within the reader's bounds; when even that is more
    // than the machine has, the load ends with a message and no movie.
    auto renderer = guardAllocation([&]() -> Result<std::unique_ptr<SwfRenderer>> {
        auto movie = swf::Movie::parse(reinterpret_cast<const uint8_t*>(data.constData()),
                                       static_cast<size_t>(data.size()), inflateZlib);
        if (!movie) return movie.error();
        return std::make_unique<SwfRenderer>(*movie);
    });
    if (!renderer) {
        qCWarning(lcSwf) << "movie refused:" << renderer.error().message.c_str();
        // Emitted on failure too, because clear() has already dropped the old picture.
        emit frameChanged();
        return renderer.error();
    }
    renderer_ = std::move(*renderer);
    for (const std::string& note : renderer_->movie().notes) qCInfo(lcSwf) << note.c_str();
    emit frameChanged();
    return {};
}

void SwfPlayer::clear() {
    stop();
    renderer_.reset();
    path_.clear();
    current_ = 0;
}

void SwfPlayer::gotoFrame(int n) {
    const int total = totalFrames();
    // With no frames the result is 0, and otherwise n is held in range: with 10 frames, 12 becomes
    // 9 and -3 becomes 0.
    const int k = total == 0 ? 0 : std::clamp(n, 0, total - 1);
    current_ = k;
    emit frameChanged();
}

double SwfPlayer::frameRate() const { return renderer_ ? renderer_->movie().frameRate : 12; }

void SwfPlayer::setPlaying(bool on) {
    // With fewer than two frames there is nothing to play, so the timer is never started.
    if (on && totalFrames() < 2) on = false;
    if (on == playing()) return;
    if (on) {
        // A rate of 0 or beyond what a screen shows is played at the nearest sensible one.
        const double fps = std::clamp(frameRate() > 0 ? frameRate() : 12.0, 1.0, 120.0);
        // A rate of 0 falls back to 12 fps, giving 83 ms; a rate of 500 is held at 120 fps, giving
        // 8 ms.
        timer_.start(static_cast<int>(std::lround(1000.0 / fps)));
    } else {
        timer_.stop();
    }
    emit playingChanged();
}

void SwfPlayer::setZoom(int percent) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom_) return;
    zoom_ = percent;
    emit frameChanged();
}

std::vector<std::string> SwfPlayer::notes() const {
    return renderer_ ? renderer_->movie().notes : std::vector<std::string>{};
}

void SwfPlayer::step() {
    const int total = totalFrames();
    if (current_ + 1 < total) {
        gotoFrame(current_ + 1);
    } else if (loop_) {
        gotoFrame(0);
    } else {
        stop();
    }
}

QImage SwfPlayer::snapshot(QSize size) {
    // expandedTo keeps the image at least 1x1, so a size of 0x50 becomes 1x50.
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (!renderer_) {
        img.fill(Qt::white);
        return img;
    }
    renderer_->render(current_, img, zoom_);
    return img;
}

}  // namespace glow
