#include "platform/import/VideoDecoder.h"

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

// The frames of a file's video stream as its packets tell them, and whether its end looks
// damaged, read in a reader of its own without decoding.
struct PacketsRead {
    VideoFrameIndex index;
    bool damagedEnd = false;
};

// Which codecs count their pictures in their headers: their order is had from there where the
// container gives no times (AVI, bare streams, program streams).
bool countsPictures(AVCodecID codec) { return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC; }

Result<PacketsRead> readPackets(const QString& path, const VideoDecoder::Progress& progress) {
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
    if (Status opened = openLocalMedia(path, &r.format, QStringLiteral("%1 is not a video file.")); !opened)
        return opened.error();
    if (Status selected = selectStream(r.format, AVMEDIA_TYPE_VIDEO, path, QStringLiteral("video"), &stream);
        !selected)
        return selected.error();
    const AVCodecParameters* parameters = r.format->streams[stream]->codecpar;
    const bool pictureCounts = countsPictures(parameters->codec_id);
    if (pictureCounts) {
        // Their headers say where each picture is shown; the times libavformat would make up
        // for the packets that have none would follow the decoding order.
        r.parser = av_parser_init(parameters->codec_id);
        r.parserCodec = avcodec_alloc_context3(nullptr);
        if (r.parser && r.parserCodec && avcodec_parameters_to_context(r.parserCodec, parameters) >= 0)
            r.parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
        else
            av_parser_close(std::exchange(r.parser, nullptr));
    } else {
        // Program streams give a time only to the first frame of each of their packs: the
        // times the others lack are worked out from the frames that follow.
        r.format->flags |= AVFMT_FLAG_GENPTS;
    }

    PacketsRead out;
    const int64_t total = std::max<int64_t>(avio_size(r.format->pb), 0);
    int64_t lastDamaged = -1;
    bool readFailed = false;
    for (;;) {
        const int got = av_read_frame(r.format, r.packet);
        if (got < 0) {
            readFailed = got != AVERROR_EOF;
            break;
        }
        if (r.packet->stream_index == stream) {
            VideoFrameIndex::Packet p;
            p.pos = r.packet->pos;
            p.size = r.packet->size;
            p.time = r.packet->pts != AV_NOPTS_VALUE ? r.packet->pts : VideoFrameIndex::kNoTime;
            p.decodeTime = r.packet->dts != AV_NOPTS_VALUE ? r.packet->dts : VideoFrameIndex::kNoTime;
            p.key = r.packet->flags & AV_PKT_FLAG_KEY;
            // Packets the container marks as damaged are decoded as well as can be, and are
            // frames; those it marks as never shown are not.
            p.shown = !(r.packet->flags & AV_PKT_FLAG_DISCARD);
            if (r.packet->flags & AV_PKT_FLAG_CORRUPT)
                lastDamaged = static_cast<int64_t>(out.index.packets());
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
            if (progress && out.index.packets() % 64 == 0 && !progress(avio_tell(r.format->pb), total))
                return failure(ErrorCode::Cancelled, QStringLiteral("Opening %1 was stopped.").arg(path));
        }
        av_packet_unref(r.packet);
    }
    out.index.number(pictureCounts);
    const std::optional<size_t> lastKey = out.index.lastKey();
    out.damagedEnd =
        readFailed || (lastDamaged >= 0 && lastKey && static_cast<size_t>(lastDamaged) >= *lastKey);
    return out;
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

    // The reader. Each video packet is known by its place among them, as the index counts
    // them; after a seek the packets read are matched with the index to find where it landed.
    std::deque<AVPacket*> ahead;  // read, not yet handed on
    size_t next = 0;              // the place of the next packet handed on
    bool placed = true;           // `next` is known
    bool fileEnded = false;
    std::optional<Error> readError;  // what ended the reading before the end of the file

    // The decoder.
    size_t runStart = 0;                    // the packet this run of decoding started from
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

    void clearAhead() {
        for (AVPacket*& p : ahead) av_packet_free(&p);
        ahead.clear();
    }

    Error moveFailure(int64_t number) const {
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
    // the file again, which gives the packets exactly as the count read them.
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
        avformat_close_input(&format);
        int again = -1;
        if (!openLocalMedia(path, &format, QStringLiteral("%1")) ||
            !selectStream(format, AVMEDIA_TYPE_VIDEO, path, QString(), &again) || again != stream)
            return false;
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
            // Close ahead: reading on is quicker than a seek.
            const int64_t from = next < index.packets() ? index.packet(next).pos : -1;
            const int64_t to = index.packet(k).pos;
            const bool near = (from >= 0 && to >= from) ? to - from <= (int64_t{4} << 20) : k - next <= 64;
            if (near && skipTo(k)) return true;
        }
        if (k > 0 && seekNear(k) && skipTo(k)) return true;
        return rewind() && skipTo(k);
    }

    // Starts decoding afresh at packet k (a key packet, or the first).
    Status startDecoding(size_t k, int64_t number) {
        if (!placeReader(k)) return moveFailure(number);
        avcodec_flush_buffers(codec);
        runStart = k;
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
        }
    }

    Error decodeFailure(int code) const {
        return failure(ErrorCode::BadFile, QStringLiteral("Cannot decode frame %1 of %2: %3")
                                               .arg(position + 1)
                                               .arg(path, avErrorText(code)));
    }

    // Decodes the next frame: false at the end of the video.
    Result<bool> decodeNext() {
        for (;;) {
            size_t from = std::string::npos;
            Result<bool> got = receive(&from);
            if (!got || !*got) return got;
            if (record && from != std::string::npos) record->push_back(from);
            const int64_t number = from != std::string::npos ? index.frameOf(from) : position + 1;
            if (number <= 0) {
                av_frame_unref(incoming);  // not a frame: decoded to be referred to
                continue;
            }
            av_frame_unref(frame);
            av_frame_move_ref(frame, incoming);
            position = number;
            return true;
        }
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

    // A damaged end: the last key frame's group is decoded, and its frames that do not come
    // are no frames.
    Status checkEnd() {
        const std::optional<size_t> lastKey = index.lastKey();
        if (!lastKey) return {};
        const std::optional<size_t> start = index.keyBefore(*lastKey);
        if (Status s = startDecoding(start.value_or(0), index.frames()); !s) return s;
        std::vector<size_t> delivered;
        record = &delivered;
        Result<bool> got = true;
        while (got && *got) got = decodeNext();
        record = nullptr;
        if (!got) return got.error();
        index.settleEnd(*lastKey, delivered);
        position = 0;
        return {};
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

Status VideoDecoder::open(const QString& path, const Progress& progress) {
    // Containers keep no count or a guess of one (from the duration, or a header that a cut or
    // a variable rate makes wrong): the frames are counted from the packets, then checked by
    // decoding where the packets cannot tell.
    Result<PacketsRead> read = readPackets(path, progress);
    if (!read && read.error().code == ErrorCode::Cancelled) return read.error();
    close();
    if (!read) return read.error();

    auto st = std::make_unique<State>();
    st->path = path;
    st->index = std::move(read->index);
    if (Status opened = openLocalMedia(path, &st->format, QStringLiteral("%1 is not a video file.")); !opened)
        return opened;
    if (Status decodable = openStreamDecoder(st->format, AVMEDIA_TYPE_VIDEO, path, QStringLiteral("video"),
                                             &st->codec, &st->stream);
        !decodable)
        return decodable;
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

    if (Status start = st->checkStart(); !start) return start;
    if (read->damagedEnd) {
        if (progress) progress(1, 1);
        if (Status end = st->checkEnd(); !end) return end;
    }
    if (st->index.frames() == 0)
        return failure(ErrorCode::BadFile, QStringLiteral("%1 holds no video frames.").arg(path));
    // The first frame: the player shows it, and nextFrame() delivers it first.
    const bool held = st->pending;
    s_ = std::move(st);
    if (held) return {};
    const Status first = seekFrame(1);
    if (first && s_->pending) return {};
    s_.reset();
    return first ? failure(ErrorCode::BadFile, QStringLiteral("%1 holds no video frames.").arg(path)) : first;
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
    // after it, or it is damaged) is sought from the key frame before. When that does not
    // deliver it either, the frame after it stands in.
    for (int tries = decodeOn ? 3 : 2;; --tries) {
        Result<bool> got = st.decodeTo(target);
        if (!got) return got.error();
        if ((*got && st.position == target) || !start || tries == 1) {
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
