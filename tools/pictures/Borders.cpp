// The border dialog's pattern strips, built from data/pictures/borders.txt.
//
// Each line of the file is one strip: its thickness b, a motif and the motif's arguments;
// "[single]" and "[colored]" start the two lists. Colours are letters: R red, K black,
// G green, Y yellow. A run is a letter and a length ("R8"); runs repeat along the strip.
//
//   runs R8 K8              every band row the same runs
//   rows R | K4 R4@2 | R    one runs list per band row (outer edge first); "@n" shifts it n columns
//   checker w h A B ...     blocks of w columns by h rows, the colours in turn
//   slant R2 K2             runs along x + r (stripes leaning one way); slant- leans the other way
//   chevron R2 K2           runs along x + distance from the band's middle (">" shapes); chevron- ("<")
//   diamond P A B           one diamond of A per P columns on B
//   dots P s A B            one s x s square of A per P columns, centred, on B
//   ladder P w A B          both edge rows and a w-column rung every P columns in A, the rest B
//   zigzag P A B            a line of A bouncing between the band's edges, P columns per bounce pair
//   saw P A B               teeth of A rising over P columns, on B
//   brick w A B             bricks w columns long, two rows high, joined by B
//   tile RRK./..RK          literal rows (outer edge first), "/" between rows, "." = K
// Where a motif takes one colour A for its shapes, "A,B,C" gives the shapes those colours in turn.
//
// Every strip is checked: its place in the thickness table, its colours, that it repeats
// seamlessly around a ring (column 64 continues column 0) and that no strip repeats another.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Sets.h"
#include "core/effects/BorderStrips.h"

