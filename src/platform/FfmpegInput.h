#pragma once
// What the FFmpeg readers (video frames, audio files) share: opening a local file for
// demuxing without letting its contents reach other files or addresses, and FFmpeg's error
// texts.
#include <QString>

#include "core/common/Result.h"

struct AVFormatContext;

namespace glow {

QString avErrorText(int code);

// Opens the local file `path` for demuxing into *format (the caller frees it with
// avformat_close_input). Only the file protocol is allowed, and containers that open further
// files or addresses named inside the file (playlists, concat lists, session descriptions)
// or expand the name into a sequence of files are refused. `notMedia` is the message for a
// file FFmpeg cannot recognise, with %1 for the path.
Status openLocalMedia(const QString& path, AVFormatContext** format, const QString& notMedia);

}  // namespace glow
