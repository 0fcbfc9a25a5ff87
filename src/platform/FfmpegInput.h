#pragma once
// What the FFmpeg readers (video frames, audio files) share: opening a local file for
// demuxing without letting its contents reach other files or addresses, and FFmpeg's error
// texts.
#include <QString>

#include "core/common/Result.h"

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVIOInterruptCB;

namespace glow {

QString avErrorText(int code);

// Opens the local file `path` for demuxing into *format (the caller frees it with
// avformat_close_input). Only the file protocol is allowed, and containers that open further
// files or addresses named inside the file (playlists, concat lists, session descriptions)
// or expand the name into a sequence of files are refused. `notMedia` is the message for a
// file FFmpeg cannot recognise, with %1 for the path. `interrupt`, when given, is called as the
// file is read, from then on, and stops the reading when it returns non-zero.
Status openLocalMedia(const QString& path, AVFormatContext** format, const QString& notMedia,
                      const AVIOInterruptCB* interrupt = nullptr);

// Finds the best stream of `type` (an AVMediaType) in an opened file (pictures attached to a
// sound file do not count as video) and drops every other stream; *decoder (when given) is set
// to the decoder for it. `what` names the kind in messages ("video", "sound").
Status selectStream(AVFormatContext* format, int type, const QString& path, const QString& what, int* stream,
                    const AVCodec** decoder = nullptr);

// Selects the stream as selectStream does and opens a decoder for it into *codec (the caller
// frees it with avcodec_free_context).
Status openStreamDecoder(AVFormatContext* format, int type, const QString& path, const QString& what,
                         AVCodecContext** codec, int* stream, int threads = 0);

// Opens a decoder for stream `stream` of an opened file into *codec, on `threads` threads (0:
// as many as the machine has). One thread conceals damaged pictures the same way on every
// run; several decode pictures side by side or share their slices, and what they conceal can
// differ from run to run.
Status openDecoder(AVFormatContext* format, int stream, const QString& path, const QString& what,
                   AVCodecContext** codec, int threads = 0);

}  // namespace glow
