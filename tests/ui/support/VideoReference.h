#pragma once
// A video file's frames as FFmpeg alone decodes them: its demuxer and decoder from the first
// packet to the last, every frame the decoder delivers in the order it delivers them, packets
// it cannot decode passed over as FFmpeg's own tool passes them over. What the importer counts,
// steps to and seeks to must agree with this.
#include <QFile>
#include <QString>
#include <algorithm>
#include <functional>

#include "core/common/Picture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace glow::testing {

// Calls `each` with every frame decoded, in order; the number of frames, or -1 when the file
// has no video FFmpeg can decode. `threads` as FFmpeg's tool takes them (0: as many as the
// machine has); damaged pictures are concealed the same way on every run by one thread only.
inline int decodeWithFfmpeg(const QString& path, const std::function<void(const AVFrame*)>& each = {},
                            int threads = 0) {
    AVFormatContext* format = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0) return -1;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = stream >= 0 ? avcodec_alloc_context3(decoder) : nullptr;
    int frames = -1;
    if (codec && avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0) {
        codec->thread_count = threads;
        if (avcodec_open2(codec, decoder, nullptr) >= 0) frames = 0;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool draining = false;
    while (frames >= 0) {
        const int r = avcodec_receive_frame(codec, frame);
        if (r >= 0) {
            ++frames;
            if (each) each(frame);
            av_frame_unref(frame);
            continue;
        }
        if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && draining)) break;
        if (r != AVERROR(EAGAIN)) continue;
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

// A decoded frame as RGB cells, stretched to width x height.
inline Picture framePicture(const AVFrame* frame, int width, int height) {
    Picture out(width, height);
    SwsContext* scale =
        sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width, height,
                       AV_PIX_FMT_RGB0, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scale) return out;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 4 + 64);
    uint8_t* planes[4] = {rgb.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(scale);
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = static_cast<uint32_t>(rgb[4 * i]) | static_cast<uint32_t>(rgb[4 * i + 1]) << 8 |
                        static_cast<uint32_t>(rgb[4 * i + 2]) << 16;
    return out;
}

// The mean difference of two pictures of one size, over all channels of all cells.
inline double meanDifference(const Picture& a, const Picture& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
            sum += std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                            static_cast<int>((b.pixels[i] >> shift) & 0xFF));
    return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

}  // namespace glow::testing
