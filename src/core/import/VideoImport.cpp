/*
 * Turns a range of video frames into new document frames. zoomWindow picks the part of the picture
 * a view shows. VideoProcessor folds brightness, contrast, saturation, hue, greyscale and
 * inversion into a byte table and a fixed-point matrix. FramePacker fuses the per-channel part
 * with the curve, the output mask and the on/off threshold into three tables that write each pixel
 * straight into the store's planes. importVideoFrames decodes on the calling thread and hands
 * frames to PackPipeline's workers, then grows the document's frame count only over the unbroken
 * run of finished frames, so a counted frame always has its cells written.
 */
#include "core/import/VideoImport.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "core/effects/ChannelCurves.h"

namespace glow {

// Zoom 1000 shows each whole side and zoom z shows 1000/z of it, at least one pixel; the window is
// centred at the offset from the video's centre, then clamped to stay inside. E.g. 640 x 480 at
// zoom 2000 gives 320 x 240, and centerX 300 puts the left edge at 320 + 300 - 160 = 460, clamped
// to 640 - 320 = 320. A non-positive video size yields an all-zero rect.
CropRect zoomWindow(int videoWidth, int videoHeight, const VideoView& view) {
    if (videoWidth <= 0 || videoHeight <= 0) return {};
    // Out-of-range zoom is clamped rather than refused, which also keeps the divisions below away
    // from zero.
    const int64_t zoom = std::clamp(view.zoom, 1000, 20000);
    CropRect r;
    r.width = static_cast<int>(std::max<int64_t>(1, int64_t{videoWidth} * 1000 / zoom));
    r.height = static_cast<int>(std::max<int64_t>(1, int64_t{videoHeight} * 1000 / zoom));
    // Worked in 64 bits so a large centre offset cannot overflow before the clamp.
    const int64_t cx = videoWidth / 2 + int64_t{view.centerX};
    const int64_t cy = videoHeight / 2 + int64_t{view.centerY};
    r.x = static_cast<int>(std::clamp<int64_t>(cx - r.width / 2, 0, videoWidth - r.width));
    r.y = static_cast<int>(std::clamp<int64_t>(cy - r.height / 2, 0, videoHeight - r.height));
    return r;
}

namespace {

// Matrix entries carry 12 fractional bits, so kOne (4096) stands for 1.0.
constexpr int kFraction = 12;
constexpr int32_t kOne = 1 << kFraction;

uint8_t clampByte(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }

using Matrix = std::array<double, 9>;

// Row-major 3 x 3 product; applied to a column vector, multiply(a, b) acts with b first.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
    return m;
}

}  // namespace

