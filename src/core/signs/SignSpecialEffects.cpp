#include "core/signs/SignSpecialEffects.h"

#include <vector>

#include "core/signs/SignEffectSteps.h"

namespace glow {

using namespace signfx;

const std::array<uint8_t, 8> SnowOrder = {3, 6, 4, 7, 2, 5, 1, 0};
const std::array<uint8_t, 8> SparkleOrder16 = {5, 0, 6, 1, 4, 7, 3, 2};
const std::array<uint8_t, 8> SparkleOrder32 = {3, 6, 4, 7, 2, 5, 1, 0};
const std::array<uint16_t, 8> SpraySlices16 = {0x2020, 0x0101, 0x4040, 0x0202,
                                               0x1010, 0x8080, 0x0808, 0x0404};
const std::array<uint8_t, 8> SprayRows32 = {3, 6, 1, 4, 0, 5, 2, 7};

namespace {

constexpr int kTwinkleSteps16 = 120;
constexpr int kTwinkleSteps32 = 64;
constexpr int kSnowRowsFrozenEvery = 7;

// ---- Shrink

// The smallest power of two not below `n` (1 for n <= 1).
int powerOfTwoAtLeast(int n) {
    int g = 1;
    while (g < n) g *= 2;
    return g;
}

// One side of Shrink, `length` positions from the centre line outwards: page columns from the
// centre, each repeated `repeat` times; the positions left over at the edge take the next page
// columns one each. put(position, page position).
template <class Put>
void shrinkSide(int length, int repeat, Put put) {
    const int blocks = length / repeat;
    const int covered = blocks * repeat;
    for (int q = 0; q < length; ++q) put(q, q < covered ? q / repeat : blocks + (q - covered));
}

// ---- Snow

// Which step of the run freezes one more row: the bottom row after step rows - 1 (a flake
// needs that long to fall), then one more every 7 steps, as the next row's first flake lands.
struct SnowFreeze {
    int frozen = 0;
    int next;
    explicit SnowFreeze(int rows) : next(rows - 1) {}
    void after(int step, int rows) {
        if (step == next && frozen < rows) {
            ++frozen;
            next += kSnowRowsFrozenEvery;
        }
    }
};

// ---- Spray

// The cells of a spray lane, position 0 at the far edge: each holds slices of one page cell.
struct SprayCell {
    int page = -1;
    uint8_t slices = 0;
};

// Runs Spray over n cells: render(cells, pile) draws the lane, step() shows it. The page cells
// are sprayed in pile order, a slice a step, into the entry cell; every step the cell next to
// the pile's front is added to the front and the cells beyond move one cell towards the pile.
// The front joins the pile once it holds its page cell's eight slices (the first after
// n + 6 steps); the last cell fills in place, at the entry edge.
template <class Render, class Step>
void sprayCells(int n, Render render, Step step) {
    std::vector<SprayCell> cells(static_cast<size_t>(n));
    int pile = 0;
    int sprayed = 0;  // slices sprayed so far
    while (pile < n) {
        const int page = sprayed / 8;
        if (page < n) {
            const auto slice = static_cast<uint8_t>(1u << (sprayed % 8));
            SprayCell& entry = cells[static_cast<size_t>(n - 1)];
            if (n - 1 == pile) {
                entry.page = page;
                entry.slices = static_cast<uint8_t>(entry.slices | slice);
            } else {
                entry = SprayCell{page, slice};
            }
            ++sprayed;
        }
        SprayCell& front = cells[static_cast<size_t>(pile)];
        if (pile + 1 < n) {
            SprayCell& next = cells[static_cast<size_t>(pile + 1)];
            if (next.page == pile) {
                front.page = pile;
                front.slices = static_cast<uint8_t>(front.slices | next.slices);
                next = SprayCell{};
            }
            for (int q = pile + 1; q + 1 < n; ++q)
                cells[static_cast<size_t>(q)] = cells[static_cast<size_t>(q + 1)];
            if (pile + 2 < n) cells[static_cast<size_t>(n - 1)] = SprayCell{};
        }
        while (pile < n && cells[static_cast<size_t>(pile)].slices == 0xFF) ++pile;
        render(cells, pile);
        if (!step()) return;
    }
}

uint16_t sprayMask16(uint8_t slices) {
    uint16_t m = 0;
    for (size_t k = 0; k < 8; ++k)
        if (slices & (1u << k)) m = static_cast<uint16_t>(m | SpraySlices16[k]);
    return m;
}
uint8_t sprayMask32(uint8_t slices) {
    uint8_t m = 0;
    for (size_t k = 0; k < 8; ++k)
        if (slices & (1u << k)) m = static_cast<uint8_t>(m | (1u << SprayRows32[k]));
    return m;
}

uint16_t rotateLeft16(uint16_t v, int n) {
    n &= 15;
    return static_cast<uint16_t>((v << n) | (v >> ((16 - n) & 15)));
}
uint16_t rotateRight16(uint16_t v, int n) { return rotateLeft16(v, 16 - (n & 15)); }

// Sparkle: the rows {start - j, j = 0..i} modulo 8.
uint8_t sparkleRows(int start, int i) {
    uint8_t m = 0;
    for (int j = 0; j <= i; ++j) m = static_cast<uint8_t>(m | (1u << ((start - j + 8) % 8)));
    return m;
}

}  // namespace

// ---- 16 family

void Shrink16(SignPlayer16& p) {
    startDark16(p);
    const int w = p.width();
    const int half = w / 2;  // the right side: columns half - 1 down to 0 from the centre line
    const int delay = 110 * speed16(p) + 130;
    auto side = [&](int length, int repeat, auto column) {
        shrinkSide(length, repeat, [&](int q, int page) {
            setColumn(p, column(q), page < length ? targetColumn(p, column(page)) : Column16{});
        });
    };
    for (int g = powerOfTwoAtLeast(half); g > 1; g /= 2) {
        side(half, g / 2, [half](int q) { return half - 1 - q; });
        side(w - half, g / 2, [half](int q) { return half + q; });
        if (!step16(p, delay)) return;
    }
}

void Snow16(SignPlayer16& p) {
    startDark16(p);
    const int w = p.width();
    const int delay = 20 * speed16(p);
    constexpr int kRows = 16;
    SnowFreeze freeze(kRows);
    for (int s = 0; s < 8 * kRows; ++s) {
        const int row = kRows - 1 - s / 8;
        const int group = SnowOrder[static_cast<size_t>(s % 8)];
        // The rows above the frozen ones fall a row; the lowest of them lands on the pile.
        const auto falling = static_cast<uint16_t>(freeze.frozen >= kRows ? 0u : 0xFFFFu >> freeze.frozen);
        for (int c = 0; c < w; ++c) {
            Column16 v = workColumn(p, c);
            v.a = static_cast<uint16_t>((v.a & ~falling) | ((v.a & falling) << 1));
            v.b = static_cast<uint16_t>((v.b & ~falling) | ((v.b & falling) << 1));
            if (c % 8 == group) {
                const Column16 page = targetColumn(p, c);
                v.a = static_cast<uint16_t>(v.a | ((page.a >> row) & 1u));
                v.b = static_cast<uint16_t>(v.b | ((page.b >> row) & 1u));
            }
            setColumn(p, c, v);
        }
        if (!step16(p, delay)) return;
        freeze.after(s, kRows);
    }
    p.CopyPlanes(12);
    p.ShowStep();
}

void Sparkle16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int delay = 50 * speed16(p) + 50;
    for (int i = 0; i < 8; ++i) {
        for (int c = 0; c < w; ++c) {
            const uint8_t rows = sparkleRows(SparkleOrder16[static_cast<size_t>(c % 8)], i);
            p.BlendTargetColumn(c, static_cast<uint16_t>(~(rows | (rows << 8))));
        }
        if (!step16(p, delay)) return;
    }
}

