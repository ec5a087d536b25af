// The glyph images the game's text is drawn from: one per glyph name, 50
// pixels tall, white with the letter's soft coverage as alpha. Each image is
// its character's advance ÷ 0.9 wide, with the advance centred, so the game's
// layout (pen moves 0.9 of the image width) spaces letters as the font does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "font_face.h"
#include "image.h"

constexpr int GLYPH_IMAGE_HEIGHT = 50;

// Every glyph image by texture name ("font/a", "font/_a", "font/period" ...).
// Problems (a character the font lacks, ink leaving the image) land in
// `errors`, and no image is made for that glyph.
std::map<std::string, Image> glyphImages(FontFace& font, std::vector<std::string>& errors);

// The pixel size the glyph font is opened at.
double glyphFontSize();
