#pragma once
// A Flash movie's frames as the importers read them: frame k is the player's picture of frame
// k at W*s x H*s pixels, cell (x, y) its pixel (x*s, y*s). Going to the frame moves the player.
#include "core/import/FrameImport.h"
#include "platform/import/SwfPlayer.h"

namespace glow {

class SwfFrames final : public FrameSource {
  public:
    SwfFrames(SwfPlayer& player, int scale) : player_(player), scale_(scale) {}
    void setScale(int s) { scale_ = s; }
    int scale() const { return scale_; }
    int frameCount() const override { return player_.totalFrames(); }
    Status frame(int k, int width, int height, Picture& out) override;

  private:
    SwfPlayer& player_;
    int scale_;
};

// Cell (x, y) of `out` (width x height) := snapshot pixel (x*s, y*s), no averaging.
void sampleCells(const QImage& snapshot, int scale, int width, int height, Picture& out);

}  // namespace glow