VideoProcessor::VideoProcessor(const VideoProcessing& p) {
    // Brightness adds to every channel; contrast then scales the distance from mid-grey:
    //   v' = (v - 128) * (128 + contrast) / 128 + 128, each step clamped to 0..255.
    const int brightness = std::clamp(p.brightness, -128, 128);
    const int contrast = std::clamp(p.contrast, -128, 128);
    // With brightness and contrast both 0 the table below is the identity, so mixChannels and
    // channelRest can index it without testing useLevel_.
    useLevel_ = brightness != 0 || contrast != 0;
    for (int v = 0; v < 256; ++v) {
        const int lit = clampByte(v + brightness);
        // E.g. v = 200, brightness 0, contrast 64: 72 * 192 / 128 + 128 = 236. Division truncates
        // towards zero before the clamp, so v = 0 at contrast 64 gives -64, clamped to 0; contrast
        // -128 maps every value to 128.
        level_[static_cast<size_t>(v)] = clampByte((lit - 128) * (128 + contrast) / 128 + 128);
    }
    // Saturation moves each channel away from (or towards) the grey level Y:
    //   c' = Y + (c - Y) * s,  s = (64 + saturation) / 64,  Y = 0.299 R + 0.587 G + 0.114 B;
    // hue turns the colour around the grey axis (1, 1, 1) by `hue` degrees (Rodrigues):
    //   R = cos a I + (1 - cos a) / 3 ones + sin a / sqrt 3 [[0 -1 1] [1 0 -1] [-1 1 0]].
    const int saturation = std::clamp(p.saturation, -64, 64);
    const int hue = std::clamp(p.hue, -180, 180);
    useMatrix_ = saturation != 0 || hue != 0;
    const double s = (64.0 + saturation) / 64.0;
    // The same weights lumaOf uses; they sum to 1, so every row of sat sums to 1 and a grey (r = g
    // = b) is left unchanged, as it is by the turn, whose rows also sum to 1.
    const double wr = 77 / 256.0, wg = 150 / 256.0, wb = 29 / 256.0;
    const Matrix sat = {s + (1 - s) * wr, (1 - s) * wg, (1 - s) * wb, (1 - s) * wr,    s + (1 - s) * wg,
                        (1 - s) * wb,     (1 - s) * wr, (1 - s) * wg, s + (1 - s) * wb};
    const double a = hue * std::numbers::pi / 180.0;
    const double cs = std::cos(a), third = (1 - cs) / 3, sn = std::sin(a) / std::sqrt(3.0);
    const Matrix turn = {cs + third, third - sn, third + sn, third + sn, cs + third,
                         third - sn, third - sn, third + sn, cs + third};
    // turn is applied after sat: saturation first, then hue.
    const Matrix m = multiply(turn, sat);
    // Rounded to 12 fractional bits; at saturation 0 and hue 0 the diagonal is 4096 and every
    // other entry 0.
    for (size_t i = 0; i < 9; ++i) matrix_[i] = static_cast<int32_t>(std::lround(m[i] * kOne));
    grey_ = p.grayScale;
    invert_ = p.invertColors;
    // identity_ lets apply(Picture&) skip the whole pass when no setting changes a pixel.
    identity_ = !useLevel_ && !useMatrix_ && !grey_ && !invert_;
}

