#pragma once
// Encodes small video and audio files with FFmpeg's own encoders for the importer tests and
// benchmarks: frames drawn by a function, any encoder and container libavcodec and
// libavformat have built in (FFV1 or MPEG-4 part 2 in Matroska or AVI, PCM in WAV, and more).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswscale/swscale.h>
}

namespace glow::testing {

// Named options of an encoder or a container, as FFmpeg's tool takes them.
using Options = std::vector<std::pair<std::string, std::string>>;

struct VideoPlan {
    const char* encoder = "ffv1";
    AVPixelFormat pixelFormat = AV_PIX_FMT_BGR0;  // FFV1 keeps RGB exactly
    int width = 32, height = 16;
    int frames = 10;
    int fps = 25;
    int gop = 12;
    int bFrames = 0;
    // The time of frame n in units of 1 / fps; when empty, n - 1 (a steady rate).
    std::function<int64_t(int n)> time;
    // The colour 0xBBGGRR of pixel (x, y) of frame n, n counted from 1.
    std::function<uint32_t(int n, int x, int y)> pixel;
    // Options of the encoder ("x264-params", ...) and of the container ("movflags", ...).
    Options encoderOptions;
    Options containerOptions;
};

// A lossy encoder's plan: 4:2:0 pictures of width x height, a key frame each `gop` frames.
inline VideoPlan yuvPlan(const char* encoder, int width, int height, int frames, int gop, int bFrames = 0) {
    VideoPlan plan;
    plan.encoder = encoder;
    plan.pixelFormat = AV_PIX_FMT_YUV420P;
    plan.width = width;
    plan.height = height;
    plan.frames = frames;
    plan.gop = gop;
    plan.bFrames = bFrames;
    return plan;
}

namespace detail {

// Sends one frame (or the end, frame == nullptr) and writes every packet that comes out.
inline bool drain(AVCodecContext* c, AVFormatContext* out, AVStream* stream, const AVFrame* frame) {
    if (avcodec_send_frame(c, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    for (;;) {
        const int r = avcodec_receive_packet(c, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) break;
        if (r < 0) {
            ok = false;
            break;
        }
        if (packet->duration == 0 && c->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;  // one frame
        av_packet_rescale_ts(packet, c->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out, packet) < 0) ok = false;
    }
    av_packet_free(&packet);
    return ok;
}

inline AVDictionary* dictionary(const Options& options) {
    AVDictionary* d = nullptr;
    for (const auto& [key, value] : options) av_dict_set(&d, key.c_str(), value.c_str(), 0);
    return d;
}

struct Muxer {
    AVFormatContext* out = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    ~Muxer() {
        avcodec_free_context(&codec);
        if (out && out->pb) avio_closep(&out->pb);
        avformat_free_context(out);
    }
    bool start(const QString& path, const char* encoderName,
               const std::function<void(AVCodecContext*)>& setup, const Options& encoderOptions = {},
               const Options& containerOptions = {}) {
        const QByteArray name = QFile::encodeName(path);
        if (avformat_alloc_output_context2(&out, nullptr, nullptr, name.constData()) < 0) return false;
        const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
        if (!encoder) return false;
        stream = avformat_new_stream(out, nullptr);
        codec = avcodec_alloc_context3(encoder);
        if (!stream || !codec) return false;
        setup(codec);
        if (out->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* codecOptions = dictionary(encoderOptions);
        const int opened = avcodec_open2(codec, encoder, &codecOptions);
        av_dict_free(&codecOptions);
        if (opened < 0) return false;
        if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
        stream->time_base = codec->time_base;
        if (avio_open(&out->pb, name.constData(), AVIO_FLAG_WRITE) < 0) return false;
        AVDictionary* options = dictionary(containerOptions);
        const int written = avformat_write_header(out, &options);
        av_dict_free(&options);
        return written >= 0;
    }
    bool finish() { return drain(codec, out, stream, nullptr) && av_write_trailer(out) >= 0; }
};

}  // namespace detail

inline bool writeVideo(const QString& path, const VideoPlan& plan) {
    detail::Muxer m;
    const bool started = m.start(
        path, plan.encoder,
        [&](AVCodecContext* c) {
            c->width = plan.width;
            c->height = plan.height;
            c->pix_fmt = plan.pixelFormat;
            c->time_base = AVRational{1, plan.fps};
            c->framerate = AVRational{plan.fps, 1};
            c->gop_size = plan.gop;
            c->max_b_frames = plan.bFrames;
            c->bit_rate = 2000000;
        },
        plan.encoderOptions, plan.containerOptions);
    if (!started) return false;
    AVFrame* rgb = av_frame_alloc();
    AVFrame* frame = av_frame_alloc();
    rgb->format = AV_PIX_FMT_RGB0;
    rgb->width = frame->width = plan.width;
    rgb->height = frame->height = plan.height;
    frame->format = plan.pixelFormat;
    // Full chroma input: otherwise the last chroma sample of an odd width mixes in the row's padding.
    SwsContext* convert =
        sws_getContext(plan.width, plan.height, AV_PIX_FMT_RGB0, plan.width, plan.height, plan.pixelFormat,
                       SWS_POINT | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr);
    bool ok = convert && av_frame_get_buffer(rgb, 0) >= 0 && av_frame_get_buffer(frame, 0) >= 0;
    for (int n = 1; ok && n <= plan.frames; ++n) {
        ok = av_frame_make_writable(frame) >= 0;
        for (int y = 0; ok && y < plan.height; ++y) {
            uint8_t* line = rgb->data[0] + static_cast<ptrdiff_t>(y) * rgb->linesize[0];
            for (int x = 0; x < plan.width; ++x) {
                const uint32_t c = plan.pixel(n, x, y);
                line[4 * x] = static_cast<uint8_t>(c);
                line[4 * x + 1] = static_cast<uint8_t>(c >> 8);
                line[4 * x + 2] = static_cast<uint8_t>(c >> 16);
                line[4 * x + 3] = 0;
            }
        }
        ok = ok &&
             sws_scale(convert, rgb->data, rgb->linesize, 0, plan.height, frame->data, frame->linesize) > 0;
        frame->pts = plan.time ? plan.time(n) : n - 1;
        ok = ok && detail::drain(m.codec, m.out, m.stream, frame);
    }
    sws_freeContext(convert);
    av_frame_free(&rgb);
    av_frame_free(&frame);
    return ok && m.finish();
}

// A short tone with no picture, as PCM in WAV.
inline bool writeAudioOnly(const QString& path, int milliseconds = 200) {
    detail::Muxer m;
    const bool started = m.start(path, "pcm_s16le", [](AVCodecContext* c) {
        c->sample_fmt = AV_SAMPLE_FMT_S16;
        c->sample_rate = 8000;
        av_channel_layout_default(&c->ch_layout, 1);
        c->time_base = AVRational{1, 8000};
    });
    if (!started) return false;
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = 8000;
    av_channel_layout_default(&frame->ch_layout, 1);
    frame->nb_samples = 400;
    bool ok = av_frame_get_buffer(frame, 0) >= 0;
    for (int k = 0; ok && k * 400 < milliseconds * 8; ++k) {
        ok = av_frame_make_writable(frame) >= 0;
        auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; i < 400; ++i) samples[i] = static_cast<int16_t>(8000 * std::sin((k * 400 + i) * 0.3));
        frame->pts = k * 400;
        ok = ok && detail::drain(m.codec, m.out, m.stream, frame);
    }
    av_frame_free(&frame);
    return ok && m.finish();
}

// A tone of `milliseconds` from the audio encoder `encoderName` at `rate` with `channels`
// channels (float or 16-bit samples, as the encoder takes them), in the container the name's
// extension says; false when the encoder is not built in or refuses the shape.
inline bool writeTone(const QString& path, const char* encoderName, int rate, int channels,
                      int milliseconds) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder || !encoder->sample_fmts) return false;
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    for (const AVSampleFormat* f = encoder->sample_fmts;
         *f != AV_SAMPLE_FMT_NONE && format == AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT || *f == AV_SAMPLE_FMT_S16P ||
            *f == AV_SAMPLE_FMT_S16)
            format = *f;
    if (format == AV_SAMPLE_FMT_NONE) return false;
    detail::Muxer m;
    const bool started = m.start(path, encoderName, [&](AVCodecContext* c) {
        c->sample_fmt = format;
        c->sample_rate = rate;
        av_channel_layout_default(&c->ch_layout, channels);
        c->time_base = AVRational{1, rate};
        c->bit_rate = 32000 * channels;
    });
    if (!started) return false;
    AVFrame* frame = av_frame_alloc();
    frame->format = format;
    frame->sample_rate = rate;
    av_channel_layout_copy(&frame->ch_layout, &m.codec->ch_layout);
    frame->nb_samples = m.codec->frame_size > 0 ? m.codec->frame_size : 1024;
    bool ok = av_frame_get_buffer(frame, 0) >= 0;
    const int64_t total = int64_t{rate} * milliseconds / 1000;
    const bool planar = av_sample_fmt_is_planar(format);
    for (int64_t at = 0; ok && at < total; at += frame->nb_samples) {
        ok = av_frame_make_writable(frame) >= 0;
        for (int i = 0; ok && i < frame->nb_samples; ++i) {
            for (int ch = 0; ch < channels; ++ch) {
                // A different pitch on each channel.
                const double v = 0.3 * std::sin(double(at + i) * (0.05 + 0.01 * ch));
                const int plane = planar ? ch : 0;
                const int index = planar ? i : i * channels + ch;
                if (format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_FLT)
                    reinterpret_cast<float*>(frame->extended_data[plane])[index] = static_cast<float>(v);
                else if (format == AV_SAMPLE_FMT_S16P || format == AV_SAMPLE_FMT_S16)
                    reinterpret_cast<int16_t*>(frame->extended_data[plane])[index] =
                        static_cast<int16_t>(std::lround(v * 32767));
                else
                    ok = false;
            }
        }
        frame->pts = at;
        ok = ok && detail::drain(m.codec, m.out, m.stream, frame);
    }
    av_frame_free(&frame);
    return ok && m.finish();
}

}  // namespace glow::testing
