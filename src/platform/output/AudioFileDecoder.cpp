#include "platform/output/AudioFileDecoder.h"

#include <algorithm>

#include "platform/FfmpegInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace glow {
namespace {
Error failure(ErrorCode code, const QString& text) { return makeError(code, text.toStdString()); }
}  // namespace

struct AudioFileDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool demuxEnded = false;
    bool decoderEnded = false;
    bool resamplerFlushed = false;
    std::vector<int16_t> ready;  // converted samples not handed out yet
    size_t readyAt = 0;
    QString path;

    ~State() {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Converts `in` frames of `data` (nullptr flushes) and keeps the result in `ready`.
    Status convert(const uint8_t** data, int in) {
        const int room = swr_get_out_samples(resampler, in);
        if (room < 0)
            return failure(ErrorCode::BadFile, QStringLiteral("Cannot convert the sound of %1.").arg(path));
        if (readyAt > 0) {
            ready.erase(ready.begin(), ready.begin() + static_cast<std::ptrdiff_t>(readyAt));
            readyAt = 0;
        }
        const size_t before = ready.size();
        ready.resize(before + static_cast<size_t>(room) * kChannels);
        uint8_t* out = reinterpret_cast<uint8_t*>(ready.data() + before);
        const int got = swr_convert(resampler, &out, room, data, in);
        if (got < 0) {
            ready.resize(before);
            return failure(ErrorCode::BadFile,
                           QStringLiteral("Cannot convert the sound of %1: %2").arg(path, avErrorText(got)));
        }
        ready.resize(before + static_cast<size_t>(got) * kChannels);
        return {};
    }

    // Decodes until some converted samples are ready or the file has ended.
    Status fill() {
        while (ready.size() == readyAt) {
            const int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                Status s = convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
                av_frame_unref(frame);
                if (!s) return s;
                continue;
            }
            if (r == AVERROR_EOF) {
                decoderEnded = true;
                if (resamplerFlushed) return {};
                resamplerFlushed = true;
                if (Status s = convert(nullptr, 0); !s) return s;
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
    auto st = std::make_unique<State>();
    st->path = path;
    if (Status opened = openLocalMedia(path, &st->format, QStringLiteral("%1 is not a sound file.")); !opened)
        return opened;
    if (Status decodable = openStreamDecoder(st->format, AVMEDIA_TYPE_AUDIO, path, QStringLiteral("sound"),
                                             &st->codec, &st->stream);
        !decodable)
        return decodable;
    if (st->codec->ch_layout.nb_channels <= 0 || st->codec->sample_rate <= 0)
        return failure(ErrorCode::BadFile, QStringLiteral("%1 holds no sound.").arg(path));
    if (st->codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&st->codec->ch_layout, st->codec->ch_layout.nb_channels);

    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    int r = swr_alloc_set_opts2(&st->resampler, &stereo, AV_SAMPLE_FMT_S16, kRate, &st->codec->ch_layout,
                                st->codec->sample_fmt, st->codec->sample_rate, 0, nullptr);
    // One channel is heard whole on both sides, not lowered as a centre channel would be.
    if (r >= 0 && st->codec->ch_layout.nb_channels == 1) {
        const double whole[2] = {1.0, 1.0};
        r = swr_set_matrix(st->resampler, whole, 1);
    }
    if (r < 0 || swr_init(st->resampler) < 0)
        return failure(ErrorCode::BadFile, QStringLiteral("Cannot convert the sound of %1.").arg(path));
    st->packet = av_packet_alloc();
    st->frame = av_frame_alloc();
    if (!st->packet || !st->frame)
        return failure(ErrorCode::NoRoom, QStringLiteral("Not enough memory to open %1.").arg(path));
    s_ = std::move(st);
    return {};
}

void AudioFileDecoder::close() { s_.reset(); }
bool AudioFileDecoder::isOpen() const { return s_ != nullptr; }

int64_t AudioFileDecoder::durationMs() const {
    if (!s_ || s_->format->duration == AV_NOPTS_VALUE || s_->format->duration < 0) return 0;
    return s_->format->duration / (AV_TIME_BASE / 1000);
}

Result<size_t> AudioFileDecoder::read(std::vector<int16_t>& out, size_t frames) {
    if (!s_) return failure(ErrorCode::InvalidInput, QStringLiteral("No sound file is open."));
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
    swr_init(s_->resampler);
    s_->ready.clear();
    s_->readyAt = 0;
    s_->demuxEnded = s_->decoderEnded = s_->resamplerFlushed = false;
    return {};
}

}  // namespace glow
