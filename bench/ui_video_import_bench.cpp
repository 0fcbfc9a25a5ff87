// Importing 1,000 frames of a synthetic 640 x 480 MPEG-4 video into a 384 x 128 RGB sign,
// beside FFmpeg decoding the same frames alone: the import (seek, decode, scale to the sign,
// processing, filter, packing into the store) should stay within 1.5x of the decoding.
// Seeks cost at most one group of pictures: a key frame of an H.264 MP4 with B-frames costs a
// fraction of the frame before it, the last frame of a 3,000-frame MPEG-2 program stream no
// more than a few times its 16th, and the last frame of a 100,000-frame H.264 MP4 at most
// twice the last of a 1,000-frame one. Opening a 100,000-frame H.264 Matroska stays within
// 1.3x of FFmpeg's demuxer and H.264 parser going through its packets.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstring>

#include "core/import/VideoImport.h"
#include "platform/import/VideoDecoder.h"
#include "ui/support/VideoReference.h"
#include "ui/support/VideoWriter.h"

namespace {

constexpr int kFrames = 1000;
const glow::Geometry kSign{384, 128, 5};

// The video, encoded once: a gradient drifting under a moving block, a key frame each 12.
const QString& videoFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("synthetic.avi"));
        glow::testing::VideoPlan plan = glow::testing::yuvPlan("mpeg4", 640, 480, kFrames, 12);
        plan.pixel = [](int n, int x, int y) -> uint32_t {
            const int bx = (n * 5) % 560, by = (n * 3) % 400;
            if (x >= bx && x < bx + 80 && y >= by && y < by + 80) return 0x20E0F0;
            return static_cast<uint32_t>((x + n) & 0xFF) | static_cast<uint32_t>((y * 2 + n) & 0xFF) << 8 |
                   static_cast<uint32_t>((x ^ y) & 0xFF) << 16;
        };
        if (!glow::testing::writeVideo(file, plan)) return QString();
        return file;
    }();
    return path;
}

// The baseline: FFmpeg alone, demuxing and decoding every frame, the decoder set up as the
// importer sets it up.
int decodeOnly(const QString& file) { return glow::testing::decodeWithFfmpeg(file); }

// A document whose store pages the first import has touched already, as the decoding's
// buffers are warm after its first round.
void touchStore(glow::Document& doc) {
    doc.createBlank(kSign);
    std::memset(doc.frame(0), 0, kSign.usedLengthFor(kFrames + 1) - glow::ByteStore::kHeaderSize);
}

int importAll(glow::Document& doc, const QString& file) {
    doc.createBlank(kSign);
    glow::VideoDecoder video;
    if (!video.open(file)) return -1;
    glow::VideoImportSettings s;
    s.from = 1;
    s.to = kFrames + 1;
    const glow::ImportOutcome out = glow::importVideoFrames(doc, video, s);
    return static_cast<int>(out.frames);
}

void BM_Baseline_FfmpegDecode_1000x640x480(benchmark::State& state) {
    const QString& file = videoFile();
    for (auto _ : state)
        if (decodeOnly(file) != kFrames) state.SkipWithError("decoding failed");
}
BENCHMARK(BM_Baseline_FfmpegDecode_1000x640x480)->Unit(benchmark::kMillisecond);

void BM_ImportVideo_1000x640x480_Into384x128(benchmark::State& state) {
    const QString& file = videoFile();
    glow::Document doc;
    touchStore(doc);
    for (auto _ : state)
        if (importAll(doc, file) != kFrames) state.SkipWithError("import failed");
}
BENCHMARK(BM_ImportVideo_1000x640x480_Into384x128)->Unit(benchmark::kMillisecond);

// Opening the clip: the frames counted exactly from the video packets (no decoding), the
// decoder set up and the first frame decoded. The file is read once first, so the time is the
// count's and not the disk's.
void BM_OpenCountingFrames_1000x640x480(benchmark::State& state) {
    const QString& file = videoFile();
    glow::VideoDecoder warm;
    if (!warm.open(file)) state.SkipWithError("open failed");
    for (auto _ : state) {
        glow::VideoDecoder video;
        if (!video.open(file) || video.frameCount() != kFrames) state.SkipWithError("count failed");
    }
}
BENCHMARK(BM_OpenCountingFrames_1000x640x480)->Unit(benchmark::kMillisecond);

