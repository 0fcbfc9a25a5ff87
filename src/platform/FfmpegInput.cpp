/*
 * Opens local media files with FFmpeg in stages. openLocalMedia probes the container through a
 * file-only I/O context and refuses listed demuxers before the real open. selectStream picks the
 * best stream of a type and discards the others. openDecoder builds and opens a codec context for
 * that stream, and openStreamDecoder chains the last two. Each failure becomes a Status naming the
 * path, with FFmpeg's error text added where a code is available.
 */
#include "platform/FfmpegInput.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace glow {
namespace {

Error failure(ErrorCode code, const QString& text) { return makeError(code, text.toStdString()); }

// A demuxer may carry several comma-separated names, such as "mov,mp4,m4a"; the container is
// refused if any one of them is listed.
bool refusedContainer(const char* names) {
    static const QStringList refused = {QStringLiteral("concat"),     QStringLiteral("hls"),
                                        QStringLiteral("dash"),       QStringLiteral("image2"),
                                        QStringLiteral("sdp"),        QStringLiteral("rtsp"),
                                        QStringLiteral("rtp"),        QStringLiteral("tee"),
                                        QStringLiteral("ffmetadata"), QStringLiteral("lavfi")};
    const QStringList own = QString::fromLatin1(names).split(QLatin1Char(','));
    return std::any_of(own.begin(), own.end(), [](const QString& n) { return refused.contains(n); });
}

}  // namespace

QString avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

Status openLocalMedia(const QString& path, AVFormatContext** format, const QString& notMedia,
                      const AVIOInterruptCB* interrupt) {
    // av_log_set_level is global, so this quiets FFmpeg's logging for the whole process.
    av_log_set_level(AV_LOG_FATAL);  // failures reach the user as messages of ours
    const QFileInfo info(path);
    // isFile is false for missing paths and for folders, so both stop here.
    if (!info.isFile()) return failure(ErrorCode::IoError, QStringLiteral("Cannot open file %1.").arg(path));
    // The "file:" prefix keeps a name such as "concat:a|b" or "http://..." a plain file name.
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(info.absoluteFilePath());

    // Which container it is, found before any demuxer reads it, so those that would open
    // other files or addresses are refused first.
    const AVInputFormat* input = nullptr;
    {
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        AVIOContext* io = nullptr;
        int r = avio_open2(&io, url.constData(), AVIO_FLAG_READ, nullptr, &options);
        av_dict_free(&options);
        if (r < 0)
            return failure(ErrorCode::IoError,
                           QStringLiteral("Cannot open file %1: %2").arg(path, avErrorText(r)));
        // The probe reads from the start of the file with FFmpeg's default probe size. The I/O
        // context is closed right after, since probing only names the format.
        r = av_probe_input_buffer2(io, &input, url.constData(), nullptr, 0, 0);
        avio_closep(&io);
        if (r < 0 || !input) return failure(ErrorCode::BadFile, notMedia.arg(path));
    }
    if (refusedContainer(input->name))
        return failure(
            ErrorCode::BadFile,
            QStringLiteral("%1 refers to other files or addresses and cannot be imported.").arg(path));

    // A context made here carries the caller's interrupt callback into the open; without a
    // callback, avformat_open_input allocates the context itself.
    if (interrupt) {
        *format = avformat_alloc_context();
        if (!*format)
            return failure(ErrorCode::NoMemory, QStringLiteral("Not enough memory to open %1.").arg(path));
        (*format)->interrupt_callback = *interrupt;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // Passing the probed format forces that demuxer, so the open cannot settle on a different
    // container that was never checked against the list.
    const int r = avformat_open_input(format, url.constData(), input, &options);
    av_dict_free(&options);
    if (r < 0)
        return failure(ErrorCode::BadFile, QStringLiteral("Cannot open %1: %2").arg(path, avErrorText(r)));
    return {};
}

Status selectStream(AVFormatContext* format, int type, const QString& path, const QString& what, int* stream,
                    const AVCodec** decoder) {
    int r = avformat_find_stream_info(format, nullptr);
    if (r < 0)
        return failure(ErrorCode::BadFile, QStringLiteral("Cannot read %1: %2").arg(path, avErrorText(r)));
    const AVCodec* found = nullptr;
    r = av_find_best_stream(format, static_cast<AVMediaType>(type), -1, -1, &found, 0);
    // For video, a stream marked as an attached picture (cover art) counts as no video at all.
    if (r < 0 || !found ||
        (type == AVMEDIA_TYPE_VIDEO && (format->streams[r]->disposition & AV_DISPOSITION_ATTACHED_PIC)))
        return failure(ErrorCode::BadFile, QStringLiteral("%1 holds no %2.").arg(path, what));
    *stream = r;
    if (decoder) *decoder = found;
    // Discarded streams have their packets dropped by the demuxer, so reading delivers only the
    // chosen stream.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != r) format->streams[i]->discard = AVDISCARD_ALL;
    return {};
}

Status openStreamDecoder(AVFormatContext* format, int type, const QString& path, const QString& what,
                         AVCodecContext** codec, int* stream, int threads) {
    if (Status selected = selectStream(format, type, path, what, stream); !selected) return selected;
    // The decoder selectStream found is not passed on; openDecoder looks one up again from the
    // stream's codec id.
    return openDecoder(format, *stream, path, what, codec, threads);
}

Status openDecoder(AVFormatContext* format, int stream, const QString& path, const QString& what,
                   AVCodecContext** codec, int threads) {
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    // A codec id with no decoder in this FFmpeg build gives null, which is reported as
    // undecodable.
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    *codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (!*codec || avcodec_parameters_to_context(*codec, parameters) < 0)
        return failure(ErrorCode::BadFile, QStringLiteral("Cannot decode the %1 of %2.").arg(what, path));
    (*codec)->thread_count = threads;
    const int r = avcodec_open2(*codec, decoder, nullptr);
    if (r < 0)
        return failure(ErrorCode::BadFile,
                       QStringLiteral("Cannot decode the %1 of %2: %3").arg(what, path, avErrorText(r)));
    return {};
}

}  // namespace glow
