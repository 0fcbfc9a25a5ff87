#include "core/import/VideoImport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/effects/ChannelCurves.h"
#include "core/effects/FrameCodec.h"
#include "core/effects/FrameRoutines.h"

namespace glow {

CropRect zoomWindow(int videoWidth, int videoHeight, const VideoView& view) {
    if (videoWidth <= 0 || videoHeight <= 0) return {};
    const int64_t zoom = std::clamp(view.zoom, 1000, 20000);
    CropRect r;
    r.width = static_cast<int>(std::max<int64_t>(1, int64_t{videoWidth} * 1000 / zoom));
    r.height = static_cast<int>(std::max<int64_t>(1, int64_t{videoHeight} * 1000 / zoom));
    const int64_t cx = videoWidth / 2 + int64_t{view.centerX};
    const int64_t cy = videoHeight / 2 + int64_t{view.centerY};
    r.x = static_cast<int>(std::clamp<int64_t>(cx - r.width / 2, 0, videoWidth - r.width));
    r.y = static_cast<int>(std::clamp<int64_t>(cy - r.height / 2, 0, videoHeight - r.height));
    return r;
}

namespace {

constexpr int kFraction = 12;
constexpr int32_t kOne = 1 << kFraction;

uint8_t clampByte(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }

using Matrix = std::array<double, 9>;

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
    return m;
}

}  // namespace

VideoProcessor::VideoProcessor(const VideoProcessing& p) {
    // Brightness adds to every channel; contrast then scales the distance from mid-grey:
    //   v' = (v - 128) * (128 + contrast) / 128 + 128, each step clamped to 0..255.
    const int brightness = std::clamp(p.brightness, -128, 128);
    const int contrast = std::clamp(p.contrast, -128, 128);
    useLevel_ = brightness != 0 || contrast != 0;
    for (int v = 0; v < 256; ++v) {
        const int lit = clampByte(v + brightness);
        level_[static_cast<size_t>(v)] = clampByte((lit - 128) * (128 + contrast) / 128 + 128);
    }
    // Saturation moves each channel away from (or towards) the grey level Y:
    //   c' = Y + (c - Y) * s,  s = (64 + saturation) / 64,  Y = 0.299 R + 0.587 G + 0.114 B;
    // hue turns the colour around the grey axis (1, 1, 1) by `hue` degrees (Rodrigues):
    //   R = cos a I + (1 - cos a) / 3 ones + sin a / sqrt 3 [[0 -1 1] [1 0 -1] [-1 1 0]].
    const int saturation = std::clamp(p.saturation, -64, 64);
    const int hue = std::clamp(p.hue, -180, 180);
    useMatrix_ = saturation != 0 || hue != 0;
    const double s = (64.0 + saturation) / 64.0;
    const double wr = 77 / 256.0, wg = 150 / 256.0, wb = 29 / 256.0;
    const Matrix sat = {s + (1 - s) * wr, (1 - s) * wg, (1 - s) * wb, (1 - s) * wr,    s + (1 - s) * wg,
                        (1 - s) * wb,     (1 - s) * wr, (1 - s) * wg, s + (1 - s) * wb};
    const double a = hue * std::numbers::pi / 180.0;
    const double cs = std::cos(a), third = (1 - cs) / 3, sn = std::sin(a) / std::sqrt(3.0);
    const Matrix turn = {cs + third, third - sn, third + sn, third + sn, cs + third,
                         third - sn, third - sn, third + sn, cs + third};
    const Matrix m = multiply(turn, sat);
    for (size_t i = 0; i < 9; ++i) matrix_[i] = static_cast<int32_t>(std::lround(m[i] * kOne));
    grey_ = p.grayScale;
    invert_ = p.invertColors;
    identity_ = !useLevel_ && !useMatrix_ && !grey_ && !invert_;
}