// Applies level_ before the matrix, so brightness and contrast act first, and greyscale after it;
// inversion is left to channelRest. Adding half rounds to nearest before the shift, and each
// result is clamped because a saturation above 1 or a hue turn can leave 0..255.
Color VideoProcessor::mixChannels(Color c) const {
    int r = level_[redOf(c)], g = level_[greenOf(c)], b = level_[blueOf(c)];
    if (useMatrix_) {
        const int64_t half = kOne / 2;
        const uint8_t nr = clampByte((matrix_[0] * r + matrix_[1] * g + matrix_[2] * b + half) >> kFraction);
        const uint8_t ng = clampByte((matrix_[3] * r + matrix_[4] * g + matrix_[5] * b + half) >> kFraction);
        const uint8_t nb = clampByte((matrix_[6] * r + matrix_[7] * g + matrix_[8] * b + half) >> kFraction);
        r = nr, g = ng, b = nb;
    }
    Color out = makeColor(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    if (grey_) {
        const uint8_t y = lumaOf(out);
        out = makeColor(y, y, y);
    }
    return out;
}

uint8_t VideoProcessor::channelRest(uint8_t v) const {
    // When channels mix, mixChannels has already applied level_, so it is applied here only
    // otherwise; inversion always comes last. Being a byte-to-byte function lets FramePacker bake
    // it into its tables.
    if (!mixesChannels()) v = level_[v];
    return invert_ ? static_cast<uint8_t>(255 - v) : v;
}

Color VideoProcessor::apply(Color c) const {
    if (mixesChannels()) c = mixChannels(c);
    // Together the two steps give the full order brightness, contrast, saturation, hue, greyscale,
    // invert.
    return makeColor(channelRest(redOf(c)), channelRest(greenOf(c)), channelRest(blueOf(c)));
}

void VideoProcessor::apply(Picture& picture) const {
    if (identity_) return;
    for (Color& c : picture.pixels) c = apply(c);
}

// Red sits in the low byte, green in the next and blue in the third; channels not kept become 0,
// and any bits above the three bytes are dropped. E.g. Yellow keeps red and green, so 0x123456
// becomes 0x003456.
Color maskOutputColor(Color c, OutputColor output) {
    using enum OutputColor;
    const bool red = output == Red || output == Yellow || output == Fuchsia || output == White;
    const bool green = output == Green || output == Yellow || output == Aqua || output == White;
    const bool blue = output == Blue || output == Fuchsia || output == Aqua || output == White;
    return (red ? c & 0xFF : 0) | (green ? c & 0xFF00 : 0) | (blue ? c & 0xFF0000 : 0);
}

OutputColor allowedOutputColor(OutputColor chosen, uint16_t colorType) {
    // Signs with any other plane count keep whatever was chosen.
    if (planesFor(colorType) != 1) return chosen;
    return chosen == OutputColor::Red ? OutputColor::Red : OutputColor::White;
}

Status checkVideoRange(int64_t from, int64_t to, int64_t frames) {
    // E.g. frames = 100 accepts from 1 and to 101, importing all 100; a negative frame count still
    // prints a bound of 1.
    if (from >= 1 && from < to && to <= frames + 1) return {};
    return makeError(ErrorCode::InvalidInput, "Choose frames with 1 <= From < To <= " +
                                                  std::to_string(std::max<int64_t>(frames, 0) + 1) + ".");
}

namespace {

// A video frame at the sign's size into the planes of a store frame in one pass: the processing
// that mixes channels per cell, then one table per channel for the rest of the processing,
// the non-linear curve, the output colour and the on/off threshold.
class FramePacker {
  public:
    // Each table entry runs one byte through channelRest, the curve when chosen, the output mask
    // and, for on/off colour types, the threshold, in that order, so packing needs one lookup per
    // channel per cell. A masked channel's table is all zeros before the threshold sees it.
    FramePacker(const VideoImportSettings& s, const Geometry& g) : processor_(s.processing), g_(g) {
        const Color keep = maskOutputColor(0xFFFFFF, s.output);
        const bool onOff = isOnOffType(g.colorType);
        for (int ch = 0; ch < 3; ++ch)
            for (int v = 0; v < 256; ++v) {
                uint8_t x = processor_.channelRest(static_cast<uint8_t>(v));
                if (s.nonLinear) x = nonLinearLevel(x);
                // Channel ch tests byte ch of the mask: 0 red, 1 green, 2 blue.
                if (((keep >> (8 * ch)) & 0xFF) == 0) x = 0;
                if (onOff) x = onOffThreshold(x);
                tables_[static_cast<size_t>(ch)][static_cast<size_t>(v)] = x;
            }
    }

    // Picks a specialisation so the plane count and the mixing test are fixed at compile time; any
    // plane count other than 1 or 2 is packed as three planes. `red` points at the first byte of
    // the frame's first plane.
    void pack(const Picture& picture, uint8_t* red) const {
        const bool mixes = processor_.mixesChannels();
        switch (g_.planes()) {
            case 1:
                mixes ? packPlanes<1, true>(picture, red) : packPlanes<1, false>(picture, red);
                break;
            case 2:
                mixes ? packPlanes<2, true>(picture, red) : packPlanes<2, false>(picture, red);
                break;
            default:
                mixes ? packPlanes<3, true>(picture, red) : packPlanes<3, false>(picture, red);
                break;
        }
    }

  private:
    // The picture is stored row by row, the planes column by column: sixteen columns at a time
    // keep both the rows read and the columns written in the cache.
    template <int P, bool Mixes>
    void packPlanes(const Picture& picture, uint8_t* red) const {
        const int w = g_.width, h = g_.height;
        const uint64_t plane = g_.planeSize();
        const auto& tr = tables_[0];
        const auto& tg = tables_[1];
        const auto& tb = tables_[2];
        for (int x0 = 0; x0 < w; x0 += 16) {
            const int x1 = std::min(w, x0 + 16);
            for (int y = 0; y < h; ++y) {
                // The picture must hold exactly width x height pixels, row after row.
                const Color* row = picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
                for (int x = x0; x < x1; ++x) {
                    Color c = row[x];
                    if constexpr (Mixes) c = processor_.mixChannels(c);
                    // Within a plane cells run column by column, so cell (x, y) sits at x * h + y,
                    // with the green and blue planes one and two plane sizes further on. E.g. h =
                    // 16: pixel (2, 5) goes to byte 37 of each plane.
                    uint8_t* cell = red + static_cast<uint64_t>(x) * h + y;
                    cell[0] = tr[redOf(c)];
                    if constexpr (P >= 2) cell[plane] = tg[greenOf(c)];
                    if constexpr (P == 3) cell[2 * plane] = tb[blueOf(c)];
                }
            }
        }
    }

    VideoProcessor processor_;
    const Geometry& g_;
    std::array<std::array<uint8_t, 256>, 3> tables_{};
};

// Worker threads that turn decoded frames into cells, each frame into its own place in the
// store, while the caller decodes the next ones. Frames finish in any order; complete() tells
// how many from the first are done.
class PackPipeline {
  public:
    PackPipeline(const FramePacker& packer, uint8_t* store, const Geometry& g, const VideoView& view,
                 uint64_t frames)
        : packer_(packer), store_(store), g_(g), view_(view), done_(frames, false) {
        // Half the hardware threads, between 1 and 4, a reported 0 giving 1. depth_ caps the
        // frames queued or being packed at twice that, which bounds how many decoded frames are
        // held at once. packer_, g_ and the store must outlive the pipeline; the view is copied.
        const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        depth_ = 2 * workers;
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    }
    PackPipeline(const PackPipeline&) = delete;
    PackPipeline& operator=(const PackPipeline&) = delete;
    ~PackPipeline() {
        {
            const std::lock_guard lock(mutex_);
            // Set under the lock so no worker can miss the wake-up; workers still drain the queue
            // first, since they return only once it is empty.
            quit_ = true;
        }
        workReady_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // Frame `index` of the run goes to its first plane at byte `offset` of the store; waits
    // while the workers have enough in hand.
    void submit(uint64_t index, uint64_t offset, std::unique_ptr<VideoFrame> frame) {
        std::unique_lock lock(mutex_);
        // Blocks the decoding thread while depth_ frames are in flight.
        roomReady_.wait(lock, [this] { return inFlight_ < depth_; });
        jobs_.push_back({index, offset, std::move(frame)});
        ++inFlight_;
        workReady_.notify_one();
    }
    uint64_t complete() {
        const std::lock_guard lock(mutex_);
        // The number of frames, counted from run index 0, that are all packed.
        return complete_;
    }
    // Waits for every frame handed over.
    void finish() {
        std::unique_lock lock(mutex_);
        // Returns once the queue is empty and no worker holds a job.
        roomReady_.wait(lock, [this] { return inFlight_ == 0; });
    }

  private:
    struct Job {
        uint64_t index = 0;
        uint64_t offset = 0;
        std::unique_ptr<VideoFrame> frame;
    };

    // Each worker reuses one Picture for all its jobs. Jobs write disjoint frames of the store, so
    // rendering and packing run outside the lock; only the queue, done_, complete_ and inFlight_
    // are shared.
    void work() {
        Picture picture(g_.width, g_.height);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                workReady_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // A job without a frame (takeFrame gave null) is packed as a black picture.
            if (job.frame)
                job.frame->render(view_, g_.width, g_.height, picture);
            else
                std::fill(picture.pixels.begin(), picture.pixels.end(), 0u);
            packer_.pack(picture, store_ + job.offset);
            // Freed before the job is reported done, so submit cannot admit another frame while
            // this one is still held.
            job.frame.reset();
            {
                const std::lock_guard lock(mutex_);
                // complete_ advances over the unbroken run of done frames: with 0 and 2 done it
                // stays at 1, and once 1 finishes it jumps to 3. done_ is a vector<bool>, whose
                // bits share words, so it is touched only under the mutex.
                done_[job.index] = true;
                while (complete_ < done_.size() && done_[complete_]) ++complete_;
                --inFlight_;
            }
            // notify_all because submit and finish both wait on roomReady_, for different
            // conditions.
            roomReady_.notify_all();
        }
    }

    const FramePacker& packer_;
    uint8_t* store_;
    const Geometry& g_;
    const VideoView view_;
    std::mutex mutex_;
    std::condition_variable workReady_, roomReady_;
    std::deque<Job> jobs_;
    std::vector<bool> done_;
    uint64_t complete_ = 0;
    size_t inFlight_ = 0, depth_ = 2;
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

ImportOutcome importVideoFrames(Document& doc, VideoFrameSource& source, const VideoImportSettings& settings,
                                ImportDelegate* delegate) {
    ImportOutcome out;
    if (!doc.exists()) return out;
    if (Status range = checkVideoRange(settings.from, settings.to, source.frameCount()); !range) {
        out.error = range.error();
        return out;
    }
    // E.g. from 10 and to 20 import frames 10 to 19; framesThatFit may lower the count, and capped
    // records that.
    const auto wanted = static_cast<uint64_t>(settings.to - settings.from);
    const uint64_t fit = framesThatFit(doc, wanted);
    out.capped = fit < wanted;
    // Nothing fits: returns before seeking, with capped set and no error.
    if (fit == 0) return out;
    if (Status seek = source.seekFrame(settings.from); !seek) {
        out.error = seek.error();
        return out;
    }
    const Geometry& g = doc.geometry();
    const FramePacker packer(settings, g);
    // The new frames take the indices from first on, after the existing ones.
    const auto first = static_cast<uint32_t>(doc.frameCount());
    // The new frames' prefix bytes are left as the store holds them.
    PackPipeline pipeline(packer, doc.frameStore().data(), g, settings.view, fit);
    // Frames join the document in order, as they are complete.
    auto count = [&](uint64_t complete) {
        // Runs only on the calling thread and raises the frame count one frame at a time,
        // reporting each video frame number: with from = 10, complete = 3 reports 10, 11 and 12.
        while (out.frames < complete) {
            ++out.frames;
            doc.setFrameCount(first + static_cast<uint32_t>(out.frames));
            if (delegate) delegate->frameWritten(settings.from + static_cast<int64_t>(out.frames) - 1);
        }
    };
    for (uint64_t i = 0; i < fit; ++i) {
        const int64_t k = settings.from + static_cast<int64_t>(i);
        Result<bool> got = source.nextFrame();
        if (!got) {
            out.error = got.error();
            break;
        }
        if (!*got) {
            out.error =
                makeError(ErrorCode::BadFile, "The video ended before frame " + std::to_string(k) + ".");
            break;
        }
        // The 2 skips the frame's prefix bytes to reach its first plane.
        pipeline.submit(i, g.frameOffset(first + i) + 2, source.takeFrame());
        // Delegate calls happen here, on the decoding thread, never on a worker.
        count(pipeline.complete());
        if (delegate && !delegate->keepGoing()) {
            // A stop after the last frame is not counted as stopped.
            out.stopped = i + 1 < fit;
            break;
        }
    }
    // Frames already submitted are packed and counted even after an error or a stop.
    pipeline.finish();
    count(pipeline.complete());
    if (out.frames > 0) doc.setCurrentFrame(doc.lastFrameIndex());
    return out;
}

}  // namespace glow
