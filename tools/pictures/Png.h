#pragma once
// A small PNG writer whose bytes depend on the pixels alone: its own deflate (fixed Huffman
// codes, greedy matching), a fixed filter choice per row, no time or text chunks. So the
// committed pictures can be regenerated and compared byte for byte on any machine.
#include <cstdint>
#include <string>
#include <vector>

namespace glow::pictures {

// 8-bit RGBA, row by row from the top.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Image() = default;
    Image(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// zlib stream (RFC 1950) of `data`, deflated with fixed Huffman codes.
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data);

// The PNG file of `image`: RGB (colour type 2) when every pixel is opaque, else RGBA.
std::vector<uint8_t> encodePng(const Image& image);

// Writes `bytes` to `path`, creating the folders on the way; false on failure.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace glow::pictures
