// Importing 1,000 frames of a synthetic 640 x 480 MPEG-4 video into a 384 x 128 RGB sign,
// beside FFmpeg decoding the same frames alone: the import (seek, decode, scale to the sign,
// processing, filter, packing into the store) should stay within 1.5x of the decoding.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstring>

#include "core/import/VideoImport.h"
#include "platform/import/VideoDecoder.h"
#include "ui/support/VideoWriter.h"

namespace {

constexpr int kFrames = 1000;
const glow::Geometry kSign{384, 128, 5};

// The video, encoded once: a gradient drifting under a moving block, a key frame each 12.
const QString& videoFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("synthetic.avi"));
        glow::testing::VideoPlan plan;
        plan.encoder = "mpeg4";
        plan.pixelFormat = AV_PIX_FMT_YUV420P;
        plan.width = 640;
        plan.height = 480;
        plan.frames = kFrames;
        plan.gop = 12;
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
int decodeOnly(const QString& file) {
    AVFormatContext* format = nullptr;
    const QByteArray name = QFile::encodeName(file);
    if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0) return -1;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    codec->thread_count = 0;
    avcodec_open2(codec, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int frames = 0;
    bool draining = false;
    for (;;) {
        const int r = avcodec_receive_frame(codec, frame);
        if (r >= 0) {
            ++frames;
            continue;
        }
        if (r != AVERROR(EAGAIN) || draining) break;
        if (av_read_frame(format, packet) < 0) {
            draining = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return frames;
}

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

}  // namespace
