#pragma once
// Audio files for the "Sound Activity" playlist, through FFmpeg (libavformat, libavcodec,
// libswresample): local files only, decoded to interleaved 16-bit stereo at 44100 Hz
// whatever the file holds.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/common/Result.h"

namespace glow {

class AudioFileDecoder {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    AudioFileDecoder();
    ~AudioFileDecoder();
    AudioFileDecoder(const AudioFileDecoder&) = delete;
    AudioFileDecoder& operator=(const AudioFileDecoder&) = delete;

    // Files without sound, sample rates above 768000 Hz and containers that read other files or
    // addresses are refused.
    Status open(const QString& path);
    void close();
    bool isOpen() const;
    // The length the file states, in milliseconds (0 when it states none).
    int64_t durationMs() const;

    // Appends up to `frames` stereo frames (2 samples each) to `out`; returns how many were
    // appended, 0 at the end of the file. The file is converted a few thousand frames at a time,
    // however long a stretch one of its packets holds; memory running out is an error.
    Result<size_t> read(std::vector<int16_t>& out, size_t frames);
    // Goes to `ms` from the start; reading goes on from there.
    Status seekMs(int64_t ms);

  private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace glow