void Spray16(SignPlayer16& p) {
    startDark16(p);
    const int w = p.width();
    const int delay = 20 * speed16(p);
    // "Sprey Left" piles up at the left edge, "Sprey Right" at the right one.
    const bool towardsLeft = p.EffectVariant == 0;
    auto column = [w, towardsLeft](int cell, int i) {
        return towardsLeft ? w - 1 - (8 * cell + i) : 8 * cell + i;
    };
    sprayCells((w + 7) / 8,
               [&](const std::vector<SprayCell>& cells, int pile) {
                   for (int q = 0; q < static_cast<int>(cells.size()); ++q) {
                       const SprayCell& cell = cells[static_cast<size_t>(q)];
                       const int page = q < pile ? q : cell.page;
                       const uint16_t mask = q < pile ? 0xFFFF : sprayMask16(cell.slices);
                       for (int i = 0; i < 8; ++i) {
                           const Column16 from = page >= 0 ? targetColumn(p, column(page, i)) : Column16{};
                           setColumn(
                               p, column(q, i),
                               {static_cast<uint16_t>(from.a & mask), static_cast<uint16_t>(from.b & mask)});
                       }
                   }
               },
               [&] { return step16(p, delay); });
}

void Twinkle16(SignPlayer16& p) {
    startDark16(p);
    const int w = p.width();
    const int delay = 30 * speed16(p);
    for (int s = 0; s < kTwinkleSteps16; ++s) {
        // One dark row in four, turning from column to column and from step to step.
        const uint16_t start = rotateRight16(0xEEEE, s);
        for (int c = 0; c < w; ++c) {
            const uint16_t mask = rotateLeft16(start, c % 8);
            p.SetWorkColumn(c, static_cast<uint16_t>(targetA(p, c) & mask),
                            static_cast<uint16_t>(targetB(p, c) & mask));
        }
        if (!step16(p, delay)) return;
    }
    p.CopyPlanes(12);
    p.ShowStep();
}

// ---- 32 family