// Both in turns, the ratio as a counter: the import's time over the decoding's.
void BM_ImportOverDecode_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const QString& file = videoFile();
    glow::Document doc;
    touchStore(doc);
    double decodeSeconds = 0, importSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (decodeOnly(file) != kFrames) state.SkipWithError("decoding failed");
        const auto t1 = Clock::now();
        if (importAll(doc, file) != kFrames) state.SkipWithError("import failed");
        const auto t2 = Clock::now();
        decodeSeconds += std::chrono::duration<double>(t1 - t0).count();
        importSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["decode_ms"] = 1000 * decodeSeconds / static_cast<double>(state.iterations());
    state.counters["import_ms"] = 1000 * importSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = importSeconds / decodeSeconds;
}
BENCHMARK(BM_ImportOverDecode_Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

// A clip encoded once into a folder that lives as long as the benchmark.
QString encodedOnce(const QString& name, const glow::testing::VideoPlan& plan) {
    static QTemporaryDir dir;
    const QString file = dir.filePath(name);
    return QFile::exists(file) || glow::testing::writeVideo(file, plan) ? file : QString();
}

// 1280 x 720 H.264 at about 3 Mb/s, 3 B-frames, a key frame each 50 frames (51, 101, ...).
const QString& bFramesMp4() {
    static const QString path = [] {
        glow::testing::VideoPlan plan = glow::testing::yuvPlan("libx264", 1280, 720, 150, 50, 3);
        plan.encoderOptions = {{"x264-params", "b-adapt=0:scenecut=0:bitrate=3000"}, {"preset", "veryfast"}};
        plan.pixel = [](int n, int x, int y) -> uint32_t {
            return static_cast<uint32_t>((x + 3 * n) & 0xFF) | static_cast<uint32_t>((y + n) & 0xFF) << 8 |
                   static_cast<uint32_t>((x * y / 64 + n) & 0xFF) << 16;
        };
        return avcodec_find_encoder_by_name(plan.encoder) ? encodedOnce(QStringLiteral("bframes.mp4"), plan)
                                                          : QString();
    }();
    return path;
}

// 3,000 frames of 320 x 240 MPEG-2 with B-frames in a program stream, a key frame each 15.
const QString& longProgramStream() {
    static const QString path = [] {
        glow::testing::VideoPlan plan = glow::testing::yuvPlan("mpeg2video", 320, 240, 3000, 15, 2);
        plan.pixel = [](int n, int x, int y) -> uint32_t {
            return static_cast<uint32_t>((x + n) & 0xFF) | static_cast<uint32_t>((y + 2 * n) & 0xFF) << 8 |
                   0x400000;
        };
        return encodedOnce(QStringLiteral("long.vob"), plan);
    }();
    return path;
}

// Seconds for a seek to frame `to` and its decoding, from a decoder that showed frame `from`.
double seekSeconds(glow::VideoDecoder& video, int64_t from, int64_t to) {
    video.seekFrame(from);
    video.nextFrame();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = video.seekFrame(to) && video.nextFrame().value() && video.position() == to;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return ok ? seconds : -1;
}

// A seek from frame `from` to frame `to` of `file`.
struct Seek {
    QString file;
    int64_t from, to;
};

// The two seeks in turns, each in a decoder of its own; the mean times and the ratio of the
// first's to the second's as counters.
void seekRatio(benchmark::State& state, const Seek& first, const Seek& second) {
    glow::VideoDecoder a, b;
    if (first.file.isEmpty() || second.file.isEmpty() || !a.open(first.file) || !b.open(second.file)) {
        state.SkipWithError("no clip");
        return;
    }
    seekSeconds(a, first.from, first.to);  // warm
    seekSeconds(b, second.from, second.to);
    double sa = 0, sb = 0;
    for (auto _ : state) {
        const double ta = seekSeconds(a, first.from, first.to), tb = seekSeconds(b, second.from, second.to);
        if (ta < 0 || tb < 0) state.SkipWithError("seek failed");
        sa += ta;
        sb += tb;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = 1000 * sa / n;
    state.counters["second_ms"] = 1000 * sb / n;
    state.counters["ratio"] = sa / sb;
}

// A key frame (101) over the frame before it (100), from frame 20.
void BM_SeekKeyFrameOverFrameBefore_BFramesMp4_Ratio(benchmark::State& state) {
    seekRatio(state, {bFramesMp4(), 20, 101}, {bFramesMp4(), 20, 100});
}
BENCHMARK(BM_SeekKeyFrameOverFrameBefore_BFramesMp4_Ratio)->Unit(benchmark::kMillisecond)->Iterations(10);

// The last frame (3,000) over the 16th, from frame 1,500.
void BM_SeekLastOverSixteenth_ProgramStream3000_Ratio(benchmark::State& state) {
    seekRatio(state, {longProgramStream(), 1500, 3000}, {longProgramStream(), 1500, 16});
}
BENCHMARK(BM_SeekLastOverSixteenth_ProgramStream3000_Ratio)->Unit(benchmark::kMillisecond)->Iterations(20);

// H.264 with 3 B-frames (always 3: no adaptive placement), a key frame each 50 frames, encoded
// once per run. Pictures that change everywhere each frame keep the packets from shrinking to
// nothing, as a real clip's do.
QString h264Clip(const QString& name, int width, int height, int frames) {
    glow::testing::VideoPlan plan = glow::testing::yuvPlan("libx264", width, height, frames, 50, 3);
    plan.encoderOptions = {{"x264-params", "b-adapt=0:scenecut=0"}, {"preset", "veryfast"}};
    plan.pixel = [](int n, int x, int y) -> uint32_t {
        return static_cast<uint32_t>((4 * x + n) & 0xFF) |
               static_cast<uint32_t>((8 * y + 3 * n) & 0xFF) << 8 |
               static_cast<uint32_t>((n / 50 * 37) & 0xFF) << 16;
    };
    return avcodec_find_encoder_by_name(plan.encoder) ? encodedOnce(name, plan) : QString();
}

constexpr int kLongFrames = 100000;

// The last frame of a 100,000-frame 64 x 32 clip over the last of a 1,000-frame one, each
// from frame 1: a seek costs the group of pictures it lands in, not the frames before it.
void BM_SeekLastLongOverShort_TinyH264Mp4_Ratio(benchmark::State& state) {
    const QString longClip = h264Clip(QStringLiteral("tiny-long.mp4"), 64, 32, kLongFrames);
    const QString shortClip = h264Clip(QStringLiteral("tiny-short.mp4"), 64, 32, 1000);
    seekRatio(state, {longClip, 1, kLongFrames}, {shortClip, 1, 1000});
}
BENCHMARK(BM_SeekLastLongOverShort_TinyH264Mp4_Ratio)->Unit(benchmark::kMillisecond)->Iterations(50);

// FFmpeg alone through every packet of `file`: the demuxer opened and its streams probed, and
// each video packet through the codec's parser, as whole frames. The frames parsed, or -1.
int64_t parseOnly(const QString& file) {
    AVFormatContext* format = nullptr;
    const QByteArray name = QFile::encodeName(file);
    if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0) return -1;
    int64_t frames = -1;
    const int stream = avformat_find_stream_info(format, nullptr) >= 0
                           ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
                           : -1;
    AVCodecParserContext* parser =
        stream >= 0 ? av_parser_init(format->streams[stream]->codecpar->codec_id) : nullptr;
    AVCodecContext* codec = avcodec_alloc_context3(nullptr);
    if (parser && codec && avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0) {
        parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
        frames = 0;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream) {
                uint8_t* data = nullptr;
                int size = 0;
                av_parser_parse2(parser, codec, &data, &size, packet->data, packet->size, packet->pts,
                                 packet->dts, packet->pos);
                if (size > 0) ++frames;
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    av_parser_close(parser);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return frames;
}

// Opening 100,000 frames of 160 x 120 H.264 in Matroska (counting the frames from the
// packets, the first decoded) over FFmpeg's parser going through the same packets; both run
// once before the timing, so that the file is in the page cache. Wall time for both. Encoding
// the clip takes about a minute, once per run.
void BM_OpenOverParse_H264Mkv100000_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const QString file = h264Clip(QStringLiteral("long.mkv"), 160, 120, kLongFrames);
    glow::VideoDecoder warm;
    if (file.isEmpty() || !warm.open(file) || warm.frameCount() != kLongFrames ||
        parseOnly(file) != kLongFrames) {
        state.SkipWithError("no clip, or a wrong count");
        return;
    }
    double openSeconds = 0, parseSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            glow::VideoDecoder video;
            if (!video.open(file) || video.frameCount() != kLongFrames) state.SkipWithError("open failed");
        }
        const auto t1 = Clock::now();
        if (parseOnly(file) != kLongFrames) state.SkipWithError("parse failed");
        const auto t2 = Clock::now();
        openSeconds += std::chrono::duration<double>(t1 - t0).count();
        parseSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = 1000 * openSeconds / n;
    state.counters["parse_ms"] = 1000 * parseSeconds / n;
    state.counters["ratio"] = openSeconds / parseSeconds;
}
BENCHMARK(BM_OpenOverParse_H264Mkv100000_Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
