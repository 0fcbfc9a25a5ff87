#pragma once
// Small helpers for the line-oriented text sources of the data we make ourselves (sign fonts,
// graphics galleries): lines, words and whole numbers, with no locale involved.
#include <string_view>
#include <vector>

namespace glow::text {

// The lines of text, split at '\n' (a last line without one counts too).
std::vector<std::string_view> splitLines(std::string_view text);
std::string_view trimLeft(std::string_view s);
std::string_view trimRight(std::string_view s);  // also drops a '\r'
// Splits off the first word of s (words are separated by spaces or tabs).
std::string_view nextWord(std::string_view& s);
// The whole of s as a decimal number.
bool toInt(std::string_view s, int& out);

}  // namespace glow::text
