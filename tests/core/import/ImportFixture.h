#pragma once
// Synthetic frame sources and small documents for the importer tests.
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/document/Document.h"
#include "core/import/FrameImport.h"
#include "core/import/VideoImport.h"

namespace glow::testing {

// Frame k of the source is one colour, colors[k], at any size asked.
class SolidFrames : public FrameSource {
  public:
    explicit SolidFrames(std::vector<Color> colors) : colors_(std::move(colors)) {}
    int frameCount() const override { return static_cast<int>(colors_.size()); }
    Status frame(int k, int width, int height, Picture& out) override {
        asked.push_back(k);
        if (k == failAt) return makeError(ErrorCode::BadFile, "frame unreadable");
        out = Picture(width, height, colors_.at(static_cast<size_t>(k)));
        return {};
    }
    std::vector<int> asked;
    int failAt = -1;

  private:
    std::vector<Color> colors_;
};

// Frame k of a source, red 10 + 20 k, green 100, blue 200.
inline Color sourceColor(int k) { return makeColor(static_cast<uint8_t>(10 + 20 * k), 100, 200); }

inline std::vector<Color> sourceColors(int n) {
    std::vector<Color> c;
    for (int k = 0; k < n; ++k) c.push_back(sourceColor(k));
    return c;
}

// A document of `frames` frames; frame k's plane bytes all 0x30 + k, prefix (0xA0 + k, k).
inline void fillDocument(Document& doc, const Geometry& g, uint32_t frames) {
    doc.createBlank(g);
    doc.setFrameCount(frames);
    for (uint32_t k = 0; k < frames; ++k) {
        uint8_t* f = doc.frame(k);
        f[0] = static_cast<uint8_t>(0xA0 + k);
        f[1] = static_cast<uint8_t>(k);
        std::memset(f + 2, 0x30 + static_cast<int>(k), doc.frameSize() - 2);
    }
}

// True when every cell of frame k of `store` shows colour c (the planes the geometry has).
inline bool storeFrameIs(const ByteStore& store, const Geometry& g, uint32_t k, Color c) {
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            if (store[g.cellOffset(k, 0, x, y)] != redOf(c)) return false;
            if (g.planes() >= 2 && store[g.cellOffset(k, 1, x, y)] != greenOf(c)) return false;
            if (g.planes() == 3 && store[g.cellOffset(k, 2, x, y)] != blueOf(c)) return false;
        }
    return true;
}

// Records what a run reports and stops it after `stopAfter` frames when asked.
class RecordingDelegate : public ImportDelegate {
  public:
    void progress(int percent) override { percents.push_back(percent); }
    void frameWritten(int64_t number) override { written.push_back(number); }
    bool keepGoing() override { return ++calls != stopAfter; }
    std::vector<int> percents;
    std::vector<int64_t> written;
    int calls = 0;
    int stopAfter = -1;
};

// A video of `frames` frames of which only `decodable` can be read; frame n is the colour
// color(n), at any size. Frames after `decodable` end the stream, or fail when `failing`.
class SyntheticVideo : public VideoFrameSource {
  public:
    SyntheticVideo(int64_t frames, std::function<Color(int64_t)> color)
        : decodable(frames), frames_(frames), color_(std::move(color)) {}
    int64_t frameCount() const override { return frames_; }
    Status seekFrame(int64_t number) override {
        seeks.push_back(number);
        next_ = number;
        return {};
    }
    Result<bool> nextFrame() override {
        if (next_ > decodable) {
            if (failing) return Error{ErrorCode::BadFile, "damaged frame"};
            return false;
        }
        current_ = next_++;
        return true;
    }
    std::unique_ptr<VideoFrame> takeFrame() override {
        return std::make_unique<Frame>(*this, color_(current_));
    }
    // The views the frames were rendered with (by the importer's worker threads).
    std::vector<VideoView> views() {
        const std::lock_guard lock(mutex_);
        return views_;
    }
    std::vector<int64_t> seeks;
    int64_t decodable;
    bool failing = false;

  private:
    class Frame : public VideoFrame {
      public:
        Frame(SyntheticVideo& video, Color c) : video_(video), color_(c) {}
        void render(const VideoView& view, int width, int height, Picture& out) override {
            {
                const std::lock_guard lock(video_.mutex_);
                video_.views_.push_back(view);
            }
            out = Picture(width, height, color_);
        }

      private:
        SyntheticVideo& video_;
        Color color_;
    };
    int64_t frames_;
    std::function<Color(int64_t)> color_;
    int64_t next_ = 1, current_ = 0;
    std::mutex mutex_;
    std::vector<VideoView> views_;
};

}  // namespace glow::testing
