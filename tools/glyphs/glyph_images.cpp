#include "glyph_images.h"

#include <algorithm>
#include <cmath>

#include "render/glyph_names.h"

namespace {

// Letters, descenders and the tallest signs all fit between 3 and 48 pixels,
// leaving a little air between lines set one image height apart.
constexpr double FONT_SIZE = 47.0;
constexpr int BASELINE = 37;
// Extra room around every letter, so bold letters stay apart at small sizes.
constexpr double TRACKING = 2.0;

// The character each image shows. The apostrophe is the typographic one; the
// backtick draws it mirrored.
char32_t characterOf(unsigned char byte) { return byte == '\'' ? U'\u2019' : byte; }

}  // namespace

double glyphFontSize() { return FONT_SIZE; }

std::map<std::string, Image> glyphImages(FontFace& font, std::vector<std::string>& errors) {
    std::map<std::string, Image> images;
    for (int c = 0; c < 128; ++c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const std::string name = glyphTextureName(byte);
        if (name.empty() || glyphMirrored(byte)) continue;
        GlyphCoverage glyph;
        if (!font.render(characterOf(byte), 0.0, glyph)) {
            errors.push_back(name + ": the font has no such character");
            continue;
        }
        const double advance = glyph.advance + TRACKING;
        int width = static_cast<int>(std::lround(advance / 0.9));
        // The pen sits where the advance is centred in the image; a letter
        // reaching left of its pen (such as "j") moves right to stay whole.
        double pen = (width - glyph.advance) * 0.5;
        pen += std::max(0.0, -(pen + glyph.left));
        width = std::max(width, static_cast<int>(std::ceil(pen + glyph.left + glyph.width)));
        const double penWhole = std::floor(pen);
        if (!font.render(characterOf(byte), pen - penWhole, glyph)) continue;
        const int originX = static_cast<int>(penWhole) + glyph.left;
        const int originY = BASELINE - glyph.top;
        Image image(width, GLYPH_IMAGE_HEIGHT, Rgba{255, 255, 255, 0});
        bool clipped = false;
        for (int y = 0; y < glyph.rows; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const uint8_t coverage = glyph.at(x, y);
                if (coverage == 0) continue;
                const int px = originX + x, py = originY + y;
                if (px < 0 || py < 0 || px >= width || py >= GLYPH_IMAGE_HEIGHT) {
                    clipped = true;
                    continue;
                }
                image.at(px, py).a = coverage;
            }
        }
        if (clipped) errors.push_back(name + ": the letter does not fit its image");
        else images[name] = std::move(image);
    }
    return images;
}
