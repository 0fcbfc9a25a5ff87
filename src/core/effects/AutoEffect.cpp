#include "core/effects/AutoEffect.h"

#include <algorithm>

#include "core/document/FrameOps.h"
#include "core/effects/FrameCodec.h"
#include "core/effects/LightEffects.h"

namespace glow {

namespace {

bool horizontal(BarDirection d) { return d == BarDirection::RightToLeft || d == BarDirection::LeftToRight; }

// Both the bar width d and the number of bars e are capped by half the sign's width, in every
// direction.
struct Bars {
    int d;
    int e;
};

Bars barsOf(const AutoEffectSettings& s, int width) {
    const int half = width / 2;
    return {std::clamp(s.step, 0, half), std::clamp(s.division, 0, half)};
}

int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

int64_t moveBarsFrames(const AutoEffectSettings& s, int width, int height) {
    const Bars b = barsOf(s, width);
    if (b.d < 1 || b.e < 1) return 0;
    return ceilDiv(horizontal(s.mode) ? width : height, static_cast<int64_t>(b.d) * b.e);
}

void fillColumn(CellGrid& work, int x, int height, Color c) { std::fill_n(work.column(x), height, c); }

// AutoMoveBars: the picture shifts d cells (the cells it leaves keep their values), then each
// of the e bars, p cells apart, paints its d cells at the entering edge; cells outside the sign
// are not painted.
void moveBarsFrame(const AutoEffectSettings& s, int index, CellGrid& work, int width, int height) {
    const Bars b = barsOf(s, width);
    if (index == 0)
        for (int x = 0; x < width; ++x) fillColumn(work, x, height, s.back);
    const int extent = horizontal(s.mode) ? width : height;
    const int p = extent / b.e + (extent % b.e != 0 ? 1 : 0);
    auto paintColumns = [&](int from, int to) {
        for (int x = std::max(from, 0); x <= std::min(to, width - 1); ++x)
            fillColumn(work, x, height, s.fore);
    };
    auto paintRows = [&](int from, int to) {
        for (int x = 0; x < width; ++x)
            for (int y = std::max(from, 0); y <= std::min(to, height - 1); ++y) work.at(x, y) = s.fore;
    };
    switch (s.mode) {
        case BarDirection::RightToLeft:
            for (int x = 0; x + b.d < width; ++x) std::copy_n(work.column(x + b.d), height, work.column(x));
            for (int h = 0; h < b.e; ++h) paintColumns(width - b.d - h * p, width - 1 - h * p);
            break;
        case BarDirection::LeftToRight:
            for (int x = width - 1; x >= b.d; --x) std::copy_n(work.column(x - b.d), height, work.column(x));
            for (int h = 0; h < b.e; ++h) paintColumns(h * p, h * p + b.d - 1);
            break;
        case BarDirection::DownToUp:
            if (b.d < height)
                for (int x = 0; x < width; ++x)
                    std::copy(work.column(x) + b.d, work.column(x) + height, work.column(x));
            for (int h = 0; h < b.e; ++h) paintRows(height - b.d - h * p, height - 1 - h * p);
            break;
        case BarDirection::UpToDown:
            if (b.d < height)
                for (int x = 0; x < width; ++x)
                    std::copy_backward(work.column(x), work.column(x) + height - b.d,
                                       work.column(x) + height);
            for (int h = 0; h < b.e; ++h) paintRows(h * p, h * p + b.d - 1);
            break;
    }
}

int64_t fadeFrames(const AutoEffectSettings& s, int, int) { return s.step < 1 ? 0 : ceilDiv(256, s.step); }

// AutoFade: frames 0 and 1 are the background; frame k >= 1 is the background plus
// (foreground - background) x (k - 1) x step div 256 in each channel (truncated towards zero),
// so the run stops short of the foreground.
void fadeFrame(const AutoEffectSettings& s, int index, CellGrid& work, int width, int height) {
    const int r = index <= 1 ? 0 : (index - 1) * s.step;
    auto channel = [r](uint8_t back, uint8_t fore) {
        return static_cast<uint8_t>(back + (static_cast<int>(fore) - back) * r / 256);
    };
    const Color c =
        makeColor(channel(redOf(s.back), redOf(s.fore)), channel(greenOf(s.back), greenOf(s.fore)),
                  channel(blueOf(s.back), blueOf(s.fore)));
    for (int x = 0; x < width; ++x) fillColumn(work, x, height, c);
}

// The channels a frame of this colour type keeps: what the work frame holds after it is
// reloaded from the store.
Color planeMask(int planes) { return planes == 1 ? 0xFFu : planes == 2 ? 0xFFFFu : 0xFFFFFFu; }

}  // namespace

const std::array<AutoEffect, 2>& autoEffects() {
    static const std::array<AutoEffect, 2> kTable = {{
        {"Move", moveBarsFrames, moveBarsFrame},
        {"Fade", fadeFrames, fadeFrame},
    }};
    return kTable;
}

AutoEffectRun::AutoEffectRun(Document& doc, const AutoEffectSettings& settings)
    : doc_(doc), settings_(settings) {
    if (!lightEffectsUsable(doc) || settings.function < 0 ||
        settings.function >= static_cast<int>(autoEffects().size()))
        return;
    effect_ = &autoEffects()[static_cast<size_t>(settings.function)];
    const Color mask = planeMask(doc.planes());
    settings_.fore &= mask;
    settings_.back &= mask;

    const int64_t wanted = effect_->frameCount(settings_, doc.width(), doc.height());
    const uint64_t fit = doc.roomForFrames();
    frames_ = std::min<int64_t>(wanted, static_cast<int64_t>(std::min<uint64_t>(fit, INT32_MAX)));
    if (frames_ < wanted) storeLimit_ = makeError(ErrorCode::NoRoom, kNoRoomMessage);
    if (frames_ <= 0) {
        frames_ = 0;
        return;
    }
    first_ = static_cast<uint32_t>(doc.currentFrame()) + 1;
    if (Status opened = openFrames(doc, first_, static_cast<uint64_t>(frames_)); !opened) {
        storeLimit_ = opened;
        frames_ = 0;
    }
}

bool AutoEffectRun::next() {
    if (done()) return false;
    const uint32_t k = first_ + static_cast<uint32_t>(made_);
    effect_->frame(settings_, static_cast<int>(made_), doc_.workFrame(), doc_.width(), doc_.height());
    packCells(doc_.workFrame(), doc_.frameStore(), doc_.geometry(), k);
    uint8_t* frame = doc_.frame(k);
    frame[0] = 0;
    frame[1] = 0;
    doc_.setCurrentFrame(static_cast<int32_t>(k));
    ++made_;
    if (done()) doc_.loadWorkFrame();
    return true;
}

}  // namespace glow
