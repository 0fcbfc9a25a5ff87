#pragma once
// The sign player of the 32-row family (signs of 32, 48, 64, 80 and 96 rows): the interpreter
// of the 32 editor's program packet, its band planes, the message's paging over the effects
// and the operations the effect routines build on.
//
// Every plane holds a byte per band of 8 rows and column, columns from the sign's left edge.
// Each effect works inside its slot's work area; the screen planes keep their picture from
// one play to the next.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/common/Random.h"
#include "core/signs/EffectList.h"
#include "core/signs/ProgramPacket.h"
#include "core/signs/SignDisplay.h"
#include "core/signs/SignEffects.h"
#include "core/signs/SignLayout32.h"
#include "core/signs/SignPlanes.h"
#include "core/signs/SignPlayer.h"
#include "core/signs/SignRender.h"

namespace glow {

class SignPlayer32 : public SignPlayerBase {
  public:
    explicit SignPlayer32(Random& random, SignClock& clock, const SignFonts32& fonts = builtInSignFonts32());

    // ---- handed over by the editor
    // The sign's size: BandCount and every plane follow it (the window's show). The height is
    // taken in whole bands, the width as it is.
    void setSign(int width, int height);
    int Sign32Width = 0;
    int Sign32Height = 0;
    int BandCount = 0;
    uint16_t Sign32ColorType = 5;
    // PlayBuffer holds at most 100001 bytes.

    // RunSignProgram: plays every message of PlayBuffer with its effects until the program
    // ends or StopPlay is seen, then sets PlayDone.
    void RunSignProgram(SignStepSink& sink);
    // PlaySignPreview: the one-message preview program: the message drawn on the preview strip.
    void PlaySignPreview(SignStepSink& sink);

    // ---- the planes
    BandPlanes ScreenPlanes;   // what the effects build
    BandPlanes SourcePlanes;   // the laid-out page the effect moves towards
    BandPlanes DisplayPlanes;  // what the display draws
    std::array<BandPlane, 6> TempPlanes;

    // ---- the effect being played, from its slot
    uint8_t EffectCode = 0;
    uint8_t EffectVariant = 0;
    uint8_t CurrentEffectFlags = 0;
    uint8_t CurrentPictureNumber = 0;
    // The slot's work area, clamped to the sign: whole bands, at least one band and one column.
    WorkArea area;
    int areaWidth() const { return area.right - area.left; }
    int areaHeight() const { return area.bottom - area.top; }

    // ---- the message being played
    int32_t ReadPosition = 40;
    ProgramView32::Message currentMessage;  // offset, length, slots of the message being played
    std::vector<uint8_t> MessageCopy;       // display order, through its 0xFF
    std::vector<uint8_t> TypingOrderCopy;   // the same in typing order
    size_t EffectBlockPosition = 0;
    LineLayout32 layout;     // LinePosition, LineTop, MessageDone, LineTooWide, CurrentAttribute
    SignLine32 LineColumns;  // the line laid out last (TextWidth)
    PreviewLine32 preview;   // the preview strip's part of the whole message
    SignDrawState drawState = SignDrawState::family32();
    bool MorePages = false;

    // The effect dispatch: the family's table of routines (a test may hand in its own).
    std::span<const SignEffectRow32> effectTable = signEffectTable32();

    // ---- operations of the effect routines
    // DisplayPlanes := ScreenPlanes over the whole sign, drawn, and recorded while recording.
    void ShowStep();
    // Waits n + 1 ms; returns at once while recording.
    void StepDelay(int n);
    // Draws DisplayPlanes, then lets pending window messages run.
    void DrawSignDisplay();

    // ScreenPlanes A and B and DisplayPlanes A and B zeroed over the work area.
    void ClearWorkArea();
    // SourcePlanes zeroed over the work area.
    void ClearSourceArea();
    // 12: ScreenPlanes A, B := SourcePlanes A, B; 21: the reverse; over the work area.
    void CopyPlanes(int code);
    // One column of the three screen planes moved one row down (up) across the area's bands;
    // the vacated top (bottom) row of the area takes row `sourceRow` of the source planes.
    void ShiftColumnsDown(int sourceRow, int column);
    void ShiftColumnsUp(int sourceRow, int column);
    // Column c copied to c + 1 (Right) or c + 1 to c (Left) in every band of the area.
    void ShiftAreaRight(int column);
    void ShiftAreaLeft(int column);
    // A 32-bit line column into a screen plane at `column`, placed by the glyph size
    // (0, 1: rows 8..23 into two bands; 2, 3: all four bytes), centred in the area's bands;
    // bands outside the area are skipped.
    void PutColumn(int size, int column, uint32_t bits, BandPlane& plane);
    void PutColumnPair(int size, int column, uint32_t a, uint32_t b);
    // The display and screen planes of the whole sign zeroed.
    void ClearPlayerPlanes();

    // Effect 91: the message drawn on the editor's preview strip.
    void PreviewPage();

    SignDisplay shown() const;
    const SignFonts32& fonts() const { return fonts_; }

  private:
    void playTextMessage(const ProgramView32::Message& message);
    void layOutPage();
    void loadSlot(const EffectSlot& slot, bool secondRound);
    void blankAfterStop();

    SignFonts32 fonts_;
};

// The preview strip of the 32 editor: 766 x 33 pixels, one pixel per LED.
inline constexpr int kPreviewStripWidth32 = 766;
inline constexpr int kPreviewStripHeight32 = 33;

// A work area as the player uses it: rows in whole bands inside the sign, at least one band;
// columns inside the sign, at least one.
WorkArea clampWorkArea(const WorkArea& area, int signWidth, int signHeight);

// RestoreTypingOrder: a message of the 32 family (display order, through its 0xFF) back in
// typing order: every English run reversed again, segment by segment. Numbers in Persian
// digits keep their display order.
std::vector<uint8_t> RestoreTypingOrder(std::span<const uint8_t> message);

}  // namespace glow
