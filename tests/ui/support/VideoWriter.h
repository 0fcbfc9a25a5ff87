#pragma once
// Encodes small video and audio files with FFmpeg's own encoders for the importer tests and
// benchmarks: frames drawn by a function, any encoder and container libavcodec and
// libavformat have built in (FFV1 or MPEG-4 part 2 in Matroska or AVI, PCM in WAV, and more),
// and files of sound with a few pictures.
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

// Sends one frame (or the end, frame == nullptr) and hands every packet that comes out, timed
// in the stream's time base, to `take`. Ending an encoder that has ended already is no fault.
inline bool encode(AVCodecContext* c, AVStream* stream, const AVFrame* frame,
                   const std::function<bool(AVPacket*)>& take) {
    const int sent = avcodec_send_frame(c, frame);
    if (sent < 0 && !(frame == nullptr && sent == AVERROR_EOF)) return false;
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
        if (!take(packet)) ok = false;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return ok;
}

// Sends one frame (or the end) and writes every packet that comes out.
inline bool drain(AVCodecContext* c, AVFormatContext* out, AVStream* stream, const AVFrame* frame) {
    return encode(c, stream, frame, [out](AVPacket* p) { return av_interleaved_write_frame(out, p) >= 0; });
}

inline AVDictionary* dictionary(const Options& options) {
    AVDictionary* d = nullptr;
    for (const auto& [key, value] : options) av_dict_set(&d, key.c_str(), value.c_str(), 0);
    return d;
}

// One encoded stream of a file.
struct Track {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
};

// A file being written: create() it, add() its streams, begin() it, encode, finish() it; or
// start() a file of one stream.
struct Muxer {
    AVFormatContext* out = nullptr;
    std::vector<Track> tracks;
    // The first track's, for files of one stream.
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    ~Muxer() {
        for (Track& t : tracks) avcodec_free_context(&t.codec);
        if (out && out->pb) avio_closep(&out->pb);
        avformat_free_context(out);
    }
    bool create(const QString& path) {
        name_ = QFile::encodeName(path);
        return avformat_alloc_output_context2(&out, nullptr, nullptr, name_.constData()) >= 0;
    }
    bool add(const char* encoderName, const std::function<void(AVCodecContext*)>& setup,
             const Options& encoderOptions = {}) {
        const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
        if (!encoder) return false;
        Track& t = tracks.emplace_back();
        t.stream = avformat_new_stream(out, nullptr);
        t.codec = avcodec_alloc_context3(encoder);
        if (!t.stream || !t.codec) return false;
        setup(t.codec);
        if (out->oformat->flags & AVFMT_GLOBALHEADER) t.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* codecOptions = dictionary(encoderOptions);
        const int opened = avcodec_open2(t.codec, encoder, &codecOptions);
        av_dict_free(&codecOptions);
        if (opened < 0) return false;
        if (avcodec_parameters_from_context(t.stream->codecpar, t.codec) < 0) return false;
        t.stream->time_base = t.codec->time_base;
        codec = tracks.front().codec;
        stream = tracks.front().stream;
        return true;
    }
    bool begin(const Options& containerOptions = {}) {
        if (avio_open(&out->pb, name_.constData(), AVIO_FLAG_WRITE) < 0) return false;
        AVDictionary* options = dictionary(containerOptions);
        const int written = avformat_write_header(out, &options);
        av_dict_free(&options);
        return written >= 0;
    }
    bool start(const QString& path, const char* encoderName,
               const std::function<void(AVCodecContext*)>& setup, const Options& encoderOptions = {},
               const Options& containerOptions = {}) {
        return create(path) && add(encoderName, setup, encoderOptions) && begin(containerOptions);
    }
    bool finish() {
        bool ok = true;
        for (const Track& t : tracks) ok = drain(t.codec, out, t.stream, nullptr) && ok;
        return ok && av_write_trailer(out) >= 0;
    }

  private:
    QByteArray name_;
};

