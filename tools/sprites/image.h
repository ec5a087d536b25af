// An RGBA image with 8 bits per channel, rows top first, and the few pixel
// operations the sprite sources need. Pixels outside the image are never
// touched: every operation clips to the image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // width * height, row-major

    Image() = default;
    Image(int w, int h, Rgba fill = {});

    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Image&) const = default;
};

// Source-over blend of `top` onto `bottom` (straight alpha).
Rgba blendOver(Rgba bottom, Rgba top);

// Draws `src` over `dst` with its top-left corner at (x, y).
void drawOver(Image& dst, const Image& src, int x, int y);

// Copies the w x h block of `src` at (sx, sy) into `dst` at (dx, dy), replacing pixels.
void copyBlock(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h);

Image mirrored(const Image& image);  // left-right
Image flipped(const Image& image);   // top-bottom
Image scaled(const Image& image, int factor);  // each pixel becomes factor x factor

// Encodes as PNG (RGBA, 8 bits). Returns an empty string on success, else the reason.
std::string writePng(const std::string& path, const Image& image);
std::vector<unsigned char> encodePng(const Image& image);
// Decodes a PNG file to RGBA; false when it cannot be read.
bool readPng(const std::string& path, Image& image);
