/*
 * Splits text into lines and words, and reads whole decimal numbers, as views into the caller's
 * text, so every result is valid only while that text lives.
 */
#include "core/common/TextLines.h"

#include <charconv>

namespace glow::text {

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The <= runs the loop once more after a final '\n': "a\n" gives "a" and "", and "" gives a
    // single empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view nextWord(std::string_view& s) {
    s = trimLeft(s);
    size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

bool toInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Fails on trailing characters and on out-of-range values, as well as on text that is no
    // number.
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace glow::text
