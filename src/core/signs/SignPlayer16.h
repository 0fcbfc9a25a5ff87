#pragma once
// The 16-row sign player: the interpreter of the 16 editor's program packet, its working
// planes and the operations the effect routines build on.
//
// Planes hold one 16-bit word per column, bit 0 the top row; work column 0 is the rightmost
// LED of the sign. The player lives as long as its window: the working planes keep their
// picture from one play (or preview refresh) to the next, as the effects without Clear Screen
// start from it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/common/Random.h"
#include "core/signs/SignDisplay.h"
#include "core/signs/SignEffects.h"
#include "core/signs/SignPlanes.h"
#include "core/signs/SignPlayer.h"
#include "core/signs/SignRender.h"

namespace glow {

// Columns of the work, saved and shown planes: the widest 16-row sign and then some.
inline constexpr int kSignColumns16 = 514;

struct SignPlanes16 {
    std::array<uint16_t, kSignColumns16> a{};
    std::array<uint16_t, kSignColumns16> b{};
    void clear() {
        a.fill(0);
        b.fill(0);
    }
};

class SignPlayer16 : public SignPlayerBase {
  public:
    explicit SignPlayer16(Random& random, SignClock& clock, const SignFonts16& fonts = builtInSignFonts16());

    // ---- handed over by the editor (PlayBuffer holds at most 0x20001 bytes)
    int32_t DisplayWidth = 0;  // Sign16Width; the planes hold at most kSignColumns16 columns
    uint16_t Sign16ColorType = 5;

    // RunSignProgram: plays PlayBuffer from its start until the program ends or StopPlay is
    // seen, then sets PlayDone. Pictures, waits and stop requests go through `sink`.
    void RunSignProgram(SignStepSink& sink);

    // ---- the interpreter's state, read and changed by the effect routines
    int32_t ReadPosition = 20;
    uint8_t EffectCode = 0;
    uint8_t EffectParam = 0;
    uint8_t EffectVariant = 0;
    SignPage16 Page;  // PagePlanes, PageWidth, GlyphWidths, PreviewOffset
    SignDrawState drawState = SignDrawState::family16();
    SignPlanes16 WorkPlanes, TargetPlanes, SparePlanes, PreviousPlanes, ShownPlanes;

    // The effect dispatch: the family's table of routines (a test may hand in its own).
    std::span<const SignEffectRow16> effectTable = signEffectTable16();

    // ---- operations of the effect routines
    // The step: WorkPlanes shown (plane B dark on a one-colour sign), drawn, and recorded
    // while recording.
    void ShowStep();
    // Waits 2n + 1 ms; returns at once while recording.
    void StepDelay(int n);
    // Lets pending window messages run, then draws ShownPlanes unless a stop was asked for;
    // whether it drew.
    bool DrawSignDisplay();

    // Start of most effects: TargetPlanes := WorkPlanes (the centred page); WorkPlanes and
    // ShownPlanes cleared; without Clear Screen (EffectParam bit 0) WorkPlanes := PreviousPlanes.
    void BeginEffect();
    // 12, 13, 15: WorkPlanes := TargetPlanes, SparePlanes, PreviousPlanes;
    // 21, 31, 51: TargetPlanes, SparePlanes, PreviousPlanes := WorkPlanes; over DisplayWidth.
    void CopyPlanes(int code);
    // WorkPlanes := the page, page column 1 at work column 0.
    void PageToWork();
    // A page narrower than the display moves to its middle; the margins join GlyphWidths.
    void CentrePage();
    void ClearShownAndWork();
    void ClearPagePlanes();
    // Single columns of both planes; columns outside the planes are left alone. The effects
    // call these for every column of every step, so they are inline.
    void SetWorkColumn(int column, uint16_t a, uint16_t b) {
        if (!inPlanes(column)) return;
        WorkPlanes.a[static_cast<size_t>(column)] = a;
        WorkPlanes.b[static_cast<size_t>(column)] = b;
    }
    void CopyWorkColumn(int from, int to) {
        if (!inPlanes(from) || !inPlanes(to)) return;
        WorkPlanes.a[static_cast<size_t>(to)] = WorkPlanes.a[static_cast<size_t>(from)];
        WorkPlanes.b[static_cast<size_t>(to)] = WorkPlanes.b[static_cast<size_t>(from)];
    }
    // Work columns from .. from + count - 1 onto to .. to + count - 1 as one block (the two
    // may overlap); a column outside the planes is neither read nor written.
    void MoveWorkColumns(int from, int to, int count) {
        if (count <= 0) return;
        if (inPlanes(from) && inPlanes(to) && inPlanes(from + count - 1) && inPlanes(to + count - 1)) {
            const auto n = static_cast<size_t>(count) * sizeof(uint16_t);
            std::memmove(&WorkPlanes.a[static_cast<size_t>(to)], &WorkPlanes.a[static_cast<size_t>(from)], n);
            std::memmove(&WorkPlanes.b[static_cast<size_t>(to)], &WorkPlanes.b[static_cast<size_t>(from)], n);
        } else if (to > from) {
            for (int k = count - 1; k >= 0; --k) CopyWorkColumn(from + k, to + k);
        } else {
            for (int k = 0; k < count; ++k) CopyWorkColumn(from + k, to + k);
        }
    }
    void TakeTargetColumn(int column) {
        if (!inPlanes(column)) return;
        WorkPlanes.a[static_cast<size_t>(column)] = TargetPlanes.a[static_cast<size_t>(column)];
        WorkPlanes.b[static_cast<size_t>(column)] = TargetPlanes.b[static_cast<size_t>(column)];
    }
    // Keeps the rows of `keep` and takes the others from TargetPlanes.
    void BlendTargetColumn(int column, uint16_t keep) {
        if (!inPlanes(column)) return;
        const auto c = static_cast<size_t>(column);
        WorkPlanes.a[c] = static_cast<uint16_t>((WorkPlanes.a[c] & keep) | (TargetPlanes.a[c] & ~keep));
        WorkPlanes.b[c] = static_cast<uint16_t>((WorkPlanes.b[c] & keep) | (TargetPlanes.b[c] & ~keep));
    }
    // Takes the rows of `mask` from work column `from`, keeps the others.
    void BlendWorkColumn(int column, int from, uint16_t mask) {
        if (!inPlanes(column) || !inPlanes(from)) return;
        const auto c = static_cast<size_t>(column);
        const auto f = static_cast<size_t>(from);
        WorkPlanes.a[c] = static_cast<uint16_t>((WorkPlanes.a[c] & ~mask) | (WorkPlanes.a[f] & mask));
        WorkPlanes.b[c] = static_cast<uint16_t>((WorkPlanes.b[c] & ~mask) | (WorkPlanes.b[f] & mask));
    }

    // Effect 91: the page drawn on the editor's preview strip.
    void PreviewPage();

    // What the display shows now.
    SignDisplay shown() const {
        return SignDisplay::words16(ShownPlanes.a.data(), ShownPlanes.b.data(), width());
    }
    // DisplayWidth as the planes hold it.
    int width() const { return std::clamp(DisplayWidth, 0, kSignColumns16); }
    const SignFonts16& fonts() const { return fonts_; }

  private:
    static bool inPlanes(int column) { return static_cast<unsigned>(column) < unsigned{kSignColumns16}; }
    void playPage();
    void blankAfterStop();

    SignFonts16 fonts_;
};

// The preview strip of the 16 editor: 581 x 32 pixels, 291 LED columns of 2 x 2 pixels.
inline constexpr int kPreviewStripWidth16 = 581;
inline constexpr int kPreviewStripHeight16 = 32;

}  // namespace glow
