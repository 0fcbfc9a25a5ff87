#pragma once
// Video files through FFmpeg (libavformat, libavcodec, libswscale): local files only, the frames
// counted and ordered when the file is opened, seeks that start decoding at the key frame
// before the one asked for, one-frame steps, and RGB pictures of the current frame cut to a
// zoom window and stretched to any size. Frame N is the N-th frame that decoding the file
// from its start delivers, in the order they are shown.
#include <QString>
#include <functional>
#include <memory>

#include "core/import/VideoImport.h"

namespace glow {

class VideoDecoder final : public VideoFrameSource {
  public:
    // What the opening of a file is doing: reading its packets (done and total are bytes of
    // the file), then decoding where the packets leave the frames in doubt (packets decoded).
    enum class OpenStage { Counting, Checking };
    // Told how far the opening has come; returns false to stop, and the file is not opened.
    using Progress = std::function<bool(OpenStage stage, int64_t done, int64_t total)>;

    VideoDecoder();
    ~VideoDecoder() override;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a local file, counts its frames and decodes the first. Files without video,
    // containers that read other files or addresses (playlists, concat lists, image
    // sequences) are refused. The video open before is closed, unless the opening is stopped
    // (an error with ErrorCode::Cancelled), which leaves it open.
    Status open(const QString& path, const Progress& progress = {});
    void close();
    bool isOpen() const;
    QString fileName() const;

    int width() const;
    int height() const;
    // Frames a second (25 when the file does not say).
    double frameRate() const;
    int64_t frameCount() const override;
    // The number of the frame decoded last (0 before the first).
    int64_t position() const;

    Status seekFrame(int64_t number) override;
    Result<bool> nextFrame() override;
    std::unique_ptr<VideoFrame> takeFrame() override;
    // The frame decoded last, cut to the view's window and stretched to width x height (black
    // when there is none).
    void currentFrame(const VideoView& view, int width, int height, Picture& out);

  private:
    Status openAnew(const QString& path, const Progress& progress);

    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace glow
