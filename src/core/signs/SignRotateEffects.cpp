#include "core/signs/SignRotateEffects.h"

#include <algorithm>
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
// position j takes line e whenever e x f >= 250 x j, and j moves on. f >= 0.
template <class Put>
void squeeze(int inLines, int outLines, int f, Put put) {
    int j = 0;
    for (int e = 0; e < inLines && j < outLines; ++e)
        if (e * f >= 250 * j) put(e, j++);
}

// 16: the page turned to the angle of factor f, into WorkPlanes.
void rotateCore16(SignPlayer16& p, int f) {
    p.ClearShownAndWork();
    const int w = p.width();
    const int af = std::abs(f);
    auto columns = [&p](auto from, auto to) {
        return [&p, from, to](int e, int j) { setColumn(p, to(j), targetColumn(p, from(e))); };
    };
    // Rows of every column: page row from(e) goes to row to(j).
    auto rows = [&p, w](int inLines, int outLines, int factor, auto from, auto to) {
        for (int c = 0; c < w; ++c) {
            const Column16 page = targetColumn(p, c);
            Column16 out = workColumn(p, c);
            squeeze(inLines, outLines, factor, [&](int e, int j) {
                out.a = static_cast<uint16_t>(out.a | (((page.a >> from(e)) & 1u) << to(j)));
                out.b = static_cast<uint16_t>(out.b | (((page.b >> from(e)) & 1u) << to(j)));
            });
            setColumn(p, c, out);
        }
    };
    const int h = w / 2;
    switch (p.EffectVariant) {
        case 0:  // "Rotate Right": about the right edge
            squeeze(w, w, af, columns([](int e) { return e; }, [](int j) { return j; }));
            break;
        case 1:  // "Rotate Left": about the left edge
            squeeze(w, w, af, columns([w](int e) { return w - 1 - e; }, [w](int j) { return w - 1 - j; }));
            break;
        case 2: {  // "Rotate Middle": about the vertical centre line; the halves change sides past 90
            auto right = [h](int k) { return h - 1 - k; };
            auto left = [h](int k) { return h + k; };
            if (f >= 0) {
                squeeze(h, h, af, columns(right, right));
                squeeze(w - h, w - h, af, columns(left, left));
            } else {
                squeeze(h, w - h, af, columns(right, left));
                squeeze(w - h, h, af, columns(left, right));
            }
            break;
        }
        case 3:  // "Rotate Up": about the top row
            rows(
                16, 16, af, [](int e) { return e; }, [](int j) { return j; });
            break;
        case 4:  // "Rotate Down": about the bottom row
            rows(
                16, 16, af, [](int e) { return 15 - e; }, [](int j) { return 15 - j; });
            break;
        default: {  // "Rotate Center": about the line between rows 7 and 8
            auto upper = [](int k) { return 7 - k; };
            auto lower = [](int k) { return 8 + k; };
            // The two halves, each into the column the other left; past 90 they change sides.
            if (f >= 0) {
                rows(8, 8, af, upper, upper);
                rows(8, 8, af, lower, lower);
            } else {
                rows(8, 8, af, upper, lower);
                rows(8, 8, af, lower, upper);
            }
            break;
        }
    }
}

// 32: the page turned to the angle of factor f, into the area's screen planes.
void rotateCore32(SignPlayer32& p, int f, std::vector<int>& take) {
    const int af = std::abs(f);
    const int left = p.area.left;
    const int right = p.area.right;
    const int width = areaColumns(p);
    std::fill(take.begin(), take.end(), kDarkColumn);
    auto columns = [&take, left](auto from, auto to) {
        return [&take, left, from, to](int e, int j) {
            take[static_cast<size_t>(to(j) - left)] = sourceColumn(from(e));
        };
    };
    switch (p.EffectCode) {
        case 26:
            squeeze(width, width, af,
                    columns([left](int e) { return left + e; }, [left](int j) { return left + j; }));
            break;
        case 28:
            squeeze(
                width, width, af,
                columns([right](int e) { return right - 1 - e; }, [right](int j) { return right - 1 - j; }));
            break;
        default: {
            const int half = width / 2;
            const int mid = left + half;
            auto leftSide = [mid](int k) { return mid - 1 - k; };
            auto rightSide = [mid](int k) { return mid + k; };
            if (f >= 0) {
                squeeze(half, half, af, columns(leftSide, leftSide));
                squeeze(width - half, width - half, af, columns(rightSide, rightSide));
            } else {
                squeeze(half, width - half, af, columns(leftSide, rightSide));
                squeeze(width - half, half, af, columns(rightSide, leftSide));
            }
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
