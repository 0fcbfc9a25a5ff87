#include "platform/import/VideoDecoder.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/import/VideoFrameIndex.h"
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

// Where FFmpeg's reading of a file being opened has come, for the progress the window shows,
// and whether the opening was stopped. FFmpeg asks `interrupted` as it reads, also inside one
// read that passes over much of the file (the packets of streams that are not read), so the
// progress moves and Cancel is heard all through the opening.
class Opening {
  public:
    // Packets read or decoded between two reports.
    static constexpr int64_t kPacketsStep = 32;

    explicit Opening(const VideoDecoder::Progress& progress) : progress_(progress) {}

    static int interruptCallback(void* opening) {
        return static_cast<Opening*>(opening)->interrupted() ? 1 : 0;
    }
    AVIOInterruptCB callback() { return {&Opening::interruptCallback, this}; }

    // The file whose reading position counts while counting, and its size.
    void watch(AVFormatContext* const* format) {
        format_ = format;
        reportedAt_ = 0;
    }
    void setSize(int64_t bytes) { size_ = bytes; }
    // Counting is over: from now on the packets that the checks decode count, out of `packets`.
    void startChecks(int64_t packets) {
        checking_ = true;
        done_ = 0;
        total_ = std::max<int64_t>(packets, 1);
    }
    // One packet handed to the decoder while checking; false when the opening was stopped.
    bool checked() {
        ++done_;
        return done_ % kPacketsStep != 0 || report();
    }
    bool interrupted() {
        if (stopped_) return true;
        const int64_t at = readPosition();
        if (at < 0 || (at >= reportedAt_ && at - reportedAt_ < kBytesStep)) return false;
        reportedAt_ = at;
        return !report();
    }
    bool stopped() const { return stopped_; }
    // Tells the window where the opening is; false when it was stopped.
    bool report() {
        if (!progress_ || stopped_) return !stopped_;
        const bool goOn =
            checking_ ? progress_(VideoDecoder::OpenStage::Checking, std::min(done_, total_), total_)
                      : progress_(VideoDecoder::OpenStage::Counting,
                                  std::clamp<int64_t>(readPosition(), 0, std::max<int64_t>(size_, 0)), size_);
        stopped_ = !goOn;
        return goOn;
    }
    Error cancelled(const QString& path) const {
        return failure(ErrorCode::Cancelled, QStringLiteral("Opening %1 was stopped.").arg(path));
    }
    // `status`, or the stop when the opening was stopped (FFmpeg then fails a read).
    template <typename T>
    T orStopped(T status, const QString& path) const {
        if (stopped_) return cancelled(path);
        return status;
    }

  private:
    static constexpr int64_t kBytesStep = 1 << 20;

    int64_t readPosition() const {
        return format_ && *format_ && (*format_)->pb ? avio_tell((*format_)->pb) : -1;
    }

    const VideoDecoder::Progress& progress_;
    AVFormatContext* const* format_ = nullptr;
    int64_t size_ = 0;
    int64_t reportedAt_ = 0;
    bool checking_ = false;
    int64_t done_ = 0, total_ = 1;
    bool stopped_ = false;
};

// The frames of a file's video stream as its packets tell them, and the packets that say the
// decoding may deliver other frames than they tell: those the container marks as damaged, the
// last one read when the reading failed, and those around a change of the picture's size or
// shape (a decoder starting afresh there can lose the picture it held back).
struct PacketsRead {
    VideoFrameIndex index;
    std::vector<size_t> doubtful;
    // H.264 and HEVC packets without times of their own: the packets are read again, with
    // the codec's picture counts.
    bool needsPictureOrder = false;
};

// Which codecs count their pictures in their headers: their order is had from there where the
// container gives no times (AVI, bare streams, program streams).
bool countsPictures(AVCodecID codec) { return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC; }

// What an MPEG-1 or MPEG-2 sequence header at the start of a packet says of the pictures that
// follow (size, shape, rate); kNoShape when the packet starts none.
using SequenceShape = std::array<uint8_t, 4>;
constexpr SequenceShape kNoShape{};
SequenceShape sequenceShape(const AVPacket* p) {
    const int limit = std::min(p->size, 64) - 8;
    for (int i = 0; i < limit; ++i)
        if (p->data[i] == 0 && p->data[i + 1] == 0 && p->data[i + 2] == 1 && p->data[i + 3] == 0xB3)
            return {p->data[i + 4], p->data[i + 5], p->data[i + 6], p->data[i + 7]};
    return kNoShape;
}

