/*
 * Turns glyph codes into lit columns for both sign families: a code is found in the font tables
 * through their index, widened or doubled for the 32-row sizes, and then split into two colour
 * planes by its colour type. The colour type is either a pair of row masks (codes 0..18), an
 * outline mix (19..33) or a shadow mix (34..39). The finished columns are appended to a 16-row
 * page or a 32-row line, each of which keeps its own width counter. SignDrawState is shared across
 * glyphs: it carries the fonts in force, the colour, the invert bits, the size, the rainbow phase
 * and the class of the previous glyph, and the drawing calls update it in order.
 */
#include "core/signs/SignRender.h"

#include <algorithm>
#include <type_traits>

#include "core/signs/fonts/SignFontTables.h"
#include "core/signs/fonts/SignGlyphClass.h"
#include "core/signs/graphics/GraphicGallery.h"
#include "core/signs/graphics/GraphicTables.h"

namespace glow {

namespace {

// Each Persian font holds glyph codes 1..97; English fonts hold 83 glyphs, reached as codes
// 98..180, so kLastCode is 97 + 83.
constexpr int kPersianGlyphs = 97;
constexpr int kEnglishGlyphs = 83;
constexpr uint8_t kLastCode = 180;
constexpr int kSpaceWidth = 4;
// The inline symbols use a window of this many entries of the graphic library's index, so symbols
// 0..207 can be looked up.
constexpr int kSymbolIndexEntries = 209;

// These four codes change their masks from glyph to glyph, so ApplyColourType advances the shared
// phase after each of them.
bool isRainbowCode(uint8_t code) { return code == 9 || code == 16 || code == 17 || code == 18; }

// The columns [begin, end) of `columns` that `index` gives to entry `entry`, or nothing when
// the index or the columns do not hold them.
std::span<const uint16_t> indexedRange(std::span<const uint16_t> index, std::span<const uint16_t> columns,
                                       size_t entry) {
    // Both index[entry] and index[entry + 1] must exist; an index of 5 entries serves entries 0..3
    // only.
    if (entry + 1 >= index.size()) return {};
    const size_t begin = index[entry];
    const size_t end = index[entry + 1];
    // A reversed or overlong range gives an empty span, which the callers treat as a glyph that
    // draws nothing.
    if (begin > end || end > columns.size()) return {};
    return columns.subspan(begin, end - begin);
}

// Glyph `code` of a font whose Persian fonts come first (`persianFonts` of them, base 97 x
// font) and whose English fonts follow (base persianFonts x 97 + 83 x (font - persianFonts)).
std::span<const uint16_t> fontGlyph(std::span<const uint16_t> index, std::span<const uint16_t> columns,
                                    int fonts, int persianFonts, int font, uint8_t code) {
    // Code 0 is the space, which callers handle before this lookup, so here it finds nothing.
    if (font < 0 || font >= fonts || code == 0 || code > kLastCode) return {};
    size_t base = 0;
    int c = code;
    if (font < persianFonts) {
        if (c > kPersianGlyphs) return {};
        base = static_cast<size_t>(kPersianGlyphs) * font;
    } else {
        // Example in the 32 family: code 100 in English table 9 gives c = 3, base = 97 x 8 + 83 x
        // 1 = 859, and index entry 861.
        c -= kPersianGlyphs;
        if (c < 1 || c > kEnglishGlyphs) return {};
        base = static_cast<size_t>(kPersianGlyphs) * persianFonts +
               static_cast<size_t>(kEnglishGlyphs) * (font - persianFonts);
    }
    return indexedRange(index, columns, base + c - 1);
}

int fontFor(uint8_t code, const SignDrawState& state) {
    // The script is chosen by code alone: 1..97 use the Persian font in force and 98..180 the
    // English one.
    return code > kPersianGlyphs ? state.englishFont : state.persianFont;
}

// An unknown size counts as 16 px, which also keeps mask32's per-size tables indexed within 0..3.
int effectiveSize(int size) { return size >= Size12 && size <= Size32 ? size : Size16; }

std::span<const uint16_t> glyph32(const SignFonts32& fonts, uint8_t code, const SignDrawState& state) {
    // The 12 and 24 px sizes draw from the 12-px tables; the 16 and 32 px sizes draw from the
    // 16-px tables, since 24 and 32 are these glyphs doubled.
    const bool small = effectiveSize(state.size) == Size12 || effectiveSize(state.size) == Size24;
    return fontGlyph(small ? fonts.index12 : fonts.index16, small ? fonts.columns12 : fonts.columns16,
                     kSignTables32, kFirstEnglishTable32, fontFor(code, state), code);
}

// Font row r becomes rows 2r and 2r + 1.
uint32_t doubleRows(uint16_t word) {
    uint32_t x = word;
    // The bits are spread to the even positions, and the final OR copies each bit into the odd
    // position above it. For example, word 0b101 becomes 0x11 and then 0x33.
    x = (x | (x << 8)) & 0x00FF00FFu;
    x = (x | (x << 4)) & 0x0F0F0F0Fu;
    x = (x | (x << 2)) & 0x33333333u;
    x = (x | (x << 1)) & 0x55555555u;
    return x | (x << 1);
}

// The 16-row masks by name, and their 32-row forms per size.
enum MaskName : uint8_t { None, All, Top8, Bottom8, TopMiddle, MiddleBottom, TopBottom };

struct MaskPair {
    MaskName a, b;
};

// Indexed by colour code after phaseCode; plane A takes the glyph through mask a and plane B
// through mask b.
constexpr MaskPair kBaseMasks[19] = {
    {All, None},                // 0 Color1
    {None, All},                // 1 Color2
    {All, All},                 // 2 Color3
    {Bottom8, Top8},            // 3 Color2,Color1
    {Top8, Bottom8},            // 4 Color1,Color2
    {All, Top8},                // 5 Color3,Color1
    {All, Bottom8},             // 6 Color1,Color3
    {Bottom8, All},             // 7 Color2,Color3
    {Top8, All},                // 8 Color3,Color2
    {None, None},               // 9 Rainbow: by phase
    {MiddleBottom, TopMiddle},  // 10 Color2,Color3,Color1
    {MiddleBottom, TopBottom},  // 11 Color2,Color1,Color3
    {TopBottom, TopMiddle},     // 12 Color3,Color2,Color1
    {TopMiddle, TopBottom},     // 13 Color3,Color1,Color2
    {TopMiddle, MiddleBottom},  // 14 Color1,Color3,Color2
    {TopBottom, MiddleBottom},  // 15 Color1,Color2,Color3
    {None, None},               // 16 Rainbow1: by phase
    {All, All},                 // 17 Rainbow2: thirds cut per column
    {None, None},               // 18 Mix: by phase
};

// The code a rainbow code takes in each phase.
uint8_t phaseCode(uint8_t code, uint8_t phase) {
    static constexpr uint8_t kRainbow[3] = {4, 5, 7};
    static constexpr uint8_t kRainbow1[3] = {13, 10, 15};
    static constexpr uint8_t kMix[3] = {1, 0, 2};
    // Taking the phase modulo 3 keeps the table index inside the three entries whatever phase is
    // passed. For example, code 9 in phase 1 draws as code 5.
    phase %= 3;
    switch (code) {
        case 9:
            return kRainbow[phase];
        case 16:
            return kRainbow1[phase];
        case 18:
            return kMix[phase];
        default:
            return code;
    }
}

// Bit 0 is the top row, so Top8 covers rows 0..7 and TopBottom covers rows 0..4 and 11..15.
uint32_t mask16(MaskName m) {
    switch (m) {
        case None:
            return 0;
        case All:
            return 0xFFFF;
        case Top8:
            return 0x00FF;
        case Bottom8:
            return 0xFF00;
        case TopMiddle:
            return 0x07FF;
        case MiddleBottom:
            return 0xFFE0;
        case TopBottom:
            return 0xF81F;
    }
    return 0;
}

// The half masks split the 32 rows evenly. The three-part masks follow the size, because the glyph
// fills different rows at each size (rows 8..23 when not doubled).
uint32_t mask32(MaskName m, int size) {
    static constexpr uint32_t kTopMiddle[4] = {0x0003FC00u, 0x0007FF00u, 0x000FFFF0u, 0x001FFFFFu};
    static constexpr uint32_t kMiddleBottom[4] = {0x003FC000u, 0x00FFE000u, 0x0FFFF000u, 0xFFFFF800u};
    static constexpr uint32_t kTopBottom[4] = {0x003C3C00u, 0x00F81F00u, 0x0FF00FF0u, 0xFFE007FFu};
    const int s = effectiveSize(size);
    switch (m) {
        case None:
            return 0;
        case All:
            return 0xFFFFFFFFu;
        case Top8:
            return 0x0000FFFFu;
        case Bottom8:
            return 0xFFFF0000u;
        case TopMiddle:
            return kTopMiddle[s];
        case MiddleBottom:
            return kMiddleBottom[s];
        case TopBottom:
            return kTopBottom[s];
    }
    return 0;
}

// What each plane of codes 19..39 shows: the glyph G, the outline or shadow O, or a mix.
enum Part : uint8_t { Dark, G, O, GxorO, GorO };
struct OutlineRow {
    Part a, b;
};
// Indexed by colour - 19: rows 0..8 are the thin outline codes, 9..14 the bold ones and 15..20 the
// shadow codes.
constexpr OutlineRow kOutlineTable[21] = {
    // thin outline 19..27
    {GxorO, O},
    {G, O},
    {O, GxorO},
    {O, G},
    {G, GxorO},
    {GxorO, G},
    {Dark, O},
    {O, Dark},
    {O, O},
    // bold outline 28..33
    {G, O},
    {GorO, O},
    {O, G},
    {O, GorO},
    {G, GorO},
    {GorO, G},
    // shadow 34..39
    {O, GorO},
    {O, G},
    {GorO, O},
    {G, O},
    {G, GorO},
    {GorO, G}};

template <class Word>
Word combine(Part p, Word g, Word o) {
    switch (p) {
        case Dark:
            return 0;
        case G:
            return g;
        case O:
            return o;
        case GxorO:
            return static_cast<Word>(g ^ o);
        case GorO:
            return static_cast<Word>(g | o);
    }
    return 0;
}

// Rainbow2: one plane cleared per third of the glyph, by phase.
template <class Word>
void cutThirds(SignGlyph<Word>& glyph, uint8_t phase) {
    const int w = glyph.width();
    // With w = 10 and t = 3: phase 0 clears A in columns 0..2 and B in 3..5; phase 1 clears A in
    // 4..6 and B in 7..9; phase 2 clears B in 0..2 and A in 7..9.
    const int t = w / 3;
    for (int o = 0; o < w; ++o) {
        bool clearA = false, clearB = false;
        switch (phase % 3) {
            case 0:
                clearA = o < t;
                clearB = o >= t && o < 2 * t;
                break;
            case 1:
                clearA = o > t && o <= 2 * t;
                clearB = o > 2 * t;
                break;
            default:
                clearB = o < t;
                clearA = o > 2 * t;
                break;
        }
        if (clearA) glyph.planeA[o] = 0;
        if (clearB) glyph.planeB[o] = 0;
    }
}

}  // namespace

SignFonts16 builtInSignFonts16() {
    // The symbol index is a 209-entry slice of the graphic library index starting at
    // kSymbolIndexStart; the symbol words are addressed through it.
    return SignFonts16{
        SignFontIndex, SignFontColumns,
        std::span<const uint16_t>(GraphicLibraryIndex).subspan(kSymbolIndexStart, kSymbolIndexEntries),
        GraphicSymbolWords};
}

SignFonts32 builtInSignFonts32() {
    return SignFonts32{Font12Index, Font12Columns, Font16Index, Font16Columns};
}

SignDrawState SignDrawState::family16() { return SignDrawState{}; }

SignDrawState SignDrawState::family32() {
    SignDrawState s;
    s.persianFont = 0;
    // The 32 family numbers its English tables from 8, whereas the 16 family numbers its English
    // fonts from 10.
    s.englishFont = kFirstEnglishTable32;
    return s;
}

void LookupSignGlyph(const SignFonts16& fonts, uint8_t code, const SignDrawState& state, SignGlyph16& glyph) {
    glyph.columns.clear();
    if (code == 0) {
        // A space needs no font: it is always four blank columns in any font.
        glyph.columns.assign(kSpaceWidth, 0);
        return;
    }
    const std::span<const uint16_t> source =
        fontGlyph(fonts.index, fonts.columns, kSignFonts16, kFirstEnglishFont16, fontFor(code, state), code);
    // A glyph missing from the tables leaves the columns empty, so nothing is drawn and no width
    // is added.
    if (source.empty()) return;
    glyph.columns.assign(source.begin(), source.end());
    // Class-8 glyphs are followed by a blank gap column, which is kept as part of the glyph.
    if (GlyphClass[code] == 8) glyph.columns.push_back(0);
}

void LoadInlineGraphic(const SignFonts16& fonts, int n, SignGlyph16& glyph) {
    glyph.columns.clear();
    if (n < 0) return;
    const std::span<const uint16_t> source =
        indexedRange(fonts.symbolIndex, fonts.symbolWords, static_cast<size_t>(n));
    if (source.empty()) return;
    glyph.columns.assign(source.begin(), source.end());
    glyph.columns.push_back(0);
}

void LookupSignGlyph(const SignFonts32& fonts, uint8_t code, const SignDrawState& state, SignGlyph32& glyph) {
    glyph.columns.clear();
    if (code == 0) {
        glyph.columns.assign(kSpaceWidth, 0);
        return;
    }
    const std::span<const uint16_t> source = glyph32(fonts, code, state);
    if (source.empty()) return;
    const bool doubled = isDoubledSize(effectiveSize(state.size));
    if (doubled) {
        glyph.columns.reserve(source.size() * 2 + 2);
        for (uint16_t word : source) {
            // Each font row becomes two rows and each font column two columns, so a 16-row glyph
            // fills all 32 rows.
            const uint32_t column = doubleRows(word);
            glyph.columns.push_back(column);
            glyph.columns.push_back(column);
        }
        // The smoothing relies on the columns coming in identical pairs, so it must run before the
        // class-8 padding is added.
        SmoothDoubledGlyph(glyph);
    } else {
        glyph.columns.reserve(source.size() + 1);
        // Shifting by 8 puts a glyph of up to 16 rows in rows 8..23, the middle of the 32-row
        // line.
        for (uint16_t word : source) glyph.columns.push_back(static_cast<uint32_t>(word) << 8);
    }
    // A doubled glyph gets two blank columns, so the gap keeps the same proportion as at single
    // size.
    if (GlyphClass[code] == 8) glyph.columns.resize(glyph.columns.size() + (doubled ? 2 : 1), 0);
}

void SmoothDoubledGlyph(SignGlyph32& glyph) {
    // Bits 2k + 1 for k = 0..14: the upper row of each boundary between doubled font rows.
    constexpr uint32_t kUpperRows = 0x2AAAAAAAu;
    std::vector<uint32_t>& c = glyph.columns;
    const int w = glyph.width();
    // The pairs (1,2), (3,4) and so on straddle the joins between font columns; columns 0 and 1
    // are copies of font column 0.
    for (int j = 1; j < w - 2; j += 2) {
        const uint32_t first = c[j];
        const uint32_t second = c[j + 1];
        // The first column steps down to the second (its lower row meets the second's upper
        // row), or up to it.
        const uint32_t down = (first >> 1) & second & kUpperRows;
        const uint32_t up = first & (second >> 1) & kUpperRows;
        c[j] = first | down | (up << 1);
        c[j + 1] = second | (down << 1) | up;
    }
}

int MeasureGlyph(const SignFonts32& fonts, uint8_t code, const SignDrawState& state) {
    if (code == 0) return kSpaceWidth;
    const std::span<const uint16_t> source = glyph32(fonts, code, state);
    if (source.empty()) return 0;
    const bool doubled = isDoubledSize(effectiveSize(state.size));
    // This width must match LookupSignGlyph for the same code and state, so that measuring a line
    // lays it out the way drawing will.
    int width = static_cast<int>(source.size()) * (doubled ? 2 : 1);
    if (GlyphClass[code] == 8) width += doubled ? 2 : 1;
    return width;
}

template <class Word>
void ComputeContour(SignGlyph<Word>& glyph, bool bold, uint8_t previousClass) {
    constexpr Word kAll = static_cast<Word>(~Word{0});
    std::vector<Word>& c = glyph.columns;
    if (c.empty()) {
        glyph.outline.clear();
        return;
    }
    // Inserting the column changes the glyph's width, so w is read only afterwards.
    if (bold && previousClass == 8) c.insert(c.begin(), Word{0});
    const size_t w = c.size();
    glyph.outline.assign(w, 0);
    for (size_t i = 0; i < w; ++i) {
        const Word col = c[i];
        // Both shifts bring in zeros, so the top and bottom rows always count as the edges of a
        // run.
        const Word up = static_cast<Word>(col >> 1);
        const Word down = static_cast<Word>(col << 1);
        if (bold) {
            // Outside the glyph: above and below every vertical run, before and after every
            // horizontal one; pixels outside the glyph's rows and columns are dropped.
            const Word before = i > 0 ? c[i - 1] : Word{0};
            const Word after = i + 1 < w ? c[i + 1] : Word{0};
            glyph.outline[i] = static_cast<Word>((up | down | before | after) & ~col);
        } else {
            // Inside the glyph: the first and last pixel of every vertical and horizontal run.
            // A joined letter's first column continues the run of the glyph before it.
            const Word before = i > 0 ? c[i - 1] : (previousClass == 8 ? Word{0} : kAll);
            const Word after = i + 1 < w ? c[i + 1] : Word{0};
            glyph.outline[i] = static_cast<Word>(col & ~(down & up & before & after));
        }
    }
}

template <class Word>
void ComputeShadow(SignGlyph<Word>& glyph) {
    const std::vector<Word>& c = glyph.columns;
    glyph.outline.assign(c.size(), 0);
    // Starting at 1 leaves column 0 without shadow; the shadow never goes beyond the glyph's own
    // width.
    for (size_t i = 1; i < c.size(); ++i)
        glyph.outline[i] = static_cast<Word>(static_cast<Word>(c[i - 1] << 1) & ~c[i]);
}

template <class Word>
void ApplyColourType(SignGlyph<Word>& glyph, uint8_t colour, int size, SignDrawState& state) {
    constexpr bool k16 = std::is_same_v<Word, uint16_t>;
    // The outline is computed before the planes are sized, because a bold contour may add a column
    // and the planes must match the new width.
    if (colour >= 19 && colour <= 27)
        ComputeContour(glyph, false, state.previousClass);
    else if (colour >= 28 && colour <= 33)
        ComputeContour(glyph, true, state.previousClass);
    else if (colour >= 34 && colour < kColourTypes)
        ComputeShadow(glyph);
    const size_t w = glyph.columns.size();
    glyph.planeA.assign(w, 0);
    glyph.planeB.assign(w, 0);
    if (colour <= 18) {
        // The 16 family ignores size; the 32 family picks its masks by size.
        const PlaneMasks m =
            k16 ? colourMasks16(colour, state.rainbowPhase) : colourMasks32(colour, state.rainbowPhase, size);
        for (size_t i = 0; i < w; ++i) {
            glyph.planeA[i] = static_cast<Word>(glyph.columns[i] & m.a);
            glyph.planeB[i] = static_cast<Word>(glyph.columns[i] & m.b);
        }
        // The thirds are cut after masking, since code 17 first gives the whole glyph to both
        // planes.
        if (colour == 17) cutThirds(glyph, state.rainbowPhase);
        // The phase advances once per rainbow glyph, for example from 2 back to 0, so neighbouring
        // glyphs cycle through the three looks.
        if (isRainbowCode(colour)) state.rainbowPhase = static_cast<uint8_t>((state.rainbowPhase + 1) % 3);
    } else if (colour < kColourTypes) {
        const OutlineRow row = kOutlineTable[colour - 19];
        for (size_t i = 0; i < w; ++i) {
            glyph.planeA[i] = combine(row.a, glyph.columns[i], glyph.outline[i]);
            glyph.planeB[i] = combine(row.b, glyph.columns[i], glyph.outline[i]);
        }
    }
}

// The templates are defined in this source file, so only these two word types can be linked
// against.
template void ComputeContour<uint16_t>(SignGlyph16&, bool, uint8_t);
template void ComputeContour<uint32_t>(SignGlyph32&, bool, uint8_t);
template void ComputeShadow<uint16_t>(SignGlyph16&);
template void ComputeShadow<uint32_t>(SignGlyph32&);
template void ApplyColourType<uint16_t>(SignGlyph16&, uint8_t, int, SignDrawState&);
template void ApplyColourType<uint32_t>(SignGlyph32&, uint8_t, int, SignDrawState&);

PlaneMasks colourMasks16(uint8_t code, uint8_t rainbowPhase) {
    if (code > 18) return {};
    const MaskPair p = kBaseMasks[phaseCode(code, rainbowPhase)];
    return {mask16(p.a), mask16(p.b)};
}

PlaneMasks colourMasks32(uint8_t code, uint8_t rainbowPhase, int size) {
    if (code > 18) return {};
    const MaskPair p = kBaseMasks[phaseCode(code, rainbowPhase)];
    return {mask32(p.a, size), mask32(p.b, size)};
}

void DrawGlyphInColourMode(SignGlyph16& glyph, uint8_t colour, uint8_t fontByte, SignDrawState& state,
                           SignPage16& page, int displayWidth) {
    ApplyColourType(glyph, colour, 0, state);
    const size_t w = glyph.columns.size();
    const size_t start = page.width;
    page.reserveColumns(start + w);
    // The XOR covers whole words, so an inverted glyph also lights its blank columns, including
    // the class-8 gap.
    const uint16_t invertA = (fontByte & 0x80) ? 0xFFFF : 0;
    const uint16_t invertB = (fontByte & 0x40) ? 0xFFFF : 0;
    for (size_t i = 0; i < w; ++i) {
        // The glyph fills page columns start + 1 through start + w. For example, width 10 and a
        // 5-column glyph give columns 11..15 and a new width of 15.
        page.a[start + 1 + i] = static_cast<uint16_t>(glyph.planeA[i] ^ invertA);
        page.b[start + 1 + i] = static_cast<uint16_t>(glyph.planeB[i] ^ invertB);
    }
    page.width = static_cast<uint32_t>(start + w);
    // A glyph of no width is no span: the Word effects step over spans by their width.
    if (w > 0 && static_cast<int64_t>(start + w) < displayWidth)
        page.glyphWidths.push_back(static_cast<uint16_t>(w));
}

void ColourMasks(SignGlyph32& glyph, SignDrawState& state, SignLine32& line) {
    ApplyColourType(glyph, state.colour, state.size, state);
    const size_t w = glyph.columns.size();
    const size_t start = line.textWidth;
    line.reserveColumns(start + w);
    const uint32_t invertA = (state.invert & 0x80) ? 0xFFFFFFFFu : 0;
    const uint32_t invertB = (state.invert & 0x40) ? 0xFFFFFFFFu : 0;
    for (size_t i = 0; i < w; ++i) {
        // Unlike the 16-row page, the line is written from column TextWidth itself, with no offset
        // of one.
        line.a[start + i] = glyph.planeA[i] ^ invertA;
        line.b[start + i] = glyph.planeB[i] ^ invertB;
    }
    line.textWidth = static_cast<uint32_t>(start + w);
}

void applyRecord16(SignDrawState& state, uint8_t fontByte, uint8_t colour) {
    // Only the low six bits name the font; bits 7 and 6 are kept separately as the invert flags.
    const uint8_t font = fontByte & 0x3F;
    if (font >= kFirstEnglishFont16)
        state.englishFont = font;
    else
        state.persianFont = font;
    state.invert = fontByte & 0xC0;
    state.colour = colour;
}

uint8_t ResolveSignFont32(uint8_t fontByte, Random& random) {
    if (fontByte < 8) return fontByte;
    if (fontByte == 8) return static_cast<uint8_t>(random.next(8));
    if (fontByte == 12) return static_cast<uint8_t>(kFirstEnglishTable32 + random.next(3));
    // Bytes 9..11 map to English tables 8..10. Byte 13 and above give 12 or more, which fontGlyph
    // rejects.
    return static_cast<uint8_t>(fontByte - 1);
}

uint8_t ResolvePreviewFont32(uint8_t fontByte) {
    if (fontByte < 8) return fontByte;
    // The preview must look the same each time it is drawn, so the random choices become fixed
    // tables.
    if (fontByte == 8) return 1;
    if (fontByte == 12) return kFirstEnglishTable32;
    return static_cast<uint8_t>(fontByte - 1);
}

void applyRecord32(SignDrawState& state, const uint8_t* record) {
    // The record must hold at least five bytes: size at 1, table at 2, colour at 3 and flags at 4.
    const uint8_t table = record[2];
    if (table >= kFirstEnglishTable32)
        state.englishFont = table;
    else
        state.persianFont = table;
    state.size = record[1] & 0x0F;
    state.colour = record[3];
    state.invert = record[4] & 0xC0;
}

void DrawSignGlyph32(const SignFonts32& fonts, uint8_t code, SignDrawState& state, SignGlyph32& scratch,
                     SignLine32& line) {
    LookupSignGlyph(fonts, code, state, scratch);
    ColourMasks(scratch, state, line);
    // The class is recorded after drawing, so the next glyph's contour can tell whether this one
    // joined it.
    state.previousClass = GlyphClass[code];
}

}  // namespace glow