Color VideoProcessor::apply(Color c) const {
    int r = redOf(c), g = greenOf(c), b = blueOf(c);
    if (useLevel_) {
        r = level_[static_cast<size_t>(r)];
        g = level_[static_cast<size_t>(g)];
        b = level_[static_cast<size_t>(b)];
    }
    if (useMatrix_) {
        const int64_t half = kOne / 2;
        const uint8_t nr = clampByte((matrix_[0] * r + matrix_[1] * g + matrix_[2] * b + half) >> kFraction);
        const uint8_t ng = clampByte((matrix_[3] * r + matrix_[4] * g + matrix_[5] * b + half) >> kFraction);
        const uint8_t nb = clampByte((matrix_[6] * r + matrix_[7] * g + matrix_[8] * b + half) >> kFraction);
        r = nr, g = ng, b = nb;
    }
    Color out = makeColor(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    if (grey_) {
        const uint8_t y = lumaOf(out);
        out = makeColor(y, y, y);
    }
    if (invert_) out ^= 0xFFFFFF;
    return out;
}

void VideoProcessor::apply(Picture& picture) const {
    if (identity_) return;
    for (Color& c : picture.pixels) c = apply(c);
}

Color maskOutputColor(Color c, OutputColor output) {
    using enum OutputColor;
    const bool red = output == Red || output == Yellow || output == Fuchsia || output == White;
    const bool green = output == Green || output == Yellow || output == Aqua || output == White;
    const bool blue = output == Blue || output == Fuchsia || output == Aqua || output == White;
    return (red ? c & 0xFF : 0) | (green ? c & 0xFF00 : 0) | (blue ? c & 0xFF0000 : 0);
}

OutputColor allowedOutputColor(OutputColor chosen, uint16_t colorType) {
    if (planesFor(colorType) != 1) return chosen;
    return chosen == OutputColor::Red ? OutputColor::Red : OutputColor::White;
}

Status checkVideoRange(int64_t from, int64_t to, int64_t frames) {
    if (from >= 1 && from < to && to <= frames + 1) return {};
    return makeError(ErrorCode::InvalidInput, "Choose frames with 1 <= From < To <= " +
                                                  std::to_string(std::max<int64_t>(frames, 0) + 1) + ".");
}

ImportOutcome importVideoFrames(Document& doc, VideoFrameSource& source, const VideoImportSettings& settings,
                                ImportDelegate* delegate) {
    ImportOutcome out;
    if (!doc.exists()) return out;
    if (Status range = checkVideoRange(settings.from, settings.to, source.frameCount()); !range) {
        out.error = range.error();
        return out;
    }
    const auto wanted = static_cast<uint64_t>(settings.to - settings.from);
    const uint64_t fit = framesThatFit(doc, wanted);
    out.capped = fit < wanted;
    if (fit == 0) return out;
    if (Status seek = source.seekFrame(settings.from); !seek) {
        out.error = seek.error();
        return out;
    }
    GeneratorFrames frames(doc);
    const VideoProcessor processor(settings.processing);
    Picture picture;
    const int64_t end = settings.from + static_cast<int64_t>(fit);
    for (int64_t k = settings.from; k < end; ++k) {
        Result<bool> got = source.nextFrame();
        if (!got) {
            out.error = got.error();
            break;
        }
        if (!*got) {
            out.error =
                makeError(ErrorCode::BadFile, "The video ended before frame " + std::to_string(k) + ".");
            break;
        }
        source.currentFrame(settings.view, doc.width(), doc.height(), picture);
        processor.apply(picture);
        for (Color& c : picture.pixels) {
            if (settings.nonLinear)
                c = makeColor(nonLinearLevel(redOf(c)), nonLinearLevel(greenOf(c)),
                              nonLinearLevel(blueOf(c)));
            c = maskOutputColor(c, settings.output);
        }
        // The encoder applies the on/off threshold; a masked channel stays 0 through it.
        if (Status put = frames.appendPicture(picture, EncodeRule::OnOffThreshold); !put) {
            out.capped = true;
            break;
        }
        ++out.frames;
        if (delegate) delegate->frameWritten(k);
        if (delegate && !delegate->keepGoing()) {
            out.stopped = k + 1 < end;
            break;
        }
    }
    if (out.frames > 0) frames.finishAppending();
    return out;
}

}  // namespace glow
