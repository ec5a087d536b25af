/*
 * Measures and draws text from the glyph images kept in `glyphTable`. `textWidth` walks the same
 * advances that `drawText` uses, times a scale. `drawText` draws each glyph by pushing the view,
 * moving to the pen position and line, and stretching the glyph to its width. It then pops back,
 * so every glyph starts from the caller's matrix. `textWaveLift` adds an optional vertical offset
 * for each byte.
 */
#include "render/text.h"

#include <algorithm>
#include <cmath>

#include "render/frame_view.h"
#include "render/glyph_names.h"
#include "render/render_state.h"

GlyphTable glyphTable;

namespace {

constexpr double GLYPH_HEIGHT_PIXELS = 50.0;
constexpr double SPACE_ADVANCE = 0.8;
constexpr double GLYPH_ADVANCE = 0.9;

}  // namespace

void loadFonts(TextureRegistry& registry) {
    glyphTable = GlyphTable{};
    // Only bytes 0 to 127 can get a glyph; higher entries stay null and are skipped when measuring
    // or drawing.
    for (int c = 0; c < 128; ++c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const std::string name = glyphTextureName(byte);
        if (name.empty()) continue;
        glyphTable.glyph[c] = registry.get(name, true, false, false);
        glyphTable.mirrored[c] = glyphMirrored(byte);
    }
}

double textWidth(std::string_view text, double scale) {
    double widest = 0.0;
    double line = 0.0;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            line += SPACE_ADVANCE * scale;
        } else if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0;
        } else if (const TextureRecord* glyph = glyphTable.glyph[c]) {
            // A 40-pixel-wide glyph at scale 2 adds 0.9 · 40/50 · 2 = 1.44.
            line += GLYPH_ADVANCE * (glyph->width / GLYPH_HEIGHT_PIXELS) * scale;
        }
    }
    return std::max(widest, line);
}

float textWaveLift(size_t index, size_t length, double clockMs, float amplitude) {
    double period = std::max(3.0, static_cast<double>(length));
    if (period > 20.0) period *= 0.61881185;
    const double phase = std::fmod(clockMs * 0.0033333334, period);
    const double p = std::fmod(static_cast<double>(index), period);
    // The distance to the bump is measured around the wrap: the smallest of the plain difference
    // and the difference shifted by one period either way.
    const double d = std::min({std::abs(p - phase - period), std::abs(p - phase), std::abs(p - phase + period)});
    const double k = std::exp(-2.0 * d * d);
    // A bump height under 0.1 gives no lift; above it, the height is rescaled so that the peak, k
    // = 1, gives (1 − 0.1) · 1.1111112 · amplitude, which is about the full amplitude, negated to
    // point up.
    return static_cast<float>(-(std::max(k, 0.1) - 0.1) * 1.1111112 * amplitude);
}

void drawText(std::string_view text, int effect, float amplitude) {
    const bool wave = amplitude > 0.0f && effect == 1 && frameSetting("text effect") != 0;
    pushView();
    float penX = 0.0f;
    float line = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const float lift = wave ? textWaveLift(i, text.size(), frameView.clockNow, amplitude) : 0.0f;
        if (c == ' ') {
            penX += static_cast<float>(SPACE_ADVANCE);
            continue;
        }
        if (c == '\n') {
            penX = 0.0f;
            line += 1.0f;
            continue;
        }
        const TextureRecord* glyph = glyphTable.glyph[c];
        if (!glyph) continue;
        const float width = static_cast<float>(glyph->width / GLYPH_HEIGHT_PIXELS);
        // Lines grow downward by one unit, and the wave lift is added on top of the line offset.
        translateLocal(penX, line + lift);
        // Stretches the unit glyph to `width` line units across while it stays one unit tall.
        renderState.modelView[0] *= width;
        renderState.modelView[3] *= width;
        if (glyphTable.mirrored[c]) scaleAboutCentre(-1.0f, 1.0f);
        drawTexture(glyph);
        // Restoring and re-saving the caller's matrix keeps translations from adding up; only
        // `penX` carries position from one glyph to the next.
        popView();
        pushView();
        penX += static_cast<float>(GLYPH_ADVANCE) * width;
    }
    popView();
}
