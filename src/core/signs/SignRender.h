#pragma once
// The glyph drawer of both sign families: a glyph code (or an inline graphic) is fetched from
// the bitmap sign fonts, coloured by one of the 40 colour types into the two bit planes, and
// added to the 16-row page or to the 32-row text line.
//
// The fonts and graphics come in as tables (SignFonts16, SignFonts32), so a small synthetic font
// renders exactly like the built-in ones; every index and code is checked before it is used, and
// a code, font or graphic that is not there draws nothing.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/common/Random.h"
#include "core/signs/SignPlanes.h"

namespace glow {

// The 16-row fonts (14 fonts: 0..9 Persian, base 97 x font, glyph codes 1..97; 10..13 English,
// base 970 + 83 x (font - 10), codes 98..180 looked up as code - 97) and the inline symbols.
// Glyph c of the font with base b is columns index[b + c - 1] up to, not including,
// index[b + c]; column 0 of a glyph is its rightmost. Inline symbol n is the words from
// symbolIndex[n] up to symbolIndex[n + 1].
struct SignFonts16 {
    std::span<const uint16_t> index;  // SignFontIndex, 1303 entries
    std::span<const uint16_t> columns;
    std::span<const uint16_t> symbolIndex;  // 209 entries
    std::span<const uint16_t> symbolWords;
};
// The 32-row fonts: 11 tables in the 12-px and the 16-px drawing (0..7 Persian, base 97 x
// table; 8..10 English, base 776 + 83 x (table - 8)), 1026 index entries each.
struct SignFonts32 {
    std::span<const uint16_t> index12;
    std::span<const uint16_t> columns12;
    std::span<const uint16_t> index16;
    std::span<const uint16_t> columns16;
};
// The fonts and symbols the program ships.
SignFonts16 builtInSignFonts16();
SignFonts32 builtInSignFonts32();

inline constexpr int kSignFonts16 = 14;
inline constexpr int kFirstEnglishFont16 = 10;
inline constexpr int kSignTables32 = 11;
inline constexpr int kFirstEnglishTable32 = 8;
inline constexpr int kColourTypes = 40;

// Glyph sizes of the 32 family (low nibble of a record's size byte).
enum GlyphSize : uint8_t { Size12 = 0, Size16 = 1, Size24 = 2, Size32 = 3 };
inline bool isDoubledSize(int size) { return size == Size24 || size == Size32; }

// The glyph drawer's working state, one per family and play. The fonts in force are font
// numbers 0..13 in the 16 family and table numbers 0..10 in the 32 family.
struct SignDrawState {
    uint8_t persianFont = 2;    // PersianFontInForce: for glyph codes up to 97
    uint8_t englishFont = 10;   // EnglishFontInForce: for codes from 98
    uint8_t previousClass = 8;  // PreviousGlyphClass: GlyphClass of the glyph drawn just before
    uint8_t rainbowPhase = 0;   // RainbowPhase 0..2, shared by the colour codes 9, 16, 17, 18
    uint8_t colour = 0;         // the colour code in force
    uint8_t invert = 0;         // bit 7 inverts plane A, bit 6 plane B
    uint8_t size = Size16;      // 32: the glyph size in force

