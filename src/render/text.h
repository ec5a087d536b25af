// Text drawn from one glyph image per byte. A string is laid out in line
// units: a glyph of image width w pixels is w/50 wide and one line tall (the
// images are 50 pixels tall), the pen advances 0.9·w/50 after it, 0.8 after a
// space, and a line feed starts a new line one unit lower. The caller's
// model-view matrix maps line units to the screen.
#pragma once

#include <cstddef>
#include <string_view>

#include "render/texture_registry.h"

// The glyph of every byte value (none for bytes without a glyph) and whether
// it is drawn flipped left to right. Filled once by loadFonts.
struct GlyphTable {
    const TextureRecord* glyph[256] = {};
    bool mirrored[256] = {};
};

extern GlyphTable glyphTable;

// Requests every glyph image (linear, kept for the run, clamped) and sets the
// mirror flags.
void loadFonts(TextureRegistry& registry = textureRegistry());

// The width of the widest line times scale.
double textWidth(std::string_view text, double scale);

// How far the travelling wave lifts the byte at `index` of a string `length`
// bytes long at clock time `clockMs` (negative is up, in line units). The
// bump moves one character per 300 ms and wraps around.
float textWaveLift(size_t index, size_t length, double clockMs, float amplitude);

// Draws the string at the current model-view matrix with the current program
// ("Text", coloured by the caller). Effect 1 with a positive amplitude lifts
// the letters in the travelling wave, unless the "text effect" setting is off.
void drawText(std::string_view text, int effect, float amplitude);