Result<PacketsRead> readPackets(const QString& path, Opening& opening, bool pictureOrder) {
    struct Reader {
        AVFormatContext* format = nullptr;
        AVPacket* packet = av_packet_alloc();
        AVCodecParserContext* parser = nullptr;
        AVCodecContext* parserCodec = nullptr;
        ~Reader() {
            av_parser_close(parser);
            avcodec_free_context(&parserCodec);
            av_packet_free(&packet);
            avformat_close_input(&format);
        }
    } r;
    if (!r.packet)
        return failure(ErrorCode::NoMemory, QStringLiteral("Not enough memory to open %1.").arg(path));
    int stream = -1;
    opening.watch(&r.format);
    const AVIOInterruptCB interrupt = opening.callback();
    if (Status opened =
            openLocalMedia(path, &r.format, QStringLiteral("%1 is not a video file."), &interrupt);
        !opened)
        return opening.orStopped(opened.error(), path);
    opening.setSize(std::max<int64_t>(avio_size(r.format->pb), 0));
    if (Status selected = selectStream(r.format, AVMEDIA_TYPE_VIDEO, path, QStringLiteral("video"), &stream);
        !selected)
        return opening.orStopped(selected.error(), path);
    const AVCodecParameters* parameters = r.format->streams[stream]->codecpar;
    const bool pictureCounts = countsPictures(parameters->codec_id);
    const bool mpegVideo =
        parameters->codec_id == AV_CODEC_ID_MPEG1VIDEO || parameters->codec_id == AV_CODEC_ID_MPEG2VIDEO;
    if (pictureCounts && pictureOrder) {
        // Their headers say where each picture is shown; the times libavformat would make up
        // for the packets that have none would follow the decoding order.
        r.parser = av_parser_init(parameters->codec_id);
        r.parserCodec = avcodec_alloc_context3(nullptr);
        if (r.parser && r.parserCodec && avcodec_parameters_to_context(r.parserCodec, parameters) >= 0)
            r.parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
        else
            av_parser_close(std::exchange(r.parser, nullptr));
    } else if (!pictureCounts) {
        // Program streams give a time only to the first frame of each of their packs: the
        // times the others lack are worked out from the frames that follow.
        r.format->flags |= AVFMT_FLAG_GENPTS;
    }

    PacketsRead out;
    bool readFailed = false;
    SequenceShape shape = kNoShape;
    auto doubt = [&](size_t k) {
        if (out.doubtful.empty() || out.doubtful.back() != k) out.doubtful.push_back(k);
    };
    for (;;) {
        const int got = av_read_frame(r.format, r.packet);
        if (got < 0) {
            if (opening.stopped()) return opening.cancelled(path);
            readFailed = got != AVERROR_EOF;
            break;
        }
        if (r.packet->stream_index == stream) {
            if (pictureCounts && !pictureOrder && r.packet->pts == AV_NOPTS_VALUE) {
                out.needsPictureOrder = true;
                return out;
            }
            const size_t k = out.index.packets();
            VideoFrameIndex::Packet p;
            p.pos = r.packet->pos;
            p.size = r.packet->size;
            p.time = r.packet->pts != AV_NOPTS_VALUE ? r.packet->pts : VideoFrameIndex::kNoTime;
            p.decodeTime = r.packet->dts != AV_NOPTS_VALUE ? r.packet->dts : VideoFrameIndex::kNoTime;
            p.key = r.packet->flags & AV_PKT_FLAG_KEY;
            // Packets the container marks as damaged are decoded as well as can be, and are
            // frames; those it marks as never shown are not.
            p.shown = !(r.packet->flags & AV_PKT_FLAG_DISCARD);
            if (r.packet->flags & AV_PKT_FLAG_CORRUPT) doubt(k);
            bool reshaped = av_packet_get_side_data(r.packet, AV_PKT_DATA_NEW_EXTRADATA, nullptr) ||
                            av_packet_get_side_data(r.packet, AV_PKT_DATA_PARAM_CHANGE, nullptr);
            if (mpegVideo && p.key) {
                const SequenceShape now = sequenceShape(r.packet);
                if (now != kNoShape) {
                    reshaped = reshaped || (shape != kNoShape && now != shape);
                    shape = now;
                }
            }
            if (reshaped && k > 0) {
                doubt(k - 1);
                doubt(k);
            }
            if (r.parser) {
                uint8_t* parsed = nullptr;
                int parsedSize = 0;
                r.parser->output_picture_number = std::numeric_limits<int>::min();
                av_parser_parse2(r.parser, r.parserCodec, &parsed, &parsedSize, r.packet->data,
                                 r.packet->size, r.packet->pts, r.packet->dts, r.packet->pos);
                p.pictureOrderKnown = r.parser->output_picture_number != std::numeric_limits<int>::min();
                if (p.pictureOrderKnown) p.pictureOrder = r.parser->output_picture_number;
            }
            if (Status added = out.index.add(p); !added) return added.error();
            if (k % Opening::kPacketsStep == Opening::kPacketsStep - 1 && !opening.report())
                return opening.cancelled(path);
        }
        av_packet_unref(r.packet);
    }
    out.index.number(pictureCounts && pictureOrder);
    if (readFailed && out.index.packets() > 0) doubt(out.index.packets() - 1);
    return out;
}

