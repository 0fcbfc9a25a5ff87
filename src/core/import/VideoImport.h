#pragma once
// The video importer's logic: the software video processing and zoom that the preview and the
// captured frames share, the "Output Color" mask, the frame range check and the import loop
// that steps through frames From .. To - 1 and appends each as a new frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/common/Picture.h"
#include "core/common/Result.h"
#include "core/document/Document.h"
#include "core/import/ImportRun.h"

namespace glow {

// The zoom bars: coefficient 1000 (whole picture) .. 20000 (a twentieth of each side), and the
// centre of the shown part as an offset from the video's centre, in video pixels.
struct VideoView {
    int zoom = 1000;
    int centerX = 0;
    int centerY = 0;
    bool operator==(const VideoView&) const = default;
};

struct CropRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CropRect&) const = default;
};

// The part of a videoWidth x videoHeight picture the view shows (at least 1 x 1, inside it).
CropRect zoomWindow(int videoWidth, int videoHeight, const VideoView& view);

// "Software video processing", each value as the player takes it (positive is more).
struct VideoProcessing {
    int brightness = 0;  // -128..128, added to every channel
    int contrast = 0;    // -128..128, spread around 128 scaled by (128 + contrast) / 128
    int saturation = 0;  // -64..64, distance from grey scaled by (64 + saturation) / 64
    int hue = 0;         // -180..180 degrees, rotation around the grey axis
    bool grayScale = false;
    bool invertColors = false;
    bool operator==(const VideoProcessing&) const = default;
};

// The processing as tables and a fixed-point matrix, built once per setting.
class VideoProcessor {
  public:
    explicit VideoProcessor(const VideoProcessing& p = {});
    Color apply(Color c) const;
    void apply(Picture& picture) const;
    bool identity() const { return identity_; }

    // The same in two steps, for passes that fuse the per-channel part with more tables:
    // whether saturation, hue or greyscale mix the channels of a cell,
    bool mixesChannels() const { return useMatrix_ || grey_; }
    // the steps up to the last one that mixes channels (only when mixesChannels()),
    Color mixChannels(Color c) const;
    // and what each channel goes through afterwards (with brightness and contrast when
    // nothing mixes the channels).
    uint8_t channelRest(uint8_t v) const;

  private:
    std::array<uint8_t, 256> level_{};  // brightness, then contrast
    std::array<int32_t, 9> matrix_{};   // saturation, then hue; 12 fractional bits
    bool useLevel_ = false, useMatrix_ = false, grey_ = false, invert_ = false, identity_ = true;
};

// Grey level of a colour: 0.299 R + 0.587 G + 0.114 B in 8 fractional bits.
constexpr uint8_t lumaOf(Color c) {
    return static_cast<uint8_t>((77 * redOf(c) + 150 * greenOf(c) + 29 * blueOf(c)) >> 8);
}

// "Output Color" items, in order.
enum class OutputColor { Red, Green, Blue, Yellow, Fuchsia, Aqua, White };
// The channels an output colour keeps.
Color maskOutputColor(Color c, OutputColor output);
// A one-plane sign (colour types 0 and 3) can only show "Red" or "White"; other choices
// become "White".
OutputColor allowedOutputColor(OutputColor chosen, uint16_t colorType);

// 1 <= from < to <= frames + 1 (frames are numbered from 1; frames from .. to - 1 are imported).
Status checkVideoRange(int64_t from, int64_t to, int64_t frames);

// A decoded frame held apart from its source, so that another thread can turn it into cells
// while the source decodes the next ones.
class VideoFrame {
  public:
    virtual ~VideoFrame() = default;
    // Cut to the view's window and stretched to width x height.
    virtual void render(const VideoView& view, int width, int height, Picture& out) = 0;
};

// A video as the importer steps through it. Frames are numbered from 1.
class VideoFrameSource {
  public:
    virtual ~VideoFrameSource() = default;
    virtual int64_t frameCount() const = 0;
    // The next nextFrame() delivers frame `number`.
    virtual Status seekFrame(int64_t number) = 0;
    // Decodes the next frame; false at the end of the stream, an error when it cannot be decoded.
    virtual Result<bool> nextFrame() = 0;
    // The frame decoded last (null when there is none).
    virtual std::unique_ptr<VideoFrame> takeFrame() = 0;
};

struct VideoImportSettings {
    int64_t from = 1;
    int64_t to = 1;
    bool nonLinear = true;
    OutputColor output = OutputColor::White;
    VideoProcessing processing;
    VideoView view;
};

// Appends frames from .. to - 1 of the video (as many as fit) and makes the last current.
// Each frame: processing, the non-linear curve when chosen, the on/off threshold for on/off
// colour types, the output-colour mask. A video that ends early or cannot be decoded ends the
// run with an error; the frames written stay. The frames are decoded on the calling thread
// (which also runs the delegate) and turned into cells on a few worker threads meanwhile.
ImportOutcome importVideoFrames(Document& doc, VideoFrameSource& source, const VideoImportSettings& settings,
                                ImportDelegate* delegate = nullptr);

}  // namespace glow