// The encoder settings of a video plan.
inline std::function<void(AVCodecContext*)> videoSetup(const VideoPlan& plan) {
    return [&plan](AVCodecContext* c) {
        c->width = plan.width;
        c->height = plan.height;
        c->pix_fmt = plan.pixelFormat;
        c->time_base = AVRational{1, plan.fps};
        c->framerate = AVRational{plan.fps, 1};
        c->gop_size = plan.gop;
        c->max_b_frames = plan.bFrames;
        c->bit_rate = 2000000;
    };
}

// Draws a plan's frames in its pixel format, timed, ready for the encoder.
class Pictures {
  public:
    explicit Pictures(const VideoPlan& plan) : plan_(plan) {
        rgb_->format = AV_PIX_FMT_RGB0;
        rgb_->width = frame_->width = plan.width;
        rgb_->height = frame_->height = plan.height;
        frame_->format = plan.pixelFormat;
        // Full chroma input: otherwise the last chroma sample of an odd width mixes in the row's padding.
        convert_ =
            sws_getContext(plan.width, plan.height, AV_PIX_FMT_RGB0, plan.width, plan.height,
                           plan.pixelFormat, SWS_POINT | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr);
        ok_ = convert_ && av_frame_get_buffer(rgb_, 0) >= 0 && av_frame_get_buffer(frame_, 0) >= 0;
    }
    ~Pictures() {
        sws_freeContext(convert_);
        av_frame_free(&rgb_);
        av_frame_free(&frame_);
    }
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Frame n, n counted from 1, with its time in 1 / fps; nullptr when it could not be made.
    const AVFrame* draw(int n) {
        if (!ok_ || av_frame_make_writable(frame_) < 0) return nullptr;
        for (int y = 0; y < plan_.height; ++y) {
            uint8_t* line = rgb_->data[0] + static_cast<ptrdiff_t>(y) * rgb_->linesize[0];
            for (int x = 0; x < plan_.width; ++x) {
                const uint32_t c = plan_.pixel(n, x, y);
                line[4 * x] = static_cast<uint8_t>(c);
                line[4 * x + 1] = static_cast<uint8_t>(c >> 8);
                line[4 * x + 2] = static_cast<uint8_t>(c >> 16);
                line[4 * x + 3] = 0;
            }
        }
        if (sws_scale(convert_, rgb_->data, rgb_->linesize, 0, plan_.height, frame_->data,
                      frame_->linesize) <= 0)
            return nullptr;
        frame_->pts = plan_.time ? plan_.time(n) : n - 1;
        return frame_;
    }

  private:
    const VideoPlan& plan_;
    AVFrame* rgb_ = av_frame_alloc();
    AVFrame* frame_ = av_frame_alloc();
    SwsContext* convert_ = nullptr;
    bool ok_ = false;
};

// The encoder settings for `format` samples at `rate` with `channels` channels.
inline std::function<void(AVCodecContext*)> soundSetup(AVSampleFormat format, int rate, int channels) {
    return [=](AVCodecContext* c) {
        c->sample_fmt = format;
        c->sample_rate = rate;
        av_channel_layout_default(&c->ch_layout, channels);
        c->time_base = AVRational{1, rate};
        c->bit_rate = 32000 * channels;
    };
}

// A frame of the encoder's samples, as many as it takes at once (1,024 when it takes any number).
inline AVFrame* soundFrame(const AVCodecContext* c) {
    AVFrame* frame = av_frame_alloc();
    frame->format = c->sample_fmt;
    frame->sample_rate = c->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &c->ch_layout);
    frame->nb_samples = c->frame_size > 0 ? c->frame_size : 1024;
    if (av_frame_get_buffer(frame, 0) < 0) av_frame_free(&frame);
    return frame;
}

// Fills `frame` (float or 16-bit samples) with a tone from sample `at` on, a different pitch
// on each channel, and times it.
inline bool fillTone(AVFrame* frame, int64_t at) {
    if (av_frame_make_writable(frame) < 0) return false;
    const auto format = static_cast<AVSampleFormat>(frame->format);
    const int channels = frame->ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(format);
    const bool floats = format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_FLT;
    if (!floats && format != AV_SAMPLE_FMT_S16P && format != AV_SAMPLE_FMT_S16) return false;
    for (int i = 0; i < frame->nb_samples; ++i)
        for (int ch = 0; ch < channels; ++ch) {
            const double v = 0.3 * std::sin(double(at + i) * (0.05 + 0.01 * ch));
            const int plane = planar ? ch : 0;
            const int index = planar ? i : i * channels + ch;
            if (floats)
                reinterpret_cast<float*>(frame->extended_data[plane])[index] = static_cast<float>(v);
            else
                reinterpret_cast<int16_t*>(frame->extended_data[plane])[index] =
                    static_cast<int16_t>(std::lround(v * 32767));
        }
    frame->pts = at;
    return true;
}

}  // namespace detail

