/*
 * Animates equalizer bars into a run of frames. runEqualizer gives each line across the sign a
 * Bar, draws the bars into the work grid through drawBars and hands each drawn grid to the sink.
 * Between frames, every S-th bar grows, falls back and then restarts with a new target and speed.
 * previewEqualizer empties the preview movie before the run. applyEqualizer appends to the
 * document's frames and finishes them only if at least one frame was made.
 */
#include "core/effects/Equalizer.h"

#include <algorithm>

#include "core/effects/FrameRoutines.h"

namespace glow {

namespace {

struct Bar {
    uint32_t target = 0;
    uint32_t length = 0;
    uint32_t speed = 1;
    bool rising = false;
};

void drawBars(const std::vector<Bar>& bars, const EqualizerParams& p, int direction, int W, int H, int M,
              int E, int f, CellGrid& work) {
    for (int x = 0; x < W; ++x) std::fill_n(work.column(x), H, 0u);
    const int S = std::max(p.step, 1);
    const auto N = static_cast<int64_t>(p.palette.size());
    const int64_t CS = p.colorStep;
    // Wraps any index, negative ones too, into the palette: i = -3 with N = 5 gives ((-3 % 5) + 5)
    // % 5 = 2.
    auto colorAt = [&](int64_t i) { return p.palette[static_cast<size_t>(((i % N) + N) % N)]; };
    for (int l = 0; l < M; l += S) {
        const Bar& b = bars[static_cast<size_t>(l)];
        const int64_t len = std::min<int64_t>(b.length, E - 1);
        for (int64_t k = 0; k <= len; ++k) {
            Color c;
            switch (p.colorEffect) {
                case 0:
                    // Effect 0 counts the palette back from the bar's length. With length 4, cell
                    // k = 4 takes index 0 and the base cell k = 0 takes index 4 * CS.
                    c = colorAt((static_cast<int64_t>(b.length) - k) * CS);
                    break;
                case 1:
                    c = colorAt(l * CS);
                    break;
                // Effects 2 and 3 add the frame number f, so the colours travel from frame to
                // frame.
                default:
                    c = colorAt((static_cast<int64_t>(f) + l) * CS);
                    break;
            }
            for (int r = 0; r < S && l + r < M; ++r) {
                // Effect 3 mirrors the line order, so its travelling colours run the other way
                // across the sign.
                const int line = p.colorEffect == 3 ? M - 1 - l - r : l + r;
                const int along = static_cast<int>(k);
                int x, y;
                // Direction 0 grows from the right edge, 1 from the left, 2 from the bottom and 3
                // from the top.
                switch (direction) {
                    case 0:
                        x = W - 1 - along;
                        y = line;
                        break;
                    case 1:
                        x = along;
                        y = line;
                        break;
                    case 2:
                        x = line;
                        y = H - 1 - along;
                        break;
                    default:
                        x = line;
                        y = along;
                        break;
                }
                work.at(x, y) = c;
            }
        }
    }
}

}  // namespace

AutoLightingOutcome runEqualizer(int direction, const EqualizerParams& p, Random& random, CellGrid& work,
                                 const AutoFrameSink& sink) {
    AutoLightingOutcome out;
    // A direction outside 0..3 returns the default outcome without drawing or calling the sink.
    if (direction < 0 || direction > 3) return out;
    if (p.palette.empty()) {
        out.status = makeError(ErrorCode::InvalidInput,
                               "The palette has no colours: add colours to it before generating frames.");
        return out;
    }
    const int W = std::clamp(p.width, 0, CellGrid::kSide), H = std::clamp(p.height, 0, CellGrid::kSide);
    if (W <= 0 || H <= 0 || p.frames <= 0) return out;
    const bool horizontal = direction <= 1;
    // E is the room along a bar and M the number of lines across the sign.
    const int E = horizontal ? W : H;
    const int M = horizontal ? H : W;
    const int S = std::max(p.step, 1);
    const auto moveStep = static_cast<uint32_t>(std::max(p.moveStep, 0));

    std::vector<Bar> bars(static_cast<size_t>(M));
    // Four draws per bar, in this order. Changing the order changes every movie made from a given
    // generator state.
    for (Bar& b : bars) {
        b.target = random.next(static_cast<uint32_t>(E));
        b.length = random.next(b.target);
        b.rising = random.next(2) != 0;
        b.speed = random.next(moveStep) + 1;
    }
    auto emit = [&](int f) {
        drawBars(bars, p, direction, W, H, M, E, f, work);
        return sink();
    };
    // The unmoved bars make the first frame, so frames = F gives F + 1 frames when the sink
    // accepts them all.
    if (Status s = emit(0); !s) {
        out.status = s;
        return out;
    }
    ++out.framesMade;
    // Bars move before each emit, so the first moved frame is also drawn with f = 0.
    for (int f = 0; f < p.frames; ++f) {
        for (int l = 0; l < M; l += S) {
            Bar& b = bars[static_cast<size_t>(l)];
            // Rising stops once a step would reach the target, leaving the length unchanged that
            // frame. Falling restarts once a step would reach 0 or less. With length 5, speed 2
            // and target 8, the length goes 7, stays 7 as it turns, then 5, 3, 1, then restarts at
            // 0. The wide casts keep the sum and difference from wrapping in 32 bits.
            if (b.rising) {
                if (static_cast<uint64_t>(b.length) + b.speed < b.target)
                    b.length += b.speed;
                else
                    b.rising = false;
            } else if (static_cast<int64_t>(b.length) - b.speed > 0) {
                b.length -= b.speed;
            } else {
                b.rising = true;
                b.target = random.next(static_cast<uint32_t>(E));
                b.length = 0;
                b.speed = random.next(moveStep) + 1;
            }
        }
        // A refused frame ends the run, and framesMade still counts the frames the sink took
        // before it.
        if (Status s = emit(f); !s) {
            out.status = s;
            return out;
        }
        ++out.framesMade;
    }
    return out;
}

AutoLightingOutcome previewEqualizer(Document& doc, GeneratorFrames& frames, int direction,
                                     const EqualizerParams& params, Random& random,
                                     const AutoRunProgress& progress) {
    // The preview movie starts empty, so it never continues frames from an earlier preview.
    resetPreviewStore(doc);
    int made = 0;
    return runEqualizer(direction, params, random, doc.workFrame(),
                        appendingSink(frames, params.width, params.height, true, made, progress));
}

AutoLightingOutcome applyEqualizer(Document& doc, GeneratorFrames& frames, int direction,
                                   const EqualizerParams& params, Random& random,
                                   const AutoRunProgress& progress) {
    int made = 0;
    AutoLightingOutcome out =
        runEqualizer(direction, params, random, doc.workFrame(),
                     appendingSink(frames, params.width, params.height, false, made, progress));
    // If not even the first frame was accepted, the current frame and the modified flag stay as
    // they were.
    if (out.framesMade > 0) {
        frames.finishAppending();
        doc.modified = true;
    }
    return out;
}

}  // namespace glow