void Shrink32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    p.ClearWorkArea();
    const int width = areaColumns(p);
    const int half = width / 2;
    const int mid = p.area.left + half;
    const int delay = 100 * speed32(p) + 100;
    auto side = [&](int length, int repeat, auto column) {
        shrinkSide(length, repeat, [&](int q, int page) {
            if (page < length)
                takeSourceRows(p, column(q), column(page), [](int) { return uint8_t{0xFF}; });
            else
                clearScreenColumn(p, column(q));
        });
    };
    for (int g = powerOfTwoAtLeast(half); g > 1; g /= 2) {
        side(half, g / 2, [mid](int q) { return mid - 1 - q; });
        side(width - half, g / 2, [mid](int q) { return mid + q; });
        if (!step32(p, delay)) return;
    }
}

void Snow32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    p.ClearWorkArea();
    const int rows = areaRows(p);
    const int top = firstBand(p);
    const int end = endBand(p);
    const int delay = 20 * speed32(p) + 10;
    SnowFreeze freeze(rows);
    std::vector<uint8_t> carry(static_cast<size_t>(areaColumns(p)));
    for (int s = 0; s < 8 * rows; ++s) {
        const int row = p.area.bottom - 1 - s / 8;  // the page row this cycle snows
        const int group = SnowOrder[static_cast<size_t>(s % 8)];
        const int boundary = p.area.bottom - freeze.frozen;  // the first frozen row
        forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
            // Down one row across the bands, a band at a time: the row falling out of a band
            // enters the next; the lowest falling row lands on the frozen ones.
            std::fill(carry.begin(), carry.end(), uint8_t{0});
            for (int band = top; band < end; ++band) {
                const int bandTop = band * kBandRows;
                uint8_t falling = 0;
                if (bandTop + kBandRows <= boundary)
                    falling = 0xFF;
                else if (bandTop < boundary)
                    falling = static_cast<uint8_t>((1u << (boundary - bandTop)) - 1u);
                uint8_t* line = &screen.at(band, p.area.left);
                for (size_t i = 0; i < carry.size(); ++i) {
                    const uint8_t v = line[i];
                    line[i] = static_cast<uint8_t>((v & ~falling) | ((v & falling) << 1) | carry[i]);
                    carry[i] = static_cast<uint8_t>((v & falling) >> 7);
                }
            }
            // The flakes of this step, in the top row of the group's columns.
            const uint8_t* pageRow = &source.at(row / kBandRows, 0);
            uint8_t* topRow = &screen.at(top, 0);
            for (int c = p.area.left + (group - p.area.left % 8 + 8) % 8; c < p.area.right; c += 8)
                topRow[c] = static_cast<uint8_t>(topRow[c] | ((pageRow[c] >> (row % kBandRows)) & 1u));
        });
        if (!step32(p, delay)) return;
        freeze.after(s, rows);
    }
}

void Sparkle32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    const int delay = 150 * speed32(p) + 150;
    for (int i = 0; i < 8; ++i) {
        for (int c = p.area.left; c < p.area.right; ++c) {
            const uint8_t rows = sparkleRows(SparkleOrder32[static_cast<size_t>(c % 8)], i);
            takeSourceRows(p, c, c, [rows](int) { return rows; });
        }
        if (!step32(p, delay)) return;
    }
}

void Spray32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    p.ClearWorkArea();
    const int left = p.area.left;
    const int right = p.area.right;
    const int delay = 40 * speed32(p) + 40;
    // "Sprey Left" (53) piles up at the area's left edge, "Sprey Right" at its right one.
    const bool towardsLeft = p.EffectCode == 53;
    auto column = [=](int cell, int i) {
        return towardsLeft ? left + 8 * cell + i : right - 1 - (8 * cell + i);
    };
    auto inArea = [=](int c) { return c >= left && c < right; };
    std::vector<int> take(static_cast<size_t>(areaColumns(p)), kDarkColumn);
    std::vector<uint8_t> rows(take.size(), 0);
    sprayCells((areaColumns(p) + 7) / 8,
               [&](const std::vector<SprayCell>& cells, int pile) {
                   for (int q = 0; q < static_cast<int>(cells.size()); ++q) {
                       const SprayCell& cell = cells[static_cast<size_t>(q)];
                       const int page = q < pile ? q : cell.page;
                       const uint8_t mask = q < pile ? 0xFF : sprayMask32(cell.slices);
                       for (int i = 0; i < 8; ++i) {
                           const int to = column(q, i);
                           if (!inArea(to)) continue;
                           const bool lit = page >= 0 && inArea(column(page, i));
                           take[static_cast<size_t>(to - left)] =
                               lit ? sourceColumn(column(page, i)) : kDarkColumn;
                           rows[static_cast<size_t>(to - left)] = mask;
                       }
                   }
                   rebuildArea(p, take, rows);
               },
               [&] { return step32(p, delay); });
}

void Twinkle32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    p.ClearWorkArea();
    const int delay = 30 * speed32(p) + 20;
    for (int s = 0; s < kTwinkleSteps32; ++s) {
        forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
            for (int band = firstBand(p); band < endBand(p); ++band) {
                uint8_t* row = &screen.at(band, 0);
                const uint8_t* page = &source.at(band, 0);
                for (int c = p.area.left; c < p.area.right; ++c)
                    row[c] = static_cast<uint8_t>(page[c] & ~(1u << ((s + c % 8) % 8)));
            }
        });
        if (!step32(p, delay)) return;
    }
}

}  // namespace glow
