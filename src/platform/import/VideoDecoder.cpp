#include "platform/import/VideoDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "core/common/Memory.h"
#include "platform/FfmpegInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace glow {

namespace {

Error failure(ErrorCode code, const QString& text) { return makeError(code, text.toStdString()); }

// The old full-range YUV formats, as their plain twin and the range flag.
AVPixelFormat plainFormat(AVPixelFormat f, bool& fullRange) {
    switch (f) {
        case AV_PIX_FMT_YUVJ420P:
            fullRange = true;
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            fullRange = true;
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            fullRange = true;
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            fullRange = true;
            return AV_PIX_FMT_YUV440P;
        case AV_PIX_FMT_YUVJ411P:
            fullRange = true;
            return AV_PIX_FMT_YUV411P;
        default:
            return f;
    }
}

// Frames cut and stretched to RGB cells. Two scalers are kept: the importer asks for the
// sign's size and the player for its own, in turns.
class Scalers {
  public:
    Scalers() = default;
    Scalers(const Scalers&) = delete;
    Scalers& operator=(const Scalers&) = delete;
    ~Scalers() {
        for (Entry& e : entries_) sws_freeContext(e.context);
        av_frame_free(&cropped_);
        av_frame_free(&converted_);
    }

    // Frame `frame` cut to the view's window and stretched to the picture's size; false when
    // it cannot be converted.
    bool scale(const AVFrame* frame, const VideoView& view, Picture& out) {
        const int width = out.width, height = out.height;
        const AVFrame* source = frame;
        const CropRect cut = zoomWindow(frame->width, frame->height, view);
        if (cut.width != frame->width || cut.height != frame->height) {
            if (!cropped_) cropped_ = av_frame_alloc();
            av_frame_unref(cropped_);
            if (cropped_ && av_frame_ref(cropped_, frame) >= 0) {
                cropped_->crop_left = static_cast<size_t>(cut.x);
                cropped_->crop_top = static_cast<size_t>(cut.y);
                cropped_->crop_right = static_cast<size_t>(frame->width - cut.x - cut.width);
                cropped_->crop_bottom = static_cast<size_t>(frame->height - cut.y - cut.height);
                if (av_frame_apply_cropping(cropped_, AV_FRAME_CROP_UNALIGNED) >= 0) source = cropped_;
            }
        }
        bool fullRange = source->color_range == AVCOL_RANGE_JPEG;
        const AVPixelFormat format = plainFormat(static_cast<AVPixelFormat>(source->format), fullRange);
        Entry* e = nullptr;
        for (Entry& candidate : entries_)
            if (candidate.context && candidate.sourceWidth == source->width &&
                candidate.sourceHeight == source->height && candidate.format == format &&
                candidate.width == width && candidate.height == height)
                e = &candidate;
        if (!e) {
            e = &*std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.used < b.used; });
            // Bilinear: each cell takes its neighbourhood's colour, so a shrunken picture keeps thin lines.
            SwsContext* context =
                sws_getCachedContext(e->context, source->width, source->height, format, width, height,
                                     AV_PIX_FMT_RGB0, SWS_BILINEAR, nullptr, nullptr, nullptr);
            *e = {context, source->width, source->height, format, width, height, -1, false, 0};
            if (!context) return false;
        }
        e->used = ++uses_;
        const int space = source->colorspace;
        if (space != e->space || fullRange != e->fullRange) {
            const int coefficients =
                (space == AVCOL_SPC_UNSPECIFIED || space == AVCOL_SPC_RESERVED || space > AVCOL_SPC_BT2020_CL)
                    ? SWS_CS_DEFAULT
                    : space;
            sws_setColorspaceDetails(e->context, sws_getCoefficients(coefficients), fullRange ? 1 : 0,
                                     sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
            e->space = space;
            e->fullRange = fullRange;
        }
        // swscale stores whole vectors, past the end of a row and of the last row: it writes into
        // a frame laid out as FFmpeg asks (aligned, padded rows), and the cells are copied out.
        if (!outputFrame(width, height)) return false;
        if (sws_scale(e->context, source->data, source->linesize, 0, source->height, converted_->data,
                      converted_->linesize) <= 0)
            return false;
        const auto rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
        for (int y = 0; y < height; ++y) {
            uint32_t* cells = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            std::memcpy(cells, converted_->data[0] + static_cast<ptrdiff_t>(y) * converted_->linesize[0],
                        rowBytes);
            // RGB0 leaves the fourth byte undefined; a cell's is 0.
            for (int x = 0; x < width; ++x) cells[x] &= 0xFFFFFF;
        }
        return true;
    }