inline bool writeVideo(const QString& path, const VideoPlan& plan) {
    detail::Muxer m;
    if (!m.start(path, plan.encoder, detail::videoSetup(plan), plan.encoderOptions, plan.containerOptions))
        return false;
    detail::Pictures pictures(plan);
    bool ok = true;
    for (int n = 1; ok && n <= plan.frames; ++n) {
        const AVFrame* frame = pictures.draw(n);
        ok = frame && detail::drain(m.codec, m.out, m.stream, frame);
    }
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
    if (!m.start(path, encoderName, detail::soundSetup(format, rate, channels))) return false;
    AVFrame* frame = detail::soundFrame(m.codec);
    bool ok = frame != nullptr;
    const int64_t total = int64_t{rate} * milliseconds / 1000;
    for (int64_t at = 0; ok && at < total; at += frame->nb_samples)
        ok = detail::fillTone(frame, at) && detail::drain(m.codec, m.out, m.stream, frame);
    av_frame_free(&frame);
    return ok && m.finish();
}

// `soundSeconds` of tone as 16-bit PCM (`rate` samples a second of `channels` channels: 192 kB
// a second at the defaults) with the plan's pictures at their times (one picture when
// plan.frames is 1), in the container the name's extension says, the packets interleaved by
// decoding time as a muxer writes them: a file that is nearly all sound. The pictures are
// encoded first, so that those an encoder holds back still go in at their decoding time (for
// an encoder that reorders pictures, earlier than the time they are shown).
inline bool writeSoundWithPictures(const QString& path, const VideoPlan& video, int soundSeconds,
                                   int rate = 48000, int channels = 2) {
    detail::Muxer m;
    if (!m.create(path) || !m.add(video.encoder, detail::videoSetup(video), video.encoderOptions) ||
        !m.add("pcm_s16le", detail::soundSetup(AV_SAMPLE_FMT_S16, rate, channels)) ||
        !m.begin(video.containerOptions))
        return false;
    const detail::Track pictures = m.tracks[0], sound = m.tracks[1];
    std::vector<AVPacket*> held;
    auto hold = [&held](AVPacket* p) {
        held.push_back(av_packet_clone(p));
        return held.back() != nullptr;
    };
    detail::Pictures draw(video);
    bool ok = true;
    for (int n = 1; ok && n <= video.frames; ++n) {
        const AVFrame* frame = draw.draw(n);
        ok = frame && detail::encode(pictures.codec, pictures.stream, frame, hold);
    }
    ok = ok && detail::encode(pictures.codec, pictures.stream, nullptr, hold);
    // Writes the pictures due by sample `at` (all of them for INT64_MAX).
    size_t next = 0;
    auto writeDue = [&](int64_t at) {
        for (; ok && next < held.size(); ++next) {
            if (at != INT64_MAX &&
                av_compare_ts(held[next]->dts, pictures.stream->time_base, at, AVRational{1, rate}) > 0)
                break;
            ok = av_interleaved_write_frame(m.out, held[next]) >= 0;
        }
    };
    AVFrame* samples = detail::soundFrame(sound.codec);
    ok = ok && samples;
    const int64_t total = int64_t{rate} * soundSeconds;
    for (int64_t at = 0; ok && at < total; at += samples->nb_samples) {
        writeDue(at);
        ok = ok && detail::fillTone(samples, at) && detail::drain(sound.codec, m.out, sound.stream, samples);
    }
    writeDue(INT64_MAX);
    av_frame_free(&samples);
    for (AVPacket*& p : held) av_packet_free(&p);
    return ok && m.finish();
}

}  // namespace glow::testing
