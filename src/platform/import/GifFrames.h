#pragma once
// GIF files, each frame composed as Qt's GIF reader composes it and stretched to the sign's
// cells (nearest pixel, no aspect kept, not transparent: see-through pixels are black). Only
// the screen pixels the cells show are composed, so a GIF is never held at its own size and a
// frame costs what its data holds. The file's bytes are kept,
// so a new sign size decodes it again even when the file has gone.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "core/import/FrameImport.h"

namespace glow {

class GifFrames final : public FrameSource {
  public:
    // After each decoded frame; false stops the decoding (the result is then Cancelled).
    using KeepGoing = std::function<bool()>;

    // Reads and decodes the file at `cells` (the sign's W x H), keeping at most `maxFrames`
    // frames (more could never fit the frame store). On failure the object is left empty.
    Status load(const QString& path, QSize cells, int maxFrames, const KeepGoing& keepGoing = {});
    Status loadData(const QByteArray& data, QSize cells, int maxFrames, const KeepGoing& keepGoing = {});
    // Decodes again at another size when it differs.
    Status resize(QSize cells, int maxFrames, const KeepGoing& keepGoing = {});
    void clear();

    bool empty() const { return frames_.empty(); }
    int frameCount() const override { return static_cast<int>(frames_.size()); }
    // The GIF asks to be played round and round.
    bool looping() const { return looping_; }
    // Frames were left out to stay within maxFrames.
    bool truncated() const { return truncated_; }
    QSize imageSize() const { return imageSize_; }
    QSize cellSize() const { return cellSize_; }
    // How long frame k is shown, in milliseconds.
    int delay(int k) const;
    // Frame k at the cell size.
    const Picture& cells(int k) const { return frames_.at(static_cast<size_t>(k)); }
    // Frame k at width x height: the cached frame, after decoding again if the size differs.
    Status frame(int k, int width, int height, Picture& out) override;

  private:
    Status decode(int maxFrames, const KeepGoing& keepGoing);
    QByteArray data_;
    QSize cellSize_;
    QSize imageSize_;
    std::vector<Picture> frames_;
    std::vector<int> delays_;
    bool looping_ = false;
    bool truncated_ = false;
    int maxFrames_ = 0;
};

// A picture's cells as an image without copying (the picture must outlive the image).
QImage imageView(const Picture& picture);

}  // namespace glow