  private:
    // The RGB0 frame swscale writes into, width x height; false when it cannot be had.
    bool outputFrame(int width, int height) {
        if (converted_ && converted_->width == width && converted_->height == height) return true;
        av_frame_free(&converted_);
        converted_ = av_frame_alloc();
        if (!converted_) return false;
        converted_->format = AV_PIX_FMT_RGB0;
        converted_->width = width;
        converted_->height = height;
        if (av_frame_get_buffer(converted_, 0) >= 0) return true;
        av_frame_free(&converted_);
        return false;
    }

    struct Entry {
        SwsContext* context = nullptr;
        int sourceWidth = 0, sourceHeight = 0, format = -1, width = 0, height = 0;
        int space = -1;  // the colour space and range its tables were set for
        bool fullRange = false;
        uint64_t used = 0;
    };
    std::array<Entry, 2> entries_;
    uint64_t uses_ = 0;
    AVFrame* cropped_ = nullptr;    // a reference to the frame cut to the zoom window
    AVFrame* converted_ = nullptr;  // swscale's output, before it is copied into the picture
};

void renderFrame(const AVFrame* frame, const VideoView& view, int width, int height, Picture& out,
                 Scalers& scalers) {
    if (out.width != width || out.height != height) out = Picture(width, height);
    if (!frame || !frame->data[0] || width <= 0 || height <= 0 || !scalers.scale(frame, view, out))
        std::fill(out.pixels.begin(), out.pixels.end(), 0u);
}

// A decoded frame held by reference: the decoder goes on while another thread converts it.
class DetachedFrame final : public VideoFrame {
  public:
    explicit DetachedFrame(AVFrame* frame) : frame_(frame) {}
    ~DetachedFrame() override { av_frame_free(&frame_); }
    void render(const VideoView& view, int width, int height, Picture& out) override {
        // Each converting thread keeps its own scalers for the frames that follow.
        thread_local Scalers scalers;
        renderFrame(frame_, view, width, height, out, scalers);
    }

  private:
    AVFrame* frame_;
};

// The frames of a file's video stream as its packets tell them, read without decoding.
struct FrameIndex {
    int64_t count = 0;
    // Every frame's time, in order, and where a seek for it goes: the time of the key frame that
    // its decoding starts from. Both empty when some frame has no time or two share one.
    std::vector<int64_t> times;
    std::vector<int64_t> seekTimes;
};