// The places in the file where decoding is checked when it opens: packets from..to - 1 (whole
// groups from a key packet to the next) are numbered as decoding delivers them.
struct Checked {
    size_t from = 0, to = 0;
};

std::vector<Checked> checkedParts(const VideoFrameIndex& index, const std::vector<size_t>& doubtful) {
    std::vector<Checked> parts;
    for (size_t k : doubtful) {
        const Checked part{index.keyBefore(k + 1).value_or(0), index.keyAfter(k).value_or(index.packets())};
        if (!parts.empty() && part.from <= parts.back().to)
            parts.back().to = std::max(parts.back().to, part.to);
        else
            parts.push_back(part);
    }
    return parts;
}

}  // namespace

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;     // the frame decoded last
    AVFrame* incoming = nullptr;  // a frame as the decoder delivers it
    Scalers scalers;              // the player's
    int stream = -1;
    AVRational rate{25, 1};
    QString path;
    VideoFrameIndex index;
    // Program and transport streams and bare streams are moved in by byte, to where a
    // packet starts; the others by time, through their own index.
    bool byteSeeks = false;
    // The file as it was opened: one that is gone, replaced or written to since gives an
    // error on every later move: the packets counted are not what it holds any more.
    struct stat opened {};
    std::optional<Error> fileGone;
    Opening* opening = nullptr;  // while the file is being opened

    // The reader. Each video packet is known by its place among them, as the index counts
    // them; after a seek the packets read are matched with the index to find where it landed.
    std::deque<AVPacket*> ahead;  // read, not yet handed on
    size_t next = 0;              // the place of the next packet handed on
    bool placed = true;           // `next` is known
    bool fileEnded = false;
    std::optional<Error> readError;  // what ended the reading before the end of the file

    // The decoder.
    size_t runStart = 0;                    // the packet this run of decoding started from
    size_t runFirstGroupEnd = 0;            // the key packet after it
    bool runDamaged = false;                // its first group delivered a picture with damage concealed
    bool oneThread = false;                 // the decoder runs on one thread (damage was seen)
    bool drained = false;                   // the reader ended and the decoder was told so
    int64_t position = 0;                   // number of `frame`, 0 when there is none
    bool pending = false;                   // `frame` is what nextFrame() delivers next
    bool pastEnd = false;                   // a seek went past the last frame
    std::vector<size_t>* record = nullptr;  // the packets of the frames delivered, while checking the count

    ~State() {
        clearAhead();
        av_frame_free(&frame);
        av_frame_free(&incoming);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    static int interruptCallback(void* state) {
        Opening* opening = static_cast<State*>(state)->opening;
        return opening && opening->interrupted() ? 1 : 0;
    }

    Status openFile(AVFormatContext** into) {
        const AVIOInterruptCB interrupt{&State::interruptCallback, this};
        return openLocalMedia(path, into, QStringLiteral("%1 is not a video file."), &interrupt);
    }

    // An error when the file is not the one opened any more.
    Status fileUnchanged() {
        if (fileGone) return *fileGone;
        struct stat now {};
        const QByteArray name = QFile::encodeName(path);
        if (::stat(name.constData(), &now) != 0)
            fileGone =
                failure(ErrorCode::IoError,
                        QStringLiteral("%1 is not there any more. Open it again when it is back.").arg(path));
        else if (now.st_dev != opened.st_dev || now.st_ino != opened.st_ino ||
                 now.st_size != opened.st_size || now.st_mtim.tv_sec != opened.st_mtim.tv_sec ||
                 now.st_mtim.tv_nsec != opened.st_mtim.tv_nsec)
            fileGone =
                failure(ErrorCode::IoError,
                        QStringLiteral("%1 has changed since it was opened. Open it again.").arg(path));
        if (fileGone) return *fileGone;
        return {};
    }

    void clearAhead() {
        for (AVPacket*& p : ahead) av_packet_free(&p);
        ahead.clear();
    }

    Error moveFailure(int64_t number) const {
        if (opening && opening->stopped()) return opening->cancelled(path);
        return failure(ErrorCode::BadFile,
                       QStringLiteral("Cannot move to frame %1 of %2.").arg(number).arg(path));
    }

    // The next packet of the video stream from the file, into `into`; false at its end.
    bool readFile(AVPacket* into) {
        while (!fileEnded) {
            const int r = av_read_frame(format, into);
            if (r < 0) {
                if (r != AVERROR_EOF)
                    readError = failure(ErrorCode::BadFile,
                                        QStringLiteral("Cannot read %1: %2").arg(path, avErrorText(r)));
                fileEnded = true;
                break;
            }
            if (into->stream_index == stream) return true;
            av_packet_unref(into);
        }
        return false;
    }

    // Reads ahead until `count` packets wait; false when the file ends first.
    bool readAhead(size_t count) {
        while (ahead.size() < count) {
            AVPacket* p = av_packet_alloc();
            if (!p || !readFile(p)) {
                av_packet_free(&p);
                return false;
            }
            ahead.push_back(p);
        }
        return true;
    }

    // The next packet handed on, into `into`; false at the end.
    bool readVideo(AVPacket* into) {
        if (ahead.empty()) return readFile(into);
        av_packet_move_ref(into, ahead.front());
        av_packet_free(&ahead.front());
        ahead.pop_front();
        return true;
    }

    bool matches(const AVPacket* p, size_t k) const {
        if (k >= index.packets()) return false;
        const VideoFrameIndex::Packet& e = index.packet(k);
        return p->size == e.size && (p->pos < 0 || e.pos < 0 || p->pos == e.pos);
    }

    // After a seek: drops what is read until the packets read are those of places lo..hi of
    // the index, the place confirmed by the two after it; false when none are within `budget`
    // packets. The first packets after a seek by byte can be the tail of one cut in two.
    bool findPlace(size_t lo, size_t hi, size_t budget) {
        for (size_t dropped = 0; dropped <= budget; ++dropped) {
            if (!readAhead(1)) return false;
            for (size_t k = lo; k <= hi && k < index.packets(); ++k) {
                if (!matches(ahead.front(), k)) continue;
                bool confirmed = true;
                for (size_t j = 1; j <= 2 && k + j < index.packets() && confirmed; ++j)
                    confirmed = !readAhead(j + 1) || matches(ahead[j], k + j);
                if (confirmed) {
                    next = k;
                    placed = true;
                    return true;
                }
            }
            av_packet_free(&ahead.front());
            ahead.pop_front();
        }
        return false;
    }

    // Reads on, without decoding, until packet k is the next handed on.
    bool skipTo(size_t k) {
        while (placed && next < k) {
            if (!readVideo(packet)) return false;
            placed = matches(packet, next);
            av_packet_unref(packet);
            ++next;
        }
        return placed && next == k;
    }

    void forgetReading() {
        clearAhead();
        fileEnded = false;
        readError.reset();
        placed = false;
    }

    // Back to the first packet: by seeking where the container allows it, else by opening
    // the file again, which gives the packets exactly as the count read them. When it cannot
    // be opened again, the file open stays, and the move fails.
    bool rewind() {
        forgetReading();
        const VideoFrameIndex::Packet& first = index.packet(0);
        const int64_t time = first.decodeTime != VideoFrameIndex::kNoTime ? first.decodeTime : first.time;
        const int r = byteSeeks ? av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE)
                      : time != VideoFrameIndex::kNoTime
                          ? av_seek_frame(format, stream, time, AVSEEK_FLAG_BACKWARD)
                          : -1;
        if (r >= 0 && findPlace(0, 0, 16)) return true;
        forgetReading();
        AVFormatContext* again = nullptr;
        int reopened = -1;
        if (!openFile(&again) || !selectStream(again, AVMEDIA_TYPE_VIDEO, path, QString(), &reopened) ||
            reopened != stream) {
            avformat_close_input(&again);
            return false;
        }
        avformat_close_input(&format);
        format = again;
        next = 0;
        placed = true;
        return true;
    }

    // Seeks to packet k or a little before it, and finds where the seek landed.
    bool seekNear(size_t k) {
        if (byteSeeks) {
            // The nearest packet at or before k whose place in the file is known.
            size_t from = k;
            while (from > 0 && index.packet(from).pos < 0 && k - from < 64) --from;
            const int64_t pos = index.packet(from).pos;
            forgetReading();
            if (pos < 0 || av_seek_frame(format, -1, pos, AVSEEK_FLAG_BYTE) < 0) return false;
            return findPlace(from >= 2 ? from - 2 : 0, k + 64, k - from + 64) && next <= k;
        }
        // The time a packet is shown lands on it in containers that index by it (MP4,
        // Matroska); one indexed by decoding times lands on it or on a key packet before.
        // Up to two key packets before it.
        const std::optional<size_t> before = index.keyBefore(k);
        const size_t lo = before ? index.keyBefore(*before).value_or(0) : 0;
        const VideoFrameIndex::Packet& e = index.packet(k);
        for (const int64_t time : {e.time, e.decodeTime}) {
            if (time == VideoFrameIndex::kNoTime) continue;
            forgetReading();
            if (avformat_seek_file(format, stream, INT64_MIN, time, time, 0) < 0) continue;
            if (findPlace(lo, k + 64, k - lo + 128) && next <= k) return true;
        }
        return false;
    }

    // Makes packet k the next one handed to the decoder.
    bool placeReader(size_t k) {
        if (placed && next <= k) {
            // Close ahead: reading on is quicker than a seek. Both the bytes and the packets
            // count: a seek costs about as much as reading a few hundred small packets.
            const int64_t from = next < index.packets() ? index.packet(next).pos : -1;
            const int64_t to = index.packet(k).pos;
            const bool near =
                k - next <= kReadOnPackets && (from < 0 || to < from || to - from <= (int64_t{4} << 20));
            if (near && skipTo(k)) return true;
        }
        if (k > 0 && seekNear(k) && skipTo(k)) return true;
        return rewind() && skipTo(k);
    }
    static constexpr size_t kReadOnPackets = 256;

    // Starts decoding afresh at packet k (a key packet, or the first).
    Status startDecoding(size_t k, int64_t number) {
        if (!placeReader(k)) return moveFailure(number);
        avcodec_flush_buffers(codec);
        runStart = k;
        runFirstGroupEnd = index.keyAfter(k).value_or(index.packets());
        runDamaged = false;
        drained = false;
        position = 0;
        pending = false;
        pastEnd = false;
        return {};
    }

    // The next frame the decoder delivers, in `incoming`, with the packet it came from (or
    // npos when that is not known); false at the end of the video. Packets that cannot be
    // decoded are passed over, as FFmpeg's own player does.
    Result<bool> receive(size_t* from) {
        int failures = 0;
        for (;;) {
            int r = avcodec_receive_frame(codec, incoming);
            if (r >= 0) {
                *from = incoming->pts >= 0 && incoming->pts < static_cast<int64_t>(index.packets())
                            ? static_cast<size_t>(incoming->pts)
                            : std::string::npos;
                return true;
            }
            if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && drained)) {
                if (opening && opening->stopped()) return opening->cancelled(path);
                if (readError) return *readError;
                return false;
            }
            if (r != AVERROR(EAGAIN)) {
                if (++failures > 1000) return decodeFailure(r);
                continue;
            }
            const size_t k = next;
            if (!readVideo(packet)) {
                drained = true;
                avcodec_send_packet(codec, nullptr);  // the decoder gives up what it holds
                continue;
            }
            if (placed && !matches(packet, k)) placed = false;  // lost: frames are counted on from here
            packet->pts = placed ? static_cast<int64_t>(k) : AV_NOPTS_VALUE;
            packet->dts = AV_NOPTS_VALUE;
            ++next;
            r = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (r < 0 && r != AVERROR(EAGAIN) && ++failures > 1000) return decodeFailure(r);
            if (opening && !opening->checked()) return opening->cancelled(path);
        }
    }

    Error decodeFailure(int code) const {
        return failure(ErrorCode::BadFile, QStringLiteral("Cannot decode frame %1 of %2: %3")
                                               .arg(position + 1)
                                               .arg(path, avErrorText(code)));
    }

    // Decodes the next frame: false at the end of the video. Within a run of decoding the
    // frames are counted on from the first, so that stepping never goes back, even where
    // damage the packets did not show makes the decoder deliver others than they tell.
    Result<bool> decodeNext() {
        for (;;) {
            size_t from = std::string::npos;
            Result<bool> got = receive(&from);
            if (!got || !*got) return got;
            const bool concealed =
                incoming->decode_error_flags != 0 || (incoming->flags & AV_FRAME_FLAG_CORRUPT);
            if (concealed && !oneThread && from != std::string::npos) {
                if (Status again = redecodeOnOneThread(from); !again) return again.error();
            }
            if (record && from != std::string::npos) record->push_back(from);
            // A picture with damage concealed from the pictures before it, decoded without
            // them: a run that starts earlier shows what decoding from the start shows.
            if (runStart > 0 && from < runFirstGroupEnd && concealed) runDamaged = true;
            const int64_t number = from != std::string::npos ? index.frameOf(from) : position + 1;
            if (number <= 0) {
                av_frame_unref(incoming);  // not a frame: decoded to be referred to
                continue;
            }
            av_frame_unref(frame);
            av_frame_move_ref(frame, incoming);
            position = position > 0 ? position + 1 : number;
            return true;
        }
    }

    // Damage the packets did not show: from now on one thread decodes, and the picture of
    // packet `from` is decoded again so, from the key packet before its group, into `incoming`.
    // The run goes on from there as it was.
    Status redecodeOnOneThread(size_t from) {
        AVCodecContext* single = nullptr;
        if (Status opened = openDecoder(format, stream, path, QStringLiteral("video"), &single, 1); !opened) {
            avcodec_free_context(&single);
            return opened;
        }
        avcodec_free_context(&codec);
        codec = single;
        oneThread = true;
        av_frame_unref(incoming);
        const size_t group = index.keyBefore(from + 1).value_or(0);
        const size_t start = std::max(runStart, index.keyBefore(group).value_or(0));
        const size_t keptStart = runStart, keptGroupEnd = runFirstGroupEnd;
        const bool keptDamaged = runDamaged;
        const int64_t keptPosition = position;
        std::vector<size_t>* keptRecord = std::exchange(record, nullptr);
        AVFrame* shown = av_frame_clone(frame);  // the frame held stays the one shown
        Status s = startDecoding(start, position + 1);
        for (size_t got = std::string::npos; s && got != from;) {
            av_frame_unref(incoming);
            Result<bool> r = receive(&got);
            if (!r)
                s = r.error();
            else if (!*r)
                s = moveFailure(keptPosition + 1);
        }
        runStart = keptStart;
        runFirstGroupEnd = keptGroupEnd;
        runDamaged = keptDamaged;
        position = keptPosition;
        record = keptRecord;
        if (shown) {
            av_frame_unref(frame);
            av_frame_move_ref(frame, shown);
            av_frame_free(&shown);
        }
        return s;
    }

    // Decodes on until frame `number` or one after it; false at the end of the video.
    Result<bool> decodeTo(int64_t number) {
        for (;;) {
            Result<bool> got = decodeNext();
            if (!got || !*got || position >= number) return got;
        }
    }

    // Decoding from the first packet, the frames shown before the first key frame that it
    // cannot deliver (their pictures refer to pictures cut off) are no frames. Normally this
    // is the first frame's decoding, which the player shows.
    Status checkStart() {
        std::vector<size_t> delivered;
        record = &delivered;
        const std::optional<size_t> firstKey = index.firstKey();
        const int64_t keyFrame = firstKey ? index.frameOf(*firstKey) : 1;
        const size_t limit = firstKey.value_or(0) + 1024;
        bool ended = false;
        for (;;) {
            Result<bool> got = decodeNext();
            if (!got) {
                record = nullptr;
                return got.error();
            }
            if (!*got) {
                ended = true;
                break;
            }
            if (position >= keyFrame || next > limit) break;
        }
        record = nullptr;
        index.settleStart(delivered, ended);
        if (delivered.size() == 1 && !ended) {
            position = index.frameOf(delivered.front());
            pending = position == 1;
        } else {
            position = 0;
        }
        return {};
    }

    // Where the packets cast doubt on what decoding delivers (damage, a change of the
    // picture's size), the groups around are decoded from the key packet before them, on to
    // the first frame of the group after, and numbered as the frames came.
    Status checkParts(const std::vector<Checked>& parts) {
        if (parts.empty()) return {};
        for (const Checked& part : parts) {
            if (Status s = startDecoding(index.keyBefore(part.from).value_or(0), index.frames()); !s)
                return s;
            std::vector<size_t> delivered;
            record = &delivered;
            Result<bool> got = true;
            while (got && *got && (delivered.empty() || delivered.back() < part.to)) got = decodeNext();
            record = nullptr;
            if (!got) return got.error();
            index.settle(part.from, part.to, delivered);
        }
        position = 0;
        pending = false;
        return {};
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

Status VideoDecoder::open(const QString& path, const Progress& progress) {
    // Stopped: the video open before stays as it was; any other failure closes it.
    Status opened = openAnew(path, progress);
    if (!opened && opened.error().code != ErrorCode::Cancelled) close();
    return opened;
}

Status VideoDecoder::openAnew(const QString& path, const Progress& progress) {
    // Containers keep no count or a guess of one (from the duration, or a header that a cut or
    // a variable rate makes wrong): the frames are counted from the packets, then checked by
    // decoding where the packets cannot tell.
    Opening opening(progress);
    Result<PacketsRead> read = readPackets(path, opening, false);
    if (read && read->needsPictureOrder) read = readPackets(path, opening, true);
    if (!read) return read.error();

    auto st = std::make_unique<State>();
    st->path = path;
    st->index = std::move(read->index);
    st->opening = &opening;
    opening.watch(&st->format);
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st->opened) != 0)
        return failure(ErrorCode::IoError, QStringLiteral("Cannot open file %1.").arg(path));
    if (Status opened = st->openFile(&st->format); !opened) return opening.orStopped(opened, path);
    // Where damage was seen, one thread decodes, so that it is concealed the same way on
    // every run and a seek shows the picture that stepping shows.
    st->oneThread = !read->doubtful.empty();
    if (Status decodable = openStreamDecoder(st->format, AVMEDIA_TYPE_VIDEO, path, QStringLiteral("video"),
                                             &st->codec, &st->stream, st->oneThread ? 1 : 0);
        !decodable)
        return opening.orStopped(decodable, path);
    AVStream* video = st->format->streams[st->stream];
    st->rate = av_guess_frame_rate(st->format, video, nullptr);
    if (st->rate.num <= 0 || st->rate.den <= 0) st->rate = AVRational{25, 1};
    const int flags = st->format->iformat->flags;
    st->byteSeeks = (flags & (AVFMT_TS_DISCONT | AVFMT_GENERIC_INDEX)) && !(flags & AVFMT_NO_BYTE_SEEK);
    st->packet = av_packet_alloc();
    st->frame = av_frame_alloc();
    st->incoming = av_frame_alloc();
    if (!st->packet || !st->frame || !st->incoming)
        return failure(ErrorCode::NoMemory, QStringLiteral("Not enough memory to open %1.").arg(path));

    const std::vector<Checked> parts = checkedParts(st->index, read->doubtful);
    int64_t toCheck = static_cast<int64_t>(st->index.firstKey().value_or(0)) + 16;
    for (const Checked& part : parts)
        toCheck += static_cast<int64_t>(part.to - st->index.keyBefore(part.from).value_or(0)) + 16;
    opening.startChecks(toCheck);
    if (Status start = st->checkStart(); !start) return start;
    if (Status checked = st->checkParts(parts); !checked) return checked;
    if (opening.stopped()) return opening.cancelled(path);
    if (st->index.frames() == 0)
        return failure(ErrorCode::BadFile, QStringLiteral("%1 holds no video frames.").arg(path));
    // The first frame: the player shows it, and nextFrame() delivers it first.
    std::unique_ptr<State> before = std::exchange(s_, std::move(st));
    Status first;
    if (!s_->pending) first = seekFrame(1);
    if (first && opening.stopped()) first = opening.cancelled(path);
    if (first && !s_->pending)
        first = failure(ErrorCode::BadFile, QStringLiteral("%1 holds no video frames.").arg(path));
    if (!first) {
        s_ = std::move(before);
        return first;
    }
    s_->opening = nullptr;
    return {};
}