namespace glow::pictures {

namespace {

using Motif = std::function<char(int x, int r)>;  // x >= 0, 0 <= r < b

struct Runs {
    std::string colours;  // one letter per column of one period
};

bool parseRuns(const std::vector<std::string>& words, size_t from, size_t to, int& shift, Runs& out,
               std::string& error) {
    shift = 0;
    out.colours.clear();
    for (size_t i = from; i < to; ++i) {
        std::string w = words[i];
        const size_t at = w.find('@');
        if (at != std::string::npos) {
            shift = std::atoi(w.c_str() + at + 1);
            w.erase(at);
        }
        if (w.empty()) continue;
        const char c = w[0];
        const int n = w.size() > 1 ? std::atoi(w.c_str() + 1) : 1;
        if (n <= 0) {
            error = "bad run '" + words[i] + "'";
            return false;
        }
        out.colours.append(static_cast<size_t>(n), c);
    }
    if (out.colours.empty()) {
        error = "empty runs";
        return false;
    }
    return true;
}

char runAt(const Runs& runs, long v) {
    const long n = static_cast<long>(runs.colours.size());
    return runs.colours[static_cast<size_t>(((v % n) + n) % n)];
}

std::vector<char> colourList(const std::string& word) {
    std::vector<char> out;
    for (char c : word)
        if (c != ',') out.push_back(c);
    return out;
}

// The motif of one definition line, or an empty function with `error` set.
Motif makeMotif(int b, const std::string& name, const std::vector<std::string>& a, std::string& error) {
    auto need = [&](size_t n) {
        if (a.size() < n) error = name + " needs " + std::to_string(n) + " arguments";
        return a.size() >= n;
    };
    if (name == "runs" || name == "slant" || name == "slant-" || name == "chevron" || name == "chevron-") {
        Runs runs;
        int shift = 0;
        if (!parseRuns(a, 0, a.size(), shift, runs, error)) return {};
        if (name == "runs") return [=](int x, int) { return runAt(runs, x + shift); };
        if (name == "slant") return [=](int x, int r) { return runAt(runs, x + r); };
        if (name == "slant-") return [=](int x, int r) { return runAt(runs, x - r); };
        const int sign = name == "chevron" ? 1 : -1;
        return [=](int x, int r) { return runAt(runs, x + sign * (std::abs(2 * r - (b - 1)) / 2)); };
    }
    if (name == "rows") {
        std::vector<Runs> rows;
        std::vector<int> shifts;
        size_t start = 0;
        for (size_t i = 0; i <= a.size(); ++i) {
            if (i == a.size() || a[i] == "|") {
                Runs runs;
                int shift = 0;
                if (!parseRuns(a, start, i, shift, runs, error)) return {};
                rows.push_back(runs);
                shifts.push_back(shift);
                start = i + 1;
            }
        }
        if (static_cast<int>(rows.size()) != b) {
            error = "rows gives " + std::to_string(rows.size()) + " rows for thickness " + std::to_string(b);
            return {};
        }
        return [=](int x, int r) {
            return runAt(rows[static_cast<size_t>(r)], x + shifts[static_cast<size_t>(r)]);
        };
    }
    if (name == "checker") {
        if (!need(4)) return {};
        const int w = std::atoi(a[0].c_str()), h = std::atoi(a[1].c_str());
        std::vector<char> colours;
        for (size_t i = 2; i < a.size(); ++i) colours.push_back(a[i][0]);
        if (w <= 0 || h <= 0) {
            error = "checker needs positive sizes";
            return {};
        }
        return [=](int x, int r) {
            return colours[static_cast<size_t>((x / w + r / h) % static_cast<int>(colours.size()))];
        };
    }
    if (name == "tile") {
        if (!need(1)) return {};
        std::vector<std::string> rows;
        std::string row;
        for (char c : a[0]) {
            if (c == '/') {
                rows.push_back(row);
                row.clear();
            } else {
                row.push_back(c == '.' ? 'K' : c);
            }
        }
        rows.push_back(row);
        if (static_cast<int>(rows.size()) != b) {
            error = "tile gives " + std::to_string(rows.size()) + " rows for thickness " + std::to_string(b);
            return {};
        }
        for (const std::string& r : rows)
            if (r.size() != rows[0].size() || r.empty()) {
                error = "tile rows differ in length";
                return {};
            }
        return [=](int x, int r) {
            const std::string& s = rows[static_cast<size_t>(r)];
            return s[static_cast<size_t>(x) % s.size()];
        };
    }
    // The shape motifs: a period P, shape colours (in turn, one per period) and a background.
    const bool twoSizes = name == "dots" || name == "ladder";
    if (!need(twoSizes ? 4 : 3)) return {};
    const int p = std::atoi(a[0].c_str());
    const int s = twoSizes ? std::atoi(a[1].c_str()) : 0;
    const std::vector<char> shape = colourList(a[twoSizes ? 2 : 1]);
    const char bg = a[twoSizes ? 3 : 2][0];
    if (p <= 0 || shape.empty() || (twoSizes && s <= 0)) {
        error = name + " needs a positive period and size";
        return {};
    }
    auto shapeColour = [shape, p](int x) {
        return shape[static_cast<size_t>((x / p) % static_cast<int>(shape.size()))];
    };
    if (name == "diamond")
        return [=](int x, int r) {
            const int dx = x % p;
            const bool in = std::abs(2 * dx + 1 - p) * b + std::abs(2 * r + 1 - b) * p <= p * b;
            return in ? shapeColour(x) : bg;
        };
    if (name == "dots")
        return [=](int x, int r) {
            const int dx = x % p, x0 = (p - s) / 2, r0 = (b - s) / 2;
            const bool in = dx >= x0 && dx < x0 + s && r >= r0 && r < r0 + s;
            return in ? shapeColour(x) : bg;
        };
    if (name == "ladder")
        return [=](int x, int r) {
            const bool in = r == 0 || r == b - 1 || x % p < s;
            return in ? shapeColour(x) : bg;
        };
    if (name == "zigzag") {
        auto rowAt = [=](int x) {
            const int half = p / 2, t = x % p;
            const int pos = t < half ? t : p - t;
            return (pos * (b - 1) + half / 2) / half;
        };
        return [=](int x, int r) {
            const int r0 = rowAt(x), r1 = rowAt(x + 1);
            const bool in = r >= std::min(r0, r1) && r <= std::max(r0, r1);
            return in ? shapeColour(x) : bg;
        };
    }
    if (name == "saw")
        return [=](int x, int r) {
            const bool in = (b - 1 - r) * p <= (x % p) * b;
            return in ? shapeColour(x) : bg;
        };
    if (name == "brick")
        return [=](int x, int r) {
            if (r % 3 == 2) return bg;
            const int course = r / 3;
            const bool joint = (x + (course % 2 ? p / 2 : 0)) % p == 0;
            return joint ? bg : shapeColour(x);
        };
    error = "unknown motif '" + name + "'";
    return {};
}

uint32_t colourOf(char c) {
    switch (c) {
        case 'R':
            return kStripRed;
        case 'G':
            return kStripGreen;
        case 'Y':
            return kStripYellow;
        default:
            return kStripBlack;
    }
}

Rgba rgbaOf(uint32_t bgr) {
    return {static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
            static_cast<uint8_t>((bgr >> 16) & 0xFF), 255};
}

// Strip 0 of each list is fixed: 8 red and 8 black (Single), 5 red, 6 green and 5 yellow
// (Colored), four times over, one row thick.
std::string firstStrip(BorderStripList list) {
    const std::string period = list == BorderStripList::Single
                                   ? std::string(8, 'R') + std::string(8, 'K')
                                   : std::string(5, 'R') + std::string(6, 'G') + std::string(5, 'Y');
    return period + period + period + period;
}

struct ListState {
    BorderStripList list;
    std::string folder;
    std::string allowed;
    int index = 0;
    std::set<std::string> seen;
};

}  // namespace

std::vector<Picture> borderStripPictures(const std::string& definitions, std::string& error) {
    ListState single{BorderStripList::Single, "borders/single/", "RK", 0, {}};
    ListState colored{BorderStripList::Colored, "borders/colored/", "RGYK", 0, {}};
    ListState* current = nullptr;
    std::vector<Picture> out;
    std::istringstream in(definitions);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::vector<Picture>{};
    };
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w[0] == "[single]" || w[0] == "[colored]") {
            current = w[0] == "[single]" ? &single : &colored;
            continue;
        }
        if (!current) return fail("a strip before [single] or [colored]");
        if (w.size() < 2) return fail("expected: thickness motif arguments");
        const int b = std::atoi(w[0].c_str());
        const int expected = borderStripThickness(current->list, current->index);
        if (expected == 0) return fail("more strips than the list holds");
        if (b != expected)
            return fail("strip " + std::to_string(current->index) + " must be " + std::to_string(expected) +
                        " thick");
        std::string motifError;
        const Motif motif = makeMotif(b, w[1], std::vector<std::string>(w.begin() + 2, w.end()), motifError);
        if (!motif) return fail(motifError);
        std::string band;
        for (int r = 0; r < b; ++r)
            for (int x = 0; x < kStripWidth; ++x) {
                const char c = motif(x, r);
                if (current->allowed.find(c) == std::string::npos)
                    return fail(std::string("colour '") + c + "' is not allowed in this list");
                if (motif(x + kStripWidth, r) != c)
                    return fail("the pattern does not repeat within 64 columns");
                band.push_back(c);
            }
        if (std::count(band.begin(), band.end(), band[0]) == static_cast<long>(band.size()))
            return fail("a strip needs more than one colour");
        if (!current->seen.insert(band).second) return fail("the same strip stands earlier in the list");
        if (current->index == 0 && band != firstStrip(current->list))
            return fail("strip 0 of this list is fixed: " + firstStrip(current->list).substr(0, 16) +
                        " repeated");
        Image image(kStripWidth, kStripHeight, rgbaOf(kStripWhite));
        const int top = borderStripBandTop(b);
        for (int r = 0; r < b; ++r)
            for (int x = 0; x < kStripWidth; ++x)
                image.at(x, top + r) = rgbaOf(colourOf(band[static_cast<size_t>(r * kStripWidth + x)]));
        out.push_back({current->folder + std::to_string(current->index) + ".png", image});
        ++current->index;
    }
    if (single.index != kSingleStrips || colored.index != kColoredStrips) {
        error = "the lists hold " + std::to_string(single.index) + " single and " +
                std::to_string(colored.index) + " colored strips, not " + std::to_string(kSingleStrips) +
                " and " + std::to_string(kColoredStrips);
        return {};
    }
    return out;
}

}  // namespace glow::pictures
