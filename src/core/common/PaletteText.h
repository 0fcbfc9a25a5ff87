#pragma once
// Palette text: "/" then each colour as its name or "$" + 8 hex digits, each followed by "/".
// The saved list: "!" then each palette text followed by "!".
#include <array>
#include <string>
#include <vector>

#include "core/common/Color.h"
#include "core/common/Result.h"

namespace glow {

std::string paletteEntry(Color c);
std::string paletteText(const std::vector<Color>& colors);

// One entry back to its colour: a colour name (the written ones and the system-colour names,
// which resolve through a fixed table so an entry means one colour everywhere), "$" and hex
// digits, or a decimal number. Anything else, and numbers beyond 24 bits, is the conversion
// error "'<entry>' is not a valid integer value".
Result<Color> parsePaletteEntry(const std::string& entry);
// The colours of a palette text: the entries after the first character, each up to the next
// "/"; text after the last "/" is not an entry. "" and "/" are the empty palette.
Result<std::vector<Color>> parsePalette(const std::string& text);
// The number of "/" in a palette text (colours + 1 for a well-formed one).
int paletteSlashes(const std::string& text);

// The palettes of a saved list: after the first character, each up to the next "!"; a last
// palette without its closing "!" runs to the end of the text.
std::vector<std::string> savedPaletteTexts(const std::string& saved);
// A saved list every palette of which starts with "/" (or is empty) and reads without error.
Status validateSavedPalettes(const std::string& saved);

// The four built-in palettes P1..P4 as colour lists and as text.
const std::array<std::vector<Color>, 4>& defaultPaletteColors();
const std::array<std::string, 4>& defaultPalettes();
// "!" P1 "!" P2 "!" P3 "!" P4 "!"
std::string defaultSavedPalettes();

}  // namespace glow
