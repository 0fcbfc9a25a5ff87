/*
 * Plays picture scrolling on the 16 sign and text marquees on the 32 sign. BmpScrollEffect reads a
 * picture slot from the play buffer and feeds it into the work planes one pixel row per step, then
 * feeds dark rows so the picture leaves. playMarquee shifts the area one column per step, clears
 * the entry column and puts the next text column there. MarqueeRight and MarqueeLeft only choose
 * the size and direction.
 */
#include "core/signs/SignScrollEffects.h"

#include <algorithm>

#include "core/signs/ProgramPacket.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"

namespace glow {

namespace {

constexpr int kBandRows = 8;
constexpr int kBottomRow = 15;

}  // namespace

void BmpScrollEffect(SignPlayer16& player) {
    const auto picture = readPictureSlot16(player.PlayBuffer(), player.EffectParam & 7);
    const int display = player.width();
    if (!picture) return;
    // A picture wider than the sign shows display - 2 columns; a narrower one shows all its
    // columns.
    const int shown = picture->width > display ? display - 2 : picture->width;
    if (shown <= 0) return;
    // Centres the picture, the offset rounded down to even: display 96, width 42 gives 54 / 2 =
    // 27, so left = 26.
    const int left = (display - shown) / 2 & ~1;
    const int delay = (player.EffectParam >> 6) * 20 + 5;
    const bool twoPlanes = picture->planes == 2;

    player.CopyPlanes(31);
    player.ClearShownAndWork();
    // Picture column j (from its left) is LED column left + j, work column display - 1 - left - j.
    const auto step = [&](int band, int row) {
        for (int j = 0; j < shown; ++j) {
            const auto c = static_cast<size_t>(display - 1 - left - j);
            unsigned a = 0, b = 0;
            if (band >= 0) {
                a = (picture->bandByte(band, 0, j) >> row) & 1u;
                if (twoPlanes) b = (picture->bandByte(band, 1, j) >> row) & 1u;
            }
            // Each step shifts every column's word right by one and puts the new pixel in bit 15,
            // so rows enter at that edge one at a time.
            player.WorkPlanes.a[c] = static_cast<uint16_t>((player.WorkPlanes.a[c] >> 1) | (a << kBottomRow));
            player.WorkPlanes.b[c] = static_cast<uint16_t>((player.WorkPlanes.b[c] >> 1) | (b << kBottomRow));
        }
        player.ShowStep();
        player.StepDelay(delay);
        // A false result ends both feed loops through `going`.
        return !player.stopped();
    };
    bool going = true;
    for (int band = 0; going && band < picture->height / kBandRows; ++band)
        for (int row = 0; going && row < kBandRows; ++row) going = step(band, row);
    // Band -1 feeds dark pixels, kBmpScrollOutSteps times.
    for (int k = 0; going && k < kBmpScrollOutSteps; ++k) going = step(-1, 0);
    player.CopyPlanes(13);
}

void playMarquee(SignPlayer32& player, const SignLine32& line, int size, MarqueeDirection direction) {
    player.ClearPlayerPlanes();
    const WorkArea& area = player.area;
    const int textWidth = static_cast<int>(line.textWidth);
    // Sign width plus text width steps let the text fully enter and then fully leave.
    const int steps = player.Sign32Width + textWidth;
    const int delay = 20 * effectSpeed(player.CurrentEffectFlags) + 5;
    const bool right = direction == MarqueeDirection::Right;
    const int entry = right ? area.left : area.right - 1;
    for (int i = 0; i < steps && !player.stopped(); ++i) {
        if (right)
            for (int c = area.right - 2; c >= area.left; --c) player.ShiftAreaRight(c);
        else
            for (int c = area.left; c + 1 < area.right; ++c) player.ShiftAreaLeft(c);
        // Clearing the entry column in every band and all three planes keeps it dark once no text
        // column is left.
        for (int band = area.top / kBandRows; band < area.bottom / kBandRows; ++band)
            for (BandPlane* plane : {&player.ScreenPlanes.a, &player.ScreenPlanes.b, &player.ScreenPlanes.c})
                plane->set(band, entry, 0);
        // Right feeds columns 0, 1, ...; Left feeds from textWidth - 1 down. An index outside the
        // text leaves the entry dark.
        const int column = right ? i : textWidth - 1 - i;
        if (column >= 0 && column < textWidth)
            player.PutColumnPair(size, entry, line.columnA(column), line.columnB(column));
        player.ShowStep();
        // A stop after showing skips the delay.
        if (player.stopped()) break;
        player.StepDelay(delay);
    }
}

namespace {

int lineSize(const SignPlayer32& player) { return player.layout.lineHeight >= 32 ? Size32 : Size16; }

}  // namespace

void MarqueeRight(SignPlayer32& player) {
    playMarquee(player, player.LineColumns, lineSize(player), MarqueeDirection::Right);
}

void MarqueeLeft(SignPlayer32& player) {
    playMarquee(player, player.LineColumns, lineSize(player), MarqueeDirection::Left);
}

}  // namespace glow
