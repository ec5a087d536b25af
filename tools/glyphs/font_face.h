// One outline font opened with FreeType at a fixed pixel size, rendering
// characters unhinted into anti-aliased coverage bitmaps. Unhinted outlines
// keep every glyph's shape and advance exact, so images scale down cleanly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GlyphCoverage {
    int left = 0;       // column of the first bitmap pixel, relative to the pen
    int top = 0;        // rows from the first bitmap row up to the baseline
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;  // width * rows, 0 to 255
    double advance = 0;  // pen advance in pixels

    uint8_t at(int x, int y) const { return coverage[static_cast<size_t>(y) * width + x]; }
};

class FontFace {
public:
    FontFace(const std::string& path, double pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Empty when the font opened; otherwise why it did not.
    const std::string& error() const { return error_; }
    // Renders the character with the pen shifted right by `penOffset` pixels
    // (0 to 1). False when the font has no such character.
    bool render(char32_t character, double penOffset, GlyphCoverage& out);

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
    std::string error_;
};
