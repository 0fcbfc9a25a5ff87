#include "platform/output/AudioFileDecoder.h"

#include <algorithm>

#include "core/common/Memory.h"
#include "platform/FfmpegInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace glow {
namespace {
Error failure(ErrorCode code, const QString& text) { return makeError(code, text.toStdString()); }

// The highest sample rate in use for sound files.
constexpr int kMaxFileRate = 768000;
}  // namespace

struct AudioFileDecoder::State {
    // Frames the resampler gives at one call. A packet of a file with a very low sample rate
    // stands for hours at ours, so its sound is converted a chunk at a time as it is played.
    static constexpr int kChunkFrames = 4096;

    // What the resampler may still give from input it has been handed. Switch: `frame` has
    // another layout, rate or sample format than the resampler was built for; what the resampler
    // holds of the sound before it is given out first, then it is built again for `frame`.
    enum class Held { Nothing, Frame, Switch, Tail };

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    // The sound the resampler was built for: one file may change it from frame to frame
    // (files joined end to end, chained streams).
    AVChannelLayout inLayout{};
    int inFormat = -1;
    int inRate = 0;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;  // the frame the resampler was handed last, while `held` is Frame
    uint8_t* chunk = nullptr;  // kChunkFrames stereo frames, laid out as FFmpeg asks (av_samples_alloc)
    int stream = -1;
    Held held = Held::Nothing;
    bool demuxEnded = false;
    bool resamplerFlushed = false;
    std::vector<int16_t> ready;  // converted samples not handed out yet
    size_t readyAt = 0;
    QString path;

    ~State() {
        av_freep(&chunk);
        swr_free(&resampler);
        av_channel_layout_uninit(&inLayout);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Builds the resampler for sound of `layout`, `format` and `rate` (a new one: a matrix
    // set for an earlier layout must not carry over).
    Status buildResampler(const AVChannelLayout& layout, int format, int rate) {
        swr_free(&resampler);
        av_channel_layout_uninit(&inLayout);
        if (layout.nb_channels <= 0 || rate <= 0)
            return failure(ErrorCode::BadFile, QStringLiteral("%1 holds no sound.").arg(path));
        // The resampler's filter grows with the rate it brings down: a header's rate of a few
        // hundred million would take seconds and gigabytes before a sample is heard.
        if (rate > kMaxFileRate)
            return failure(ErrorCode::BadFile,
                           QStringLiteral("The sound %1 has %2 samples a second; at most %3 can be played.")
                               .arg(path)
                               .arg(rate)
                               .arg(kMaxFileRate));
        if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&inLayout, layout.nb_channels);
        else if (av_channel_layout_copy(&inLayout, &layout) < 0)
            return failure(ErrorCode::NoRoom, QStringLiteral("Not enough memory to play %1.").arg(path));
        inFormat = format;
        inRate = rate;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        int r = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kRate, &inLayout,
                                    static_cast<AVSampleFormat>(format), rate, 0, nullptr);
        // One channel is heard whole on both sides, not lowered as a centre channel would be.
        if (r >= 0 && inLayout.nb_channels == 1) {
            const double whole[2] = {1.0, 1.0};
            r = swr_set_matrix(resampler, whole, 1);
        }
        if (r < 0 || swr_init(resampler) < 0) {
            swr_free(&resampler);
            return failure(ErrorCode::BadFile, QStringLiteral("Cannot convert the sound of %1.").arg(path));
        }
        return {};
    }

    // Whether `frame` is sound of the kind the resampler was built for.
    bool fitsResampler() const {
        if (frame->format != inFormat || frame->sample_rate != inRate) return false;
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            return frame->ch_layout.nb_channels == inLayout.nb_channels;
        return av_channel_layout_compare(&frame->ch_layout, &inLayout) == 0;
    }

    // Hands the resampler `in` frames of `data` (none to go on with what it holds; nullptr
    // flushes) and keeps at most one chunk of what comes out in `ready`; returns the frames kept.
    Result<int> convert(const uint8_t** data, int in) {
        if (!resampler)  // it could not be built for the sound that came last
            return failure(ErrorCode::BadFile, QStringLiteral("Cannot convert the sound of %1.").arg(path));
        const int got = swr_convert(resampler, &chunk, kChunkFrames, data, in);
        if (got < 0)
            return failure(ErrorCode::BadFile,
                           QStringLiteral("Cannot convert the sound of %1: %2").arg(path, avErrorText(got)));
        const auto* samples = reinterpret_cast<const int16_t*>(chunk);
        ready.assign(samples, samples + static_cast<size_t>(got) * kChannels);
        readyAt = 0;
        return got;
    }

    // Hands the resampler the whole of `frame`.
    Status handFrame() {
        held = Held::Frame;
        const Result<int> got = convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        if (!got) return got.error();
        return {};
    }

