#pragma once
// The 32-bit multiply-then-divide the transition code leans on: a × b / c worked out in 64 bits
// and rounded to the nearest integer, halves away from zero. A divisor of 0, or a quotient that
// does not fit 32 bits, gives −1; the stepping of the transition player relies on that −1.
#include <cstdint>
#include <limits>

namespace glow {

constexpr int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const int64_t p = static_cast<int64_t>(a) * b;
    const uint64_t num = p < 0 ? static_cast<uint64_t>(-p) : static_cast<uint64_t>(p);
    const uint64_t den = c < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(c)) : static_cast<uint64_t>(c);
    uint64_t q = num / den;
    if (2 * (num % den) >= den) ++q;
    const bool negative = (p < 0) != (c < 0) && q != 0;
    if (q > static_cast<uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1u : 0u)) return -1;
    return negative ? static_cast<int>(-static_cast<int64_t>(q)) : static_cast<int>(q);
}

}  // namespace glow