    // The state a page (16) starts with: Persian font 2, English font 10.
    static SignDrawState family16();
    // The state a line (32) starts with before its record: Persian table 0, English table 8.
    static SignDrawState family32();
    // A program starts playing: the rainbow starts from its first phase.
    void startPlay() { rainbowPhase = 0; }
};

// The glyph drawer's buffers for one glyph, reused from glyph to glyph. `columns` are the
// GlyphColumns (GlyphWidth = their number), column 0 the glyph's rightmost; `outline` the
// ContourColumns or ShadowColumns of the glyph last coloured; `planeA` and `planeB` the glyph
// in its colour type.
template <class Word>
struct SignGlyph {
    std::vector<Word> columns;
    std::vector<Word> outline;
    std::vector<Word> planeA;
    std::vector<Word> planeB;
    int width() const { return static_cast<int>(columns.size()); }
};
using SignGlyph16 = SignGlyph<uint16_t>;
using SignGlyph32 = SignGlyph<uint32_t>;

// --- glyph lookup -------------------------------------------------------------------------

// 16: the glyph of `code` (0..180) in the font in force for its script; a space is four blank
// columns; a glyph of class 8 gets one blank column after it. A code above 180, a font above
// 13 or a glyph outside the tables gives no columns.
void LookupSignGlyph(const SignFonts16& fonts, uint8_t code, const SignDrawState& state, SignGlyph16& glyph);
// 16: inline symbol n (counted from 0) and one blank column; nothing for a symbol not there.
void LoadInlineGraphic(const SignFonts16& fonts, int n, SignGlyph16& glyph);

// 32: the glyph at the size in force: 12 and 16 px shifted into rows 8..23, 24 and 32 px the
// 12-px and 16-px glyphs doubled both ways and smoothed; class 8 adds one blank column (two
// when doubled). A table above 10 draws nothing.
void LookupSignGlyph(const SignFonts32& fonts, uint8_t code, const SignDrawState& state, SignGlyph32& glyph);
// The stair steps of doubled diagonals filled in, between each pair of neighbouring doubled
// columns that come from different font columns.
void SmoothDoubledGlyph(SignGlyph32& glyph);
// The width the glyph will take at the size in force, without drawing it.
int MeasureGlyph(const SignFonts32& fonts, uint8_t code, const SignDrawState& state);

// --- outlines -----------------------------------------------------------------------------

// The thin outline (the glyph's pixels that end a vertical or horizontal run) or, with `bold`,
// the pixels just outside the glyph. A run starting in column 0 continues the glyph before it
// when `previousClass` is 0. A bold outline after a class-8 glyph first moves the glyph one
// column on, with a blank column 0 in front, so the outline has room on that side.
// `outline` is rebuilt with the glyph's width; nothing outside the glyph is marked. An empty
// glyph (a code that draws nothing) stays empty.
template <class Word>
void ComputeContour(SignGlyph<Word>& glyph, bool bold, uint8_t previousClass);
// Into `outline`: column i = glyph column i - 1 one row down, where the glyph is dark; column 0
// empty. The shadow falls one row down and one column towards the end of the page.
template <class Word>
void ComputeShadow(SignGlyph<Word>& glyph);

// --- colour types -------------------------------------------------------------------------

// The two masks of colour codes 0..18 (plane A, plane B) for the given phase of the rainbow
// codes 9, 16 and 18; code 17 gives all / all (its thirds are cut per column).
struct PlaneMasks {
    uint32_t a = 0;
    uint32_t b = 0;
    bool operator==(const PlaneMasks&) const = default;
};
PlaneMasks colourMasks16(uint8_t code, uint8_t rainbowPhase);
PlaneMasks colourMasks32(uint8_t code, uint8_t rainbowPhase, int size);

// Into `planeA` and `planeB`: the glyph in the colour type `colour`, for the 16 (16-bit) or 32
// (32-bit) family: the masks, the Rainbow2 thirds, the outlines or the shadow, with
// PreviousGlyphClass from `state`. Advances RainbowPhase after a rainbow code. A bold contour
// may widen the glyph by one column (see ComputeContour). A code above 39 leaves both planes
// dark. `size` matters to the 32 family's masks only.
template <class Word>
void ApplyColourType(SignGlyph<Word>& glyph, uint8_t colour, int size, SignDrawState& state);

// 16: adds the glyph in `colour` to the page at PageWidth + 1, advances PageWidth, records its
// span in GlyphWidths when it ends inside the display, and inverts its columns (the blank gap
// too) in plane A when `fontByte` bit 7 is set and in plane B for bit 6.
void DrawGlyphInColourMode(SignGlyph16& glyph, uint8_t colour, uint8_t fontByte, SignDrawState& state,
                           SignPage16& page, int displayWidth);
// 32: adds the glyph in the colour code, size and invert flags in force to the line at
// TextWidth and advances TextWidth.
void ColourMasks(SignGlyph32& glyph, SignDrawState& state, SignLine32& line);

// --- attribute records --------------------------------------------------------------------

// 16: record FE F C: F AND 0x3F above 9 sets the English font in force, else the Persian one;
// F's bits 7 and 6 are the invert bits, C the colour code.
void applyRecord16(SignDrawState& state, uint8_t fontByte, uint8_t colour);

// 32: the table a record's font byte names: 0..7 as they are, 8 a Persian table drawn at
// random (Random(8)), 12 an English table drawn at random (8 + Random(3)), 9..11 the byte - 1.
// Other bytes give a table above 10, which draws nothing.
uint8_t ResolveSignFont32(uint8_t fontByte, Random& random);
// The preview strip's resolution, without chance: 8 is Persian table 1, 12 English table 8.
uint8_t ResolvePreviewFont32(uint8_t fontByte);
// 32: a 7-byte record FE size font colour flags 0 0 whose font byte is already a table number:
// the table sets the Persian (below 8) or English font in force; size, colour and flags follow.
void applyRecord32(SignDrawState& state, const uint8_t* record);

// One glyph of the 32 family drawn at TextWidth with the attributes in force (LookupSignGlyph,
// then ColourMasks), PreviousGlyphClass updated: what the player's text effects call per glyph.
void DrawSignGlyph32(const SignFonts32& fonts, uint8_t code, SignDrawState& state, SignGlyph32& scratch,
                     SignLine32& line);

}  // namespace glow