    // Decodes and converts until some samples are ready or the file has ended.
    Status fill() {
        while (ready.size() == readyAt) {
            if (held != Held::Nothing) {
                const auto** data =
                    held == Held::Frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
                const Result<int> got = convert(data, 0);
                if (!got) return got.error();
                if (*got == 0) {
                    if (held == Held::Switch) {
                        if (Status built =
                                buildResampler(frame->ch_layout, frame->format, frame->sample_rate);
                            !built)
                            return built;
                        if (Status handed = handFrame(); !handed) return handed;
                        continue;
                    }
                    if (held == Held::Frame) av_frame_unref(frame);
                    held = Held::Nothing;
                }
                continue;
            }
            if (resamplerFlushed) return {};  // the end
            const int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                if (!fitsResampler()) {
                    held = Held::Switch;
                    const Result<int> got = convert(nullptr, 0);
                    if (!got) return got.error();
                    continue;
                }
                if (Status handed = handFrame(); !handed) return handed;
                continue;
            }
            if (r == AVERROR_EOF) {
                resamplerFlushed = true;
                held = Held::Tail;
                const Result<int> got = convert(nullptr, 0);
                if (!got) return got.error();
                continue;
            }
            if (r != AVERROR(EAGAIN))
                return failure(ErrorCode::BadFile,
                               QStringLiteral("Cannot decode the sound of %1: %2").arg(path, avErrorText(r)));
            if (demuxEnded) {
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            const int got = av_read_frame(format, packet);
            if (got < 0) {
                demuxEnded = true;  // the end, or a damaged tail: play what was read
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                const int sent = avcodec_send_packet(codec, packet);
                // A damaged packet is skipped; the sound goes on after it.
                if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                    av_packet_unref(packet);
                    return failure(
                        ErrorCode::BadFile,
                        QStringLiteral("Cannot decode the sound of %1: %2").arg(path, avErrorText(sent)));
                }
            }
            av_packet_unref(packet);
        }
        return {};
    }
};

AudioFileDecoder::AudioFileDecoder() = default;
AudioFileDecoder::~AudioFileDecoder() = default;

Status AudioFileDecoder::open(const QString& path) {
    close();
    return guardAllocation([&]() -> Status {
        auto st = std::make_unique<State>();
        st->path = path;
        if (Status opened = openLocalMedia(path, &st->format, QStringLiteral("%1 is not a sound file."));
            !opened)
            return opened;
        if (Status decodable = openStreamDecoder(st->format, AVMEDIA_TYPE_AUDIO, path,
                                                 QStringLiteral("sound"), &st->codec, &st->stream);
            !decodable)
            return decodable;
        if (Status built =
                st->buildResampler(st->codec->ch_layout, st->codec->sample_fmt, st->codec->sample_rate);
            !built)
            return built;
        st->packet = av_packet_alloc();
        st->frame = av_frame_alloc();
        if (!st->packet || !st->frame ||
            av_samples_alloc(&st->chunk, nullptr, kChannels, State::kChunkFrames, AV_SAMPLE_FMT_S16, 0) < 0)
            return failure(ErrorCode::NoRoom, QStringLiteral("Not enough memory to open %1.").arg(path));
        s_ = std::move(st);
        return {};
    });
}

void AudioFileDecoder::close() { s_.reset(); }
bool AudioFileDecoder::isOpen() const { return s_ != nullptr; }

int64_t AudioFileDecoder::durationMs() const {
    if (!s_ || s_->format->duration == AV_NOPTS_VALUE || s_->format->duration < 0) return 0;
    return s_->format->duration / (AV_TIME_BASE / 1000);
}

Result<size_t> AudioFileDecoder::read(std::vector<int16_t>& out, size_t frames) {
    if (!s_) return failure(ErrorCode::InvalidInput, QStringLiteral("No sound file is open."));
    return guardAllocation([&]() -> Result<size_t> {
        size_t appended = 0;
        while (appended < frames) {
            if (Status s = s_->fill(); !s) return s.error();
            const size_t available = (s_->ready.size() - s_->readyAt) / kChannels;
            if (available == 0) break;  // the end
            const size_t take = std::min(available, frames - appended);
            const auto from = s_->ready.begin() + static_cast<std::ptrdiff_t>(s_->readyAt);
            out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(take * kChannels));
            s_->readyAt += take * kChannels;
            appended += take;
        }
        return appended;
    });
}

Status AudioFileDecoder::seekMs(int64_t ms) {
    if (!s_) return failure(ErrorCode::InvalidInput, QStringLiteral("No sound file is open."));
    const AVStream* audio = s_->format->streams[s_->stream];
    const int64_t target = av_rescale_q(std::max<int64_t>(0, ms), AVRational{1, 1000}, audio->time_base);
    const int r = av_seek_frame(s_->format, s_->stream, target, AVSEEK_FLAG_BACKWARD);
    if (r < 0)
        return failure(ErrorCode::BadFile,
                       QStringLiteral("Cannot seek in %1: %2").arg(s_->path, avErrorText(r)));
    avcodec_flush_buffers(s_->codec);
    if (s_->resampler) swr_init(s_->resampler);
    av_frame_unref(s_->frame);
    s_->held = State::Held::Nothing;
    s_->ready.clear();
    s_->readyAt = 0;
    s_->demuxEnded = s_->resamplerFlushed = false;
    return {};
}

}  // namespace glow
