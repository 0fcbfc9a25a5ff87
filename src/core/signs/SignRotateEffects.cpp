#include "core/signs/SignRotateEffects.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "core/signs/SignEffectSteps.h"

namespace glow {

using namespace signfx;

const std::array<uint8_t, 19> RotateCosTable = {250, 249, 246, 241, 235, 226, 216, 205, 191, 177,
                                                160, 143, 125, 105, 85,  65,  44,  20,  0};

int rotateFactor(int angle, bool centred) {
    const int a = std::clamp(angle, 0, 180);
    const int index = std::clamp((a <= 90 ? a : 180 - a) / 5, 0, static_cast<int>(RotateCosTable.size()) - 1);
    const int f = RotateCosTable[static_cast<size_t>(index)];
    return centred && a > 90 ? -f : f;
}

std::vector<int> rotationAngles(uint8_t parameter, bool centred) {
    const int startCode = (parameter >> 4) & 3;
    const int endCode = (parameter >> 6) & 3;
    const int start = startCode == 0 ? 0 : startCode == 1 ? 90 : (centred ? 180 : 90);
    const int end = endCode == 0 ? 180 : endCode == 1 ? (centred ? 180 : 90) : 90;
    std::vector<int> angles;
    const int step = start <= end ? 5 : -5;
    for (int a = start;; a += step) {
        angles.push_back(a);
        if (a == end) break;
    }
    // "360": a centred rotation turns on back to where it began.
    if (centred && endCode == 0)
        for (int a = 175; a >= 5; a -= 5) angles.push_back(a);
    return angles;
}

namespace {

constexpr int kRightAngle = 90;

// The squeeze along one side: walking from the anchor outwards over the page's lines e, output
// position j takes line e whenever e x |f| >= 250 x j, and j moves on. put(from, to) gets the
// page line and the output line, each mapped from its position by `from` and `to`.
template <class From, class To, class Put>
void squeeze(int inLines, int outLines, int f, From from, To to, Put put) {
    const int af = std::abs(f);
    int j = 0;
    for (int e = 0; e < inLines && j < outLines; ++e)
        if (e * af >= 250 * j) put(from(e), to(j++));
}

// The centred squeeze: each half from the centre line outwards, `near` and `far` mapping a
// position from the centre to a line of either half; past 90 degrees (f < 0) the halves change
// sides, so the page shows mirrored.
template <class Near, class Far, class Put>
void squeezeCentred(int nearLines, int farLines, int f, Near near, Far far, Put put) {
    if (f >= 0) {
        squeeze(nearLines, nearLines, f, near, near, put);
        squeeze(farLines, farLines, f, far, far, put);
    } else {
        squeeze(nearLines, farLines, f, near, far, put);
        squeeze(farLines, nearLines, f, far, near, put);
    }
}

// 16: the page turned to the angle of factor f, into WorkPlanes.
void rotateCore16(SignPlayer16& p, int f) {
    p.ClearShownAndWork();
    const int w = p.width();
    const int h = w / 2;
    auto column = [&p](int from, int to) { setColumn(p, to, targetColumn(p, from)); };
    // The rows of every column: turn(put) calls put(rowFrom, rowTo) for the rows that show.
    // Every column moves its rows alike, so the move is made once into a table by the byte.
    auto rows = [&p, w](auto turn) {
        std::array<uint16_t, 16> rowTo{};
        turn([&](int from, int to) { rowTo[static_cast<size_t>(from)] |= static_cast<uint16_t>(1u << to); });
        std::array<uint16_t, 256> low{}, high{};
        for (unsigned v = 1; v < 256; ++v) {
            const auto bit = static_cast<size_t>(std::countr_zero(v));
            low[v] = static_cast<uint16_t>(low[v & (v - 1)] | rowTo[bit]);
            high[v] = static_cast<uint16_t>(high[v & (v - 1)] | rowTo[bit + 8]);
        }
        auto moved = [&](uint16_t word) {
            return static_cast<uint16_t>(low[word & 0xFFu] | high[word >> 8]);
        };
        for (int c = 0; c < w; ++c) {
            const Column16 page = targetColumn(p, c);
            setColumn(p, c, {moved(page.a), moved(page.b)});
        }
    };
    auto same = [](int k) { return k; };
    switch (p.EffectVariant) {
        case 0:  // "Rotate Right": about the right edge
            squeeze(w, w, f, same, same, column);
            break;
        case 1: {  // "Rotate Left": about the left edge
            auto fromLeft = [w](int k) { return w - 1 - k; };
            squeeze(w, w, f, fromLeft, fromLeft, column);
            break;
        }
        case 2:  // "Rotate Middle": about the vertical centre line
            squeezeCentred(
                h, w - h, f, [h](int k) { return h - 1 - k; }, [h](int k) { return h + k; }, column);
            break;
        case 3:  // "Rotate Up": about the top row
            rows([&](auto put) { squeeze(16, 16, f, same, same, put); });
            break;
        case 4:  // "Rotate Down": about the bottom row
            rows([&](auto put) {
                auto fromBottom = [](int k) { return 15 - k; };
                squeeze(16, 16, f, fromBottom, fromBottom, put);
            });
            break;
        default:  // "Rotate Center": about the line between rows 7 and 8
            rows([&](auto put) {
                squeezeCentred(
                    8, 8, f, [](int k) { return 7 - k; }, [](int k) { return 8 + k; }, put);
            });
            break;
    }
}

// 32: the page turned to the angle of factor f, into the area's screen planes.
void rotateCore32(SignPlayer32& p, int f, std::vector<int>& take) {
    const int left = p.area.left;
    const int right = p.area.right;
    const int width = areaColumns(p);
    std::fill(take.begin(), take.end(), kDarkColumn);
    auto column = [&take, left](int from, int to) {
        take[static_cast<size_t>(to - left)] = sourceColumn(from);
    };
    switch (p.EffectCode) {
        case 26: {  // about the area's left edge
            auto fromLeft = [left](int k) { return left + k; };
            squeeze(width, width, f, fromLeft, fromLeft, column);
            break;
        }
        case 28: {  // about its right edge
            auto fromRight = [right](int k) { return right - 1 - k; };
            squeeze(width, width, f, fromRight, fromRight, column);
            break;
        }
        default: {  // about its vertical centre line
            const int mid = left + width / 2;
            squeezeCentred(
                width / 2, width - width / 2, f, [mid](int k) { return mid - 1 - k; },
                [mid](int k) { return mid + k; }, column);
            break;
        }
    }
    rebuildArea(p, take);
}

}  // namespace

void Rotate16(SignPlayer16& p) {
    p.CopyPlanes(21);
    const int s = speed16(p);
    const bool centred = p.EffectVariant == 2 || p.EffectVariant == 5;
    const std::vector<int> angles = rotationAngles(p.EffectParam, centred);
    const int rotations = (p.EffectParam & 3) + 1;
    for (int r = 0; r < rotations; ++r)
        for (int angle : angles) {
            rotateCore16(p, rotateFactor(angle, centred));
            if (!step16(p, 20 * s)) return;
            // Edge-on: a pause on the dark sign.
            if (!centred && angle == kRightAngle) {
                p.ClearShownAndWork();
                if (!step16(p, 1000 * s + 1000)) return;
            }
        }
    p.CopyPlanes(12);
    p.ShowStep();
}

void Rotate32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    const int s = speed32(p);
    const bool centred = p.EffectCode == 27;
    const std::vector<int> angles = rotationAngles(p.CurrentEffectFlags, centred);
    const int rotations = (p.CurrentEffectFlags & 3) + 1;
    std::vector<int> take(static_cast<size_t>(areaColumns(p)));
    for (int r = 0; r < rotations; ++r)
        for (int angle : angles) {
            rotateCore32(p, rotateFactor(angle, centred), take);
            if (!step32(p, 20 * s + 5)) return;
            // Edge-on: the one column left is held.
            if (!centred && angle == kRightAngle && !step32(p, 1000 * s + 1000)) return;
        }
}

}  // namespace glow