void VideoDecoder::close() { s_.reset(); }
bool VideoDecoder::isOpen() const { return s_ != nullptr; }
QString VideoDecoder::fileName() const { return s_ ? s_->path : QString(); }
int VideoDecoder::width() const { return s_ ? s_->codec->width : 0; }
int VideoDecoder::height() const { return s_ ? s_->codec->height : 0; }
double VideoDecoder::frameRate() const { return s_ ? av_q2d(s_->rate) : 25.0; }
int64_t VideoDecoder::frameCount() const { return s_ ? s_->index.frames() : 0; }
int64_t VideoDecoder::position() const { return s_ ? s_->position : 0; }

Status VideoDecoder::seekFrame(int64_t number) {
    if (!s_) return failure(ErrorCode::InvalidInput, QStringLiteral("No video is open."));
    State& st = *s_;
    if (Status unchanged = st.fileUnchanged(); !unchanged) return unchanged;
    const int64_t target = std::max<int64_t>(number, 1);
    if (target > st.index.frames()) {
        st.pastEnd = true;
        st.pending = false;
        return {};
    }
    // The frame held needs no seek; the one after it is decoded on, below, so that it is the
    // frame held when the seek returns, as after any other seek.
    if (!st.pastEnd && st.position == target) {
        st.pending = true;
        return {};
    }
    // Decoding starts at the key frame before the frame, unless the decoding under way has
    // passed that key frame already and is still before the frame.
    std::optional<size_t> start = st.index.startFor(target);
    bool decodeOn = !st.pastEnd && !st.drained && st.placed && st.position > 0 && st.position < target &&
                    start.value_or(0) >= st.runStart && start.value_or(0) < st.next;
    if (!decodeOn) {
        if (Status s = st.startDecoding(start.value_or(0), target); !s) return s;
    }
    // A frame that does not come from there (the key frame does not start everything shown
    // after it, or it is damaged) is sought from the key frame before, and so is one whose
    // first pictures conceal damage from pictures before them. When that does not deliver it
    // either, the frame after it stands in.
    for (int tries = decodeOn ? 4 : 3;; --tries) {
        Result<bool> got = st.decodeTo(target);
        if (!got) return got.error();
        const bool came = *got && st.position == target && (decodeOn || !st.runDamaged);
        if (came || !start || tries == 1) {
            st.pending = *got;
            st.pastEnd = !*got;
            return {};
        }
        if (!decodeOn) start = st.index.keyBefore(*start);
        decodeOn = false;
        if (Status s = st.startDecoding(start.value_or(0), target); !s) return s;
    }
}

Result<bool> VideoDecoder::nextFrame() {
    if (!s_) return failure(ErrorCode::InvalidInput, QStringLiteral("No video is open."));
    if (Status unchanged = s_->fileUnchanged(); !unchanged) return unchanged.error();
    if (s_->pastEnd) return false;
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