// Reads the packets of the video stream of `path` in a reader of its own (the decoding one is
// never moved by it). Packets the container marks as not shown, and a packet cut short by the
// end of the file, are not frames.
FrameIndex indexFrames(const QString& path) {
    FrameIndex index;
    AVFormatContext* format = nullptr;
    AVPacket* packet = av_packet_alloc();
    int stream = -1;
    if (packet && openLocalMedia(path, &format, QStringLiteral("%1")) &&
        selectStream(format, AVMEDIA_TYPE_VIDEO, path, QString(), &stream)) {
        // Program streams give a time only to the first frame of each of their packs: the times
        // the others lack are worked out from the frames that follow. (The decoding reader does
        // without: after a seek it would work them out wrong.)
        format->flags |= AVFMT_FLAG_GENPTS;
        std::vector<std::pair<int64_t, int64_t>> frames;  // time, key frame's time; in file order
        bool timed = true;
        int64_t keyTime = AV_NOPTS_VALUE;
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream &&
                !(packet->flags & (AV_PKT_FLAG_DISCARD | AV_PKT_FLAG_CORRUPT))) {
                ++index.count;
                // Seeks go by decoding time where the container has one: a seek to it lands at
                // the key frame or before it.
                const int64_t decodeTime = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
                if ((packet->flags & AV_PKT_FLAG_KEY) || keyTime == AV_NOPTS_VALUE) keyTime = decodeTime;
                if (packet->pts == AV_NOPTS_VALUE || keyTime == AV_NOPTS_VALUE)
                    timed = false;
                else if (timed && !guardAllocation([&]() -> Status {
                             frames.emplace_back(packet->pts, keyTime);
                             return {};
                         }))
                    timed = false;
                if (!timed) std::vector<std::pair<int64_t, int64_t>>().swap(frames);
            }
            av_packet_unref(packet);
        }
        std::sort(frames.begin(), frames.end());
        const bool distinct =
            std::adjacent_find(frames.begin(), frames.end(), [](const auto& a, const auto& b) {
                return a.first == b.first;
            }) == frames.end();
        if (distinct && !frames.empty() && guardAllocation([&]() -> Status {
                index.times.reserve(frames.size());
                index.seekTimes.reserve(frames.size());
                return {};
            })) {
            for (const auto& [time, keyTime] : frames) {
                index.times.push_back(time);
                index.seekTimes.push_back(keyTime);
            }
        }
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return index;
}

}  // namespace

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;  // the frame decoded last
    Scalers scalers;           // the player's
    int stream = -1;
    AVRational timeBase{1, 25};
    AVRational rate{25, 1};
    int64_t start = 0;
    int64_t frames = 0;
    // The frames' times in order, when every frame has its own: a frame's number is its place
    // here, and a seek for it goes to its seek time. Else frames are numbered by their time
    // and the frame rate.
    std::vector<int64_t> times;
    std::vector<int64_t> seekTimes;
    int64_t position = 0;    // number of `frame`, 0 when there is none
    bool timestamps = true;  // the frames carry times; else they are counted from the start
    bool pending = false;    // `frame` is what nextFrame() delivers next
    bool numbered = true;    // the frames decoded have numbers: false after a seek until one has
    // Seeks by time land where the frames' times say. Not so in program and transport streams
    // and in files without an index of their own (bare video streams): after such a seek their
    // times are guessed until the file states one again, so frames there are found by decoding
    // on from the start or from a frame before them.
    bool timeSeeks = true;
    bool demuxEnded = false;
    std::optional<Error> readError;  // what ended the reading before the end of the file
    QString path;

    ~State() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    void numberFrame() {
        if (!times.empty()) {
            // A frame without a time of its own follows the one before; after a seek, frames
            // are numbered from the first that has one.
            if (frame->pts != AV_NOPTS_VALUE) {
                const auto at = std::lower_bound(times.begin(), times.end(), frame->pts);
                position = std::max<int64_t>(at - times.begin() + 1, position + 1);
                numbered = true;
            } else if (numbered) {
                ++position;
            }
            return;
        }
        int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) pts = frame->pts;
        if (position == 0 && pts == AV_NOPTS_VALUE) timestamps = false;
        if (!timestamps || pts == AV_NOPTS_VALUE) {
            ++position;
            return;
        }
        const int64_t index =
            av_rescale_q_rnd(pts - start, timeBase, av_inv_q(rate),
                             static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
        // Numbers only grow, whatever odd times a file carries.
        position = std::max(index + 1, position + 1);
    }

    Result<bool> decodeNext() {
        for (;;) {
            int r = avcodec_receive_frame(codec, frame);
            if (r >= 0) {
                numberFrame();
                return true;
            }
            if (r == AVERROR_EOF) {
                if (readError) return *readError;
                return false;
            }
            if (r != AVERROR(EAGAIN))
                return failure(ErrorCode::BadFile, QStringLiteral("Cannot decode frame %1 of %2: %3")
                                                       .arg(position + 1)
                                                       .arg(path, avErrorText(r)));
            if (demuxEnded) return false;
            r = av_read_frame(format, packet);
            if (r < 0) {
                if (r != AVERROR_EOF)
                    readError = failure(ErrorCode::BadFile,
                                        QStringLiteral("Cannot read %1: %2").arg(path, avErrorText(r)));
                demuxEnded = true;
                avcodec_send_packet(codec, nullptr);  // the decoder gives up what it holds
                continue;
            }
            if (packet->stream_index != stream) {
                av_packet_unref(packet);
                continue;
            }
            r = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (r < 0 && r != AVERROR(EAGAIN))
                return failure(ErrorCode::BadFile, QStringLiteral("Cannot decode frame %1 of %2: %3")
                                                       .arg(position + 1)
                                                       .arg(path, avErrorText(r)));
        }
    }

    // Back to the first frame, by time or else by byte.
    bool rewind() {
        if (timeSeeks && avformat_seek_file(format, stream, INT64_MIN, start, start, 0) >= 0) return true;
        return av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE) >= 0;
    }

    void restartDecoding(bool fromStart) {
        avcodec_flush_buffers(codec);
        demuxEnded = false;
        readError.reset();
        pending = false;
        if (fromStart) {
            position = 0;
            numbered = true;
        }
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

Status VideoDecoder::open(const QString& path) {
    close();
    auto st = std::make_unique<State>();
    st->path = path;
    if (Status opened = openLocalMedia(path, &st->format, QStringLiteral("%1 is not a video file.")); !opened)
        return opened;
    if (Status decodable = openStreamDecoder(st->format, AVMEDIA_TYPE_VIDEO, path, QStringLiteral("video"),
                                             &st->codec, &st->stream);
        !decodable)
        return decodable;
    AVStream* video = st->format->streams[st->stream];

    st->timeBase = video->time_base;
    st->rate = av_guess_frame_rate(st->format, video, nullptr);
    if (st->rate.num <= 0 || st->rate.den <= 0) st->rate = AVRational{25, 1};
    st->start = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    st->timeSeeks = !(st->format->iformat->flags & (AVFMT_TS_DISCONT | AVFMT_GENERIC_INDEX));
    // Containers keep no count or a guess of one (from the duration, or a header that a cut or
    // a variable rate makes wrong): the frames are counted from the packets.
    FrameIndex index = indexFrames(path);
    if (index.count > 0) {
        st->frames = index.count;
        st->times = std::move(index.times);
        st->seekTimes = std::move(index.seekTimes);
    } else if (video->nb_frames > 0) {
        st->frames = video->nb_frames;
    } else {
        double seconds = 0;
        if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
            seconds = static_cast<double>(video->duration) * av_q2d(video->time_base);
        else if (st->format->duration != AV_NOPTS_VALUE && st->format->duration > 0)
            seconds = static_cast<double>(st->format->duration) / AV_TIME_BASE;
        st->frames = std::llround(seconds * av_q2d(st->rate));
    }
    st->packet = av_packet_alloc();
    st->frame = av_frame_alloc();
    if (!st->packet || !st->frame)
        return failure(ErrorCode::NoRoom, QStringLiteral("Not enough memory to open %1.").arg(path));

    // The first frame: the player shows it, and nextFrame() delivers it first.
    Result<bool> first = st->decodeNext();
    if (!first) return first.error();
    if (!*first) return failure(ErrorCode::BadFile, QStringLiteral("%1 holds no video frames.").arg(path));
    st->pending = true;
    s_ = std::move(st);
    return {};
}

void VideoDecoder::close() { s_.reset(); }
bool VideoDecoder::isOpen() const { return s_ != nullptr; }
QString VideoDecoder::fileName() const { return s_ ? s_->path : QString(); }
int VideoDecoder::width() const { return s_ ? s_->codec->width : 0; }
int VideoDecoder::height() const { return s_ ? s_->codec->height : 0; }
double VideoDecoder::frameRate() const { return s_ ? av_q2d(s_->rate) : 25.0; }
int64_t VideoDecoder::frameCount() const { return s_ ? s_->frames : 0; }
int64_t VideoDecoder::position() const { return s_ ? s_->position : 0; }

Status VideoDecoder::seekFrame(int64_t number) {
    if (!s_) return failure(ErrorCode::InvalidInput, QStringLiteral("No video is open."));
    State& st = *s_;
    const int64_t target = std::max<int64_t>(number, 1);
    // The frame held or the one after it needs no seek.
    if (st.position == target) {
        st.pending = true;
        return {};
    }
    if (st.position + 1 == target && st.position > 0) {
        st.pending = false;
        return {};
    }
    bool moved = false;
    if (!st.timeSeeks) {
        moved = st.position > 0 && st.position < target && st.numbered;  // decoding goes on to it
    } else if (st.timestamps) {
        const int64_t ts =
            !st.seekTimes.empty()
                ? st.seekTimes[static_cast<size_t>(
                      std::min<int64_t>(target, static_cast<int64_t>(st.seekTimes.size())) - 1)]
                : st.start + av_rescale_q(target - 1, av_inv_q(st.rate), st.timeBase);
        moved = avformat_seek_file(st.format, st.stream, INT64_MIN, ts, ts, 0) >= 0;
        if (moved) st.restartDecoding(false);
        // The decoder numbers the frames again from their times.
        st.position = 0;
        st.numbered = false;
    }
    if (!moved) {
        if (!st.rewind())
            return failure(ErrorCode::BadFile,
                           QStringLiteral("Cannot move to frame %1 of %2.").arg(target).arg(st.path));
        st.restartDecoding(true);
    }
    for (;;) {
        Result<bool> got = st.decodeNext();
        if (!got) return got.error();
        if (!*got) return {};  // past the end: nextFrame() says so
        if (st.position >= target) {
            st.pending = true;
            return {};
        }
    }
}

Result<bool> VideoDecoder::nextFrame() {
    if (!s_) return failure(ErrorCode::InvalidInput, QStringLiteral("No video is open."));
    if (s_->pending) {
        s_->pending = false;
        return true;
    }
    return s_->decodeNext();
}

void VideoDecoder::currentFrame(const VideoView& view, int width, int height, Picture& out) {
    if (s_ && s_->position > 0) {
        renderFrame(s_->frame, view, width, height, out, s_->scalers);
        return;
    }
    out = Picture(std::max(width, 0), std::max(height, 0));
}

std::unique_ptr<VideoFrame> VideoDecoder::takeFrame() {
    if (!s_ || s_->position == 0) return nullptr;
    AVFrame* copy = av_frame_clone(s_->frame);
    if (!copy) return nullptr;
    return std::make_unique<DetachedFrame>(copy);
}

}  // namespace glow
