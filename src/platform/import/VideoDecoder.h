#pragma once
// Video files through FFmpeg (libavformat, libavcodec, libswscale): local files only, the frame
// count (the video packets, counted when the file is opened), accurate seeks, one-frame steps,
// and RGB pictures of the current frame cut to a zoom window and stretched to any size.
#include <QString>
#include <memory>

#include "core/import/VideoImport.h"

namespace glow {

class VideoDecoder final : public VideoFrameSource {
  public:
    VideoDecoder();
    ~VideoDecoder() override;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a local file and decodes its first frame. Files without video, containers that
    // read other files or addresses (playlists, concat lists, image sequences) are refused.
    Status open(const QString& path);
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
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace glow
