/*
 * Drives one picture-to-picture transition. ExecuteTransition prepares the old image, the new
 * image and the picture rectangle. Progress then moves from 0 to 100 (or back, in reverse) by
 * timer ticks, by a loop on the window thread, or by the owner calling SetProgress. Each change
 * recomposes screen_ from the old image in UpdateFrame and asks the host to paint, and the end
 * runs FinishTransition, which drops both pictures and fires the closing events. The pictures,
 * rectangles and random state are touched under the recursive showLock_, and each transition bumps
 * generation_ so that messages posted by an earlier one are ignored.
 */
#include "core/transitions/TransitionPlayer.h"

#include <algorithm>
#include <thread>

#include "core/common/MulDiv.h"
#include "core/transitions/Blit.h"

namespace glow {

// Fitting applies only when the picture does not fit or Stretch is set, so a smaller picture
// without Stretch keeps its own size. Take a 200 × 100 client with no frame and a 400 × 100
// source. 100 × 400 exceeds 200 × 100, so the width decides: h = mulDiv(100, 200, 400) = 50 and w
// = 200. Centring then gives {0, 25, 200, 75}.
IntRect calculatePictureRect(int clientW, int clientH, int frameWidth, int sourceW, int sourceH,
                             bool proportional, bool stretch, bool center) {
    const int aw = clientW - 2 * frameWidth, ah = clientH - 2 * frameWidth;
    int w = sourceW, h = sourceH;
    // The positive-size check keeps mulDiv from dividing by a zero width or height. A zero-sized
    // source falls through to Stretch or keeps its size. The products are taken in 64 bits so that
    // large sizes cannot overflow int.
    if (proportional && w > 0 && h > 0 && (stretch || aw < w || ah < h)) {
        // The side that runs out of room first decides the scale.
        if (static_cast<int64_t>(ah) * w > static_cast<int64_t>(aw) * h) {
            h = mulDiv(h, aw, w);
            w = aw;
        } else {
            w = mulDiv(w, ah, h);
            h = ah;
        }
    } else if (stretch) {
        w = aw;
        h = ah;
    }
    // Without centring, the picture sits at the frame's inner top-left corner. A picture larger
    // than the area gives a negative (aw − w) / 2, so centring cuts it equally on both sides.
    const int dx = center ? frameWidth + (aw - w) / 2 : frameWidth;
    const int dy = center ? frameWidth + (ah - h) / 2 : frameWidth;
    return {dx, dy, dx + w, dy + h};
}

// Returns no tiles for a non-positive tile size, or when clip and rect do not overlap.
std::vector<IntRect> tileRects(IntRect rect, IntRect clip, int tileW, int tileH) {
    std::vector<IntRect> tiles;
    if (tileW <= 0 || tileH <= 0) return tiles;
    const IntRect c{std::max(rect.left, clip.left), std::max(rect.top, clip.top),
                    std::min(rect.right, clip.right), std::min(rect.bottom, clip.bottom)};
    if (c.isEmpty()) return tiles;
    // Steps back from the clipped left edge to the last tile boundary counted from rect.left. For
    // example, rect.left 10, c.left 35 and tileW 10 give 35 − 25 % 10 = 30. The remainder is never
    // negative because c.left ≥ rect.left. Tiles are always full size, so the last one in a row or
    // column may reach past c.
    const int x0 = c.left - (c.left - rect.left) % tileW;
    const int y0 = c.top - (c.top - rect.top) % tileH;
    for (int y = y0; y < c.bottom; y += tileH)
        for (int x = x0; x < c.right; x += tileW) tiles.push_back({x, y, x + tileW, y + tileH});
    return tiles;
}

// ids_ is seeded once here, and each transition takes its next number as the new image's id.
TransitionPlayer::TransitionPlayer(TransitionHost& host, StepTimer& timer, uint32_t seed)
    : host_(host), timer_(timer), ids_(seed) {}

TransitionPlayer::~TransitionPlayer() {
    // The host may already be half gone: only make sure no tick outlives the pictures.
    timerRunning_ = false;
    timer_.stop();
}

// Out-of-range values and repeats are dropped. In manual mode nothing else would recompose, so a
// running transition is redrawn at once with the new style.
void TransitionPlayer::setStyle(int value) {
    if (value < 0 || value > kStyleCount || value == style_) return;
    style_ = value;
    if (busy_ && manual_ && !stopping_) {
        UpdateFrame();
        host_.invalidatePicture();
    }
}

void TransitionPlayer::setStyleName(std::string_view name) {
    // styleByName gives 0 for "Custom", the table number for a known name, and −1 otherwise; −1 is
    // dropped here.
    const int style = styleByName(name);
    if (style >= 0) setStyle(style);
}

void TransitionPlayer::setStep(int value) {
    // The value is first cut to 16 bits, so 70000 becomes 4464 and then 99, and −1 becomes 65535
    // and then 99. 100 itself is kept.
    const int v = static_cast<uint16_t>(value);
    step_ = v == 0 ? 1 : v > 100 ? 99 : v;
}

// Switching mode always stops the timer. When idle, progress goes back to its start (100 when
// reversed). When busy and now automatic, the animation resumes from the current progress. When
// busy and now manual, progress stays where it stopped for the owner to move.
void TransitionPlayer::setManual(bool value) {
    if (value == manual_) return;
    manual_ = value;
    StopTimer();
    if (!busy_)
        progress_ = reverse_ ? 100 : 0;
    else if (!manual_)
        AnimateTransition();
}

// screen_ is read under the lock because a timer tick may be replacing it; the repaint is asked
// for only after the lock is released.
void TransitionPlayer::repaintWhenShown() {
    bool shown;
    {
        std::lock_guard lock(showLock_);
        shown = !screen_.empty();
    }
    if (shown) host_.repaintControl();
}

// Stretch, Proportional and Center share this setter through a pointer to the member.
void TransitionPlayer::setLayout(bool TransitionPlayer::*field, bool value) {
    if (value == this->*field) return;
    this->*field = value;
    CalculateRects();
    repaintWhenShown();
}

// Returns true on any change, but the rectangles are recomputed only while a picture is shown.
bool TransitionPlayer::setFrameWidth(int value) {
    if (value == frameWidth_) return false;
    frameWidth_ = value;
    bool shown;
    {
        std::lock_guard lock(showLock_);
        shown = !screen_.empty();
    }
    if (shown) {
        CalculateRects();
        host_.repaintControl();
    }
    return true;
}

void TransitionPlayer::SetProgress(int value) {
    // The value is cut to 8 bits and capped at 100, so 300 becomes 44, and −1 becomes 255 and then
    // 100.
    int v = static_cast<uint8_t>(value);
    if (v > 100) v = 100;
    if (!busy_ || v == progress_) return;
    progress_ = v;
    UpdateFrame();
    if (host_.handleAllocated()) {
        {
            std::lock_guard lock(showLock_);
            // Painting under the lock keeps a tick from replacing screen_ mid-paint.
            host_.paintStep();
        }
        // In threaded automatic mode this runs on the timer thread, so DoProgress is posted to the
        // window thread with the generation rather than called here.
        if (threaded_ && !manual_) {
            host_.postProgress(static_cast<uint8_t>(v), generation_);
            return;
        }
    }
    host_.DoProgress();
}

void TransitionPlayer::ExecuteTransition(Bitmap32 newImage) {
    if (newImage.empty() || busy_) return;
    // busy_ and the new generation are set before preparing. A re-entrant call from DoStart is
    // therefore rejected, and messages posted by the previous transition no longer match.
    busy_ = true;
    ++generation_;
    // If preparing throws, both pictures are dropped and busy_ cleared so that a later call can
    // start again; the exception then goes on.
    try {
        PrepareTransition(std::move(newImage));
    } catch (...) {
        {
            std::lock_guard lock(showLock_);
            newImage_.clear();
            oldImage_.clear();
        }
        busy_ = false;
        throw;
    }
    // In manual mode the transition waits at its start for SetProgress.
    if (!manual_ && !stopping_) AnimateTransition();
}

void TransitionPlayer::PrepareTransition(Bitmap32 newImage) {
    {
        std::lock_guard lock(showLock_);
        const int W = newImage.width(), H = newImage.height();
        random_ = TransitionRandom::forNewImage(ids_.next(0xFFFFFFFFu));
        // The old image is the current screen only when OverDraw is set and the screen already has
        // the new picture's size. Otherwise it is a blank picture of that size, filled from the
        // background.
        if (!overDraw_ || screen_.empty() || screen_.width() != W || screen_.height() != H) {
            oldImageFromBackground_ = true;
            oldImage_ = Bitmap32(W, H);  // drawn from the background by CalculateRects
        } else {
            oldImageFromBackground_ = false;
            oldImage_ = screen_;
        }
        newImage_ = std::move(newImage);
        screen_.resize(W, H);
        // sourceRect_ and the old-image flag must be set before CalculateRects. The picture
        // rectangle is sized from sourceRect_, and the background is drawn into oldImage_ only
        // when the flag is set and the picture exists.
        sourceRect_ = {0, 0, W, H};
        CalculateRects();
        // Copied after CalculateRects so the screen starts with the rendered background rather
        // than the blank picture.
        screen_ = oldImage_;
        progress_ = reverse_ ? 100 : 0;
    }
    host_.repaintControl();
    host_.DoStart(newImage_, oldImage_);
}

void TransitionPlayer::UpdateFrame() {
    std::lock_guard lock(showLock_);
    if (newImage_.empty() || oldImage_.empty()) return;
    // Each frame starts again from the old image, so a style draws only the new image's share at
    // this progress and nothing from the previous frame carries over.
    screen_ = oldImage_;
    host_.DoBeforeNewFrame(newImage_, screen_);
    // Progress and style are read once, so a change from another thread cannot mix two values
    // within one frame. Progress 0 leaves the old image and 100 shows the new one. Style 0 hands
    // the drawing to DoCustomDraw.
    const int p = progress_;
    const int style = style_;
    if (p == 100)
        screen_ = newImage_;
    else if (p == 0) {
    } else if (style == 0)
        host_.DoCustomDraw(newImage_, screen_);
    else
        drawTransitionStep(style, screen_, newImage_, p, random_, work_);
    host_.DoAfterNewFrame(newImage_, screen_);
}

bool TransitionPlayer::StepProgress() {
    int step = step_;
    // With ExactTiming the step scales with the time since the last step: Step 4, Delay 40 and 80
    // ms elapsed give 8. Unsigned subtraction copes with the tick count wrapping.
    const uint32_t now = host_.tickCount();
    // With a delay of 0 the multiply-divide gives −1: a forward transition at 0 wraps to 255
    // and so jumps to its end (the custom effect shows a picture at once that way).
    if (exactTiming_) step = mulDiv(step_, static_cast<int32_t>(now - lastTick_), delay_);
    lastTick_ = now;
    const int p = progress_;
    if (!reverse_) {
        // A forward step is capped so progress lands exactly on 100; for example, 98 with step 4
        // goes to 100.
        if (p < 100 - step)
            SetProgress(static_cast<uint8_t>(p + step));
        else
            SetProgress(100);
    } else {
        // A reverse step of −1 would climb back up and never end; it jumps to the end instead.
        if (step < 0)
            SetProgress(0);
        else if (step < p)
            SetProgress(p - step);
        else
            SetProgress(0);
    }
    // True while the end in the current direction has not been reached.
    return reverse_ ? progress_ != 0 : progress_ != 100;
}

void TransitionPlayer::AnimateTransition() {
    // Resetting lastTick_ makes the first exact-timed step measure from now rather than from an
    // earlier transition.
    lastTick_ = host_.tickCount();
    if (threaded_) {
        StartTimer();
        return;
    }
    // A handler run while events are processed may stop this transition or start another.
    const uint64_t gen = generation_;
    const auto current = [&] { return busy_ && generation_ == gen; };
    for (;;) {
        const bool more = StepProgress();
        if (!more || manual_ || !current()) break;
        // Processes events until one Delay after the last step, which StepProgress recorded in
        // lastTick_.
        host_.pumpMessagesUntil(lastTick_ + static_cast<uint32_t>(delay_));
        if (manual_ || !current()) break;
    }
    if (!current()) return;  // stopped meanwhile: already finished
    // If the player switched to manual inside the loop, the transition stays busy at its current
    // progress.
    if (!manual_) FinishTransition();
}

void TransitionPlayer::StartTimer() {
    // Delay is capped to the device maximum, and the resolution, a tenth of it, is raised to the
    // device minimum, as is a Delay below that minimum. With a minimum of 10, Delay 40 gives
    // resolution 10, and Delay 5 gives delay 10 and resolution 10. The clamped delay is written
    // back to Delay.
    if (timerRunning_ || !host_.handleAllocated() || host_.loading()) return;
    const StepTimer::Caps caps = timer_.caps();
    int delay = delay_;
    if (delay > caps.maxPeriod) delay = caps.maxPeriod;
    int resolution = delay / 10;
    if (resolution < caps.minPeriod) {
        resolution = caps.minPeriod;
        if (delay < caps.minPeriod) delay = caps.minPeriod;
    }
    delay_ = delay;
    timerResolution_ = resolution;
    if (delay > 0) timerRunning_ = timer_.start(delay, resolution, [this] { tick(); });
}

void TransitionPlayer::StopTimer() {
    // Clearing the flag first makes any tick that still starts return at once.
    timerRunning_ = false;
    timer_.stop();
    std::this_thread::yield();
    // A tick that got past the timer's stop is drawing under the lock: let it finish.
    std::lock_guard lock(showLock_);
}

// Runs on the timer thread. The checks, the step and the reading of the generation share one lock.
// A tick after StopTimer therefore does nothing, and the finish message names the transition that
// actually ended.
void TransitionPlayer::tick() {
    uint64_t gen;
    bool more;
    {
        std::lock_guard lock(showLock_);
        if (!busy_ || !timerRunning_) return;
        gen = generation_;
        more = StepProgress();
    }
    // The end is posted, not finished here, because FinishTransition fires events that belong on
    // the window thread.
    if (!more) {
        StopTimer();
        host_.postFinished(gen);
    }
}

void TransitionPlayer::FinishTransition() {
    // busy_ is cleared before any event fires, so the handlers see an idle player and may start
    // another transition. No events fire while the host is being destroyed.
    busy_ = false;
    {
        std::lock_guard lock(showLock_);
        newImage_.clear();
        oldImage_.clear();
    }
    if (host_.destroying()) return;
    // DoComplete fires only when the transition ran to its end, not when StopTransition ended it;
    // DoStop fires in both cases.
    if (!stopping_) host_.DoComplete();
    host_.DoStop();
}

void TransitionPlayer::StopTransition() {
    if (!busy_ || stopping_) return;
    // stopping_ blocks a nested stop from the events and makes FinishTransition skip DoComplete.
    // It is reset on the normal path and on the exception path alike.
    stopping_ = true;
    try {
        StopTimer();
        FinishTransition();
    } catch (...) {
        stopping_ = false;
        throw;
    }
    stopping_ = false;
}

void TransitionPlayer::ClearDisplay() {
    // Does nothing while busy or when nothing is shown.
    if (busy_) return;
    {
        std::lock_guard lock(showLock_);
        if (screen_.empty()) return;
        screen_.clear();
        pictureRect_ = {};
        sourceRect_ = {};
    }
    host_.repaintControl();
}

void TransitionPlayer::CalculateRects() {
    // The recursive mutex lets RenderOldBackground take the lock again inside.
    std::lock_guard lock(showLock_);
    pictureRect_ =
        calculatePictureRect(host_.clientWidth(), host_.clientHeight(), frameWidth_, sourceRect_.width(),
                             sourceRect_.height(), proportional_, stretch_, center_);
    if (oldImageFromBackground_ && !oldImage_.empty()) RenderOldBackground();
}

void TransitionPlayer::RenderOldBackground() {
    std::lock_guard lock(showLock_);
    if (!oldImageFromBackground_ || oldImage_.empty()) return;
    // The background is rendered at the picture rectangle's size and stretched over the old
    // image's full source size. In manual mode the frame is then recomposed, since no step will do
    // it.
    const Bitmap32 background = host_.renderBackground(pictureRect_);
    if (!background.empty())
        stretchRect(oldImage_, {0, 0, sourceRect_.width(), sourceRect_.height()}, background,
                    {0, 0, background.width(), background.height()});
    if (busy_ && manual_ && !stopping_) UpdateFrame();
}

void TransitionPlayer::progressPosted(uint64_t generation) {
    // Messages from an older generation, or arriving after the transition ended, are dropped.
    if (generation == generation_ && busy_) host_.DoProgress();
}

void TransitionPlayer::finishedPosted(uint64_t generation) {
    if (generation == generation_ && busy_) FinishTransition();
}

}  // namespace glow
