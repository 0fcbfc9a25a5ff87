#include "core/signs/SignWipeEffects.h"

#include <vector>

#include "core/signs/SignEffectSteps.h"

namespace glow {

using namespace signfx;

namespace {

enum class ColumnOrder { In, Out, FromRight, FromLeft, InDouble, OutDouble };

// The columns each step of a column wipe replaces, counted from the right edge of a sign or
// area `w` columns wide (the 32 family mirrors them into its columns).
std::vector<std::vector<int>> columnWipePlan(ColumnOrder order, int w) {
    std::vector<std::vector<int>> plan;
    const int h = w / 2;      // columns 0 .. h - 1 are the right half
    const int pairs = w - h;  // a column at each side per step
    auto inPair = [w](int q) { return std::vector<int>{q, w - 1 - q}; };
    auto outPair = [h](int q) { return std::vector<int>{h - 1 - q, h + q}; };
    switch (order) {
        case ColumnOrder::In:
            for (int q = 0; q < pairs; ++q) plan.push_back(inPair(q));
            break;
        case ColumnOrder::Out:
            for (int q = 0; q < pairs; ++q) plan.push_back(outPair(q));
            break;
        case ColumnOrder::FromRight:
            for (int q = 0; q < w; ++q) plan.push_back({q});
            break;
        case ColumnOrder::FromLeft:
            for (int q = 0; q < w; ++q) plan.push_back({w - 1 - q});
            break;
        case ColumnOrder::InDouble:
        case ColumnOrder::OutDouble:
            // Two passes: every second pair of columns, then the pairs between.
            for (int first : {0, 1})
                for (int q = first; q < pairs; q += 2)
                    plan.push_back(order == ColumnOrder::InDouble ? inPair(q) : outPair(q));
            break;
    }
    return plan;
}

constexpr uint16_t kAll = 0xFFFF;

}  // namespace

// ---- 16 family

void WipeRows16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int delay = 150 * speed16(p) + 150;
    // The start screen, then 16 steps whose wait comes before their picture.
    p.ShowStep();
    if (p.stopped()) return;
    for (int t = 0; t < 16; ++t) {
        const auto a = static_cast<uint16_t>(kAll << (t + 1));
        const auto c = static_cast<uint16_t>(kAll >> (t + 1));
        uint16_t keep = a;
        switch (p.EffectVariant) {
            case 1:
                keep = static_cast<uint16_t>(~(a ^ c));
                break;
            case 2:
                keep = static_cast<uint16_t>(((a << 4) & 0xFF00) | ((c >> 4) & 0x00FF));
                break;
            case 3:
                keep = c;
                break;
            default:
                break;
        }
        for (int col = 0; col < w; ++col) p.BlendTargetColumn(col, keep);
        p.StepDelay(delay);
        if (p.stopped()) return;
        p.ShowStep();
        if (p.stopped()) return;
    }
}

namespace {

void wipeColumns16(SignPlayer16& p, ColumnOrder order, int delay) {
    p.BeginEffect();
    for (const std::vector<int>& columns : columnWipePlan(order, p.width())) {
        for (int c : columns) p.TakeTargetColumn(c);
        if (!step16(p, delay)) return;
    }
}

}  // namespace

void WipeHalves16(SignPlayer16& p) {
    wipeColumns16(p, p.EffectVariant == 0 ? ColumnOrder::In : ColumnOrder::Out, 20 * speed16(p));
}

void WipeSideways16(SignPlayer16& p) {
    wipeColumns16(p, p.EffectVariant == 0 ? ColumnOrder::FromRight : ColumnOrder::FromLeft,
                  30 * speed16(p) + 1);
}

void WipeDouble16(SignPlayer16& p) {
    wipeColumns16(p, p.EffectVariant == 0 ? ColumnOrder::InDouble : ColumnOrder::OutDouble,
                  20 * speed16(p) + 20);
}

void WipeSplit16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int delay = 20 * speed16(p);
    // The rows each edge keeps: the right edge takes the top half (19), the bottom half (20)
    // or rows 2-3, 6-7, 10-11, 14-15 (21); the left edge the others.
    uint16_t rightKeeps = 0xFF00;
    switch (p.EffectVariant) {
        case 1:
            rightKeeps = 0x00FF;
            break;
        case 2:
            rightKeeps = 0x3333;
            break;
        default:
            break;
    }
    const auto leftKeeps = static_cast<uint16_t>(~rightKeeps);
    for (int t = 0; t < w; ++t) {
        p.BlendTargetColumn(t, rightKeeps);
        p.BlendTargetColumn(w - 1 - t, leftKeeps);
        if (!step16(p, delay)) return;
    }
}

// ---- 32 family

void WipeRows32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    const int rows = areaRows(p);
    const int top = p.area.top;
    const int bottom = p.area.bottom;
    const int delay = 40 * speed32(p) + 50;
    const int code = p.EffectCode;
    const int middle = top + rows / 2;
    const int steps = code == 18 ? rows / 2 : rows;
    for (int t = 0; t < steps; ++t) {
        switch (code) {
            case 11:
                takeSourceRow(p, top + t);
                break;
            case 12:
                takeSourceRow(p, bottom - 1 - t);
                break;
            case 17:  // a sweep from the top and one from the bottom, each over the whole area
                takeSourceRow(p, top + t);
                takeSourceRow(p, bottom - 1 - t);
                break;
            default:  // 18: from the middle outwards
                takeSourceRow(p, middle - 1 - t);
                takeSourceRow(p, middle + t);
                break;
        }
        if (!step32(p, delay)) return;
    }
}

void WipeColumns32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    // The order of each code and its wait, a x speed + b.
    struct Plan {
        int code;
        ColumnOrder order;
        int a, b;
    };
    constexpr Plan kPlans[] = {{13, ColumnOrder::In, 30, 40},        {14, ColumnOrder::Out, 30, 40},
                               {15, ColumnOrder::FromRight, 40, 40}, {16, ColumnOrder::FromLeft, 40, 40},
                               {22, ColumnOrder::InDouble, 40, 50},  {23, ColumnOrder::OutDouble, 40, 50}};
    const Plan* plan = &kPlans[0];
    for (const Plan& k : kPlans)
        if (k.code == p.EffectCode) plan = &k;
    const int delay = plan->a * speed32(p) + plan->b;
    const ColumnOrder order = plan->order;
    const int right = p.area.right;
    const int left = p.area.left;
    for (const std::vector<int>& columns : columnWipePlan(order, areaColumns(p))) {
        for (int c : columns) {
            const int column = right - 1 - c;
            if (column >= left && column < right) takeSourceColumn(p, column);
        }
        if (!step32(p, delay)) return;
    }
}

void WipeSplit32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    const int delay = 40 * speed32(p) + 50;
    const int code = p.EffectCode;
    // The rows the right edge takes: the area's upper half (19), its lower half (20) or rows
    // 4-7 of each band (21); the left edge takes the others.
    auto atRight = [&p, code](int band) -> uint8_t {
        if (code == 19) return upperHalfRows(p, band);
        if (code == 20) return static_cast<uint8_t>(~upperHalfRows(p, band));
        return 0xF0;
    };
    auto atLeft = [&atRight](int band) { return static_cast<uint8_t>(~atRight(band)); };
    const int width = areaColumns(p);
    for (int t = 0; t < width; ++t) {
        const int r = p.area.right - 1 - t;
        const int l = p.area.left + t;
        takeSourceRows(p, r, r, atRight);
        takeSourceRows(p, l, l, atLeft);
        if (!step32(p, delay)) return;
    }
}

}  // namespace glow
