/*
 * Builds the title logo as an RGBA image from a font file. The word is set centred on a fixed
 * baseline, two leaves and a rule are drawn as coverage masks, and their union is grown into an
 * outline. A straight-alpha canvas composites shadow, outline, word, leaves, veins and rule back
 * to front, each coloured by a function of position. If the font fails to open or draw, an empty
 * Image is returned with the reason in error.
 */
#include "logo_image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr int LOGO_WIDTH = 720;
constexpr int LOGO_HEIGHT = 200;
constexpr double TITLE_SIZE = 88.0;
constexpr int BASELINE = 124;

// A single-channel float picture (coverage 0..1).
struct Mask {
    // Every Mask has the full logo size and the same row-major indexing, which logoImage relies on
    // when it merges masks element by element.
    int width = LOGO_WIDTH, height = LOGO_HEIGHT;
    std::vector<float> v = std::vector<float>(static_cast<size_t>(LOGO_WIDTH) * LOGO_HEIGHT, 0.0f);
    float& at(int x, int y) { return v[static_cast<size_t>(y) * width + x]; }
    // Reads outside the picture give 0, so blurs, dilation and shifts can read past the edges and
    // treat that area as empty.
    float get(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return v[static_cast<size_t>(y) * width + x];
    }
};

struct Colour {
    float r, g, b;
};

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Straight-alpha colour canvas composed back to front.
struct Canvas {
    std::vector<float> r, g, b, a;
    Canvas() {
        const size_t n = static_cast<size_t>(LOGO_WIDTH) * LOGO_HEIGHT;
        r.assign(n, 0.0f), g.assign(n, 0.0f), b.assign(n, 0.0f), a.assign(n, 0.0f);
    }
    // Porter-Duff over on straight colour: the new alpha is top + old × (1 − top), and each
    // channel is the alpha-weighted sum divided by that alpha. For example, white at 0.5 over
    // opaque black gives alpha 1 and grey 0.5. Pixels with no top coverage are skipped, so the
    // divisor is always positive.
    void over(const Mask& mask, const std::function<Colour(int, int)>& colour, float opacity) {
        for (int y = 0; y < LOGO_HEIGHT; ++y) {
            for (int x = 0; x < LOGO_WIDTH; ++x) {
                const float top = mask.get(x, y) * opacity;
                if (top <= 0.0f) continue;
                const size_t i = static_cast<size_t>(y) * LOGO_WIDTH + x;
                const Colour c = colour(x, y);
                const float out = top + a[i] * (1.0f - top);
                r[i] = (c.r * top + r[i] * a[i] * (1.0f - top)) / out;
                g[i] = (c.g * top + g[i] * a[i] * (1.0f - top)) / out;
                b[i] = (c.b * top + b[i] * a[i] * (1.0f - top)) / out;
                a[i] = out;
            }
        }
    }
};

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Coverage of a shape given by an inside test, 4 x 4 samples per pixel.
void fillShape(Mask& mask, const std::function<bool(double, double)>& inside) {
    // Samples at the centres of a 4 x 4 grid, so coverage steps in sixteenths; a pixel half inside
    // gives 8/16 = 0.5. Taking the maximum lets several shapes share one mask without erasing each
    // other.
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0);
            if (hits) mask.at(x, y) = std::max(mask.at(x, y), hits / 16.0f);
        }
    }
}

// Projects the point onto the line through a and b, clamps the parameter to the segment's ends and
// measures to that closest point; a and b must differ.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A leaf from its base (bx, by) pointing along `angle`, `length` long; its
// vein is a rune stave with two twigs reaching for the tip. The leaf body
// goes to `body`, the stalk and vein to `vein`.
void drawLeaf(Mask& body, Mask& vein, double bx, double by, double angle, double length) {
    // local maps a pixel into the leaf's own frame: u runs from the base along the leaf and v
    // across it. The half-width follows sin(πt)^0.9, which is zero at both ends, tapered by (1 −
    // 0.3t) toward the tip. With length 66, the widest possible half-width is 17.82.
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double halfWidth = length * 0.27;
    auto local = [=](double x, double y, double& u, double& v) {
        u = (x - bx) * ux + (y - by) * uy;
        v = -(x - bx) * uy + (y - by) * ux;
    };
    fillShape(body, [&](double x, double y) {
        double u, v;
        local(x, y, u, v);
        if (u <= 0 || u >= length) return false;
        const double t = u / length;
        return std::abs(v) < halfWidth * std::pow(std::sin(std::numbers::pi * t), 0.9) * (1.0 - 0.3 * t);
    });
    // The inverse of local: turns leaf coordinates back into pixel positions.
    auto at = [=](double u, double v, double& x, double& y) {
        x = bx + u * ux - v * uy;
        y = by + u * uy + v * ux;
    };
    double sx, sy, ex, ey, t1x, t1y, t1ex, t1ey, t2x, t2y, t2ex, t2ey, stx, sty;
    // The stave runs from 8% to 86% of the length. The twigs leave it at 34% and 54% and end on
    // the negative-v side nearer the tip. The stalk runs from 16% behind the base to the stave's
    // start.
    at(length * 0.08, 0, sx, sy);
    at(length * 0.86, 0, ex, ey);
    at(length * 0.34, 0, t1x, t1y);
    at(length * 0.56, -halfWidth * 0.62, t1ex, t1ey);
    at(length * 0.54, 0, t2x, t2y);
    at(length * 0.74, -halfWidth * 0.5, t2ex, t2ey);
    at(-length * 0.16, 0, stx, sty);
    // Distance limits set the stroke widths: about 3.2 pixels for the stave, 2.8 for the twigs and
    // 4 for the stalk.
    fillShape(vein, [&](double x, double y) {
        return segmentDistance(x, y, sx, sy, ex, ey) < 1.6 || segmentDistance(x, y, t1x, t1y, t1ex, t1ey) < 1.4 ||
               segmentDistance(x, y, t2x, t2y, t2ex, t2ey) < 1.4 || segmentDistance(x, y, stx, sty, sx, sy) < 2.0;
    });
}

// The largest coverage within `radius` pixels: a mask grown outwards.
Mask dilate(const Mask& mask, int radius) {
    // The disc test uses r² + r rather than r², which rounds the disc out a little. At radius 4,
    // offsets up to a squared distance of 20, such as (4, 2), are included.
    Mask out;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            float best = 0.0f;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius + radius) best = std::max(best, mask.get(x + dx, y + dy));
            out.at(x, y) = best;
        }
    }
    return out;
}

// Two box-blur passes each way, shifted by (ox, oy).
Mask softShadow(const Mask& mask, int radius, int ox, int oy) {
    // Each pass blurs rows into b and then columns back into a. Two box passes give a smoother,
    // tent-shaped falloff, and reads past the edges count as empty.
    Mask a = mask, b;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int d = -radius; d <= radius; ++d) sum += a.get(x + d, y);
                b.at(x, y) = sum / (2 * radius + 1);
            }
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int d = -radius; d <= radius; ++d) sum += b.get(x, y + d);
                a.at(x, y) = sum / (2 * radius + 1);
            }
    }
    // Each pixel takes the value from (ox, oy) earlier, which moves the blur right by ox and down
    // by oy.
    Mask shifted;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) shifted.at(x, y) = a.get(x - ox, y - oy);
    return shifted;
}

}  // namespace

Image logoImage(const std::string& fontPath, std::string& error) {
    FontFace font(fontPath, TITLE_SIZE);
    error = font.error();
    // An empty error means the font opened; otherwise a default Image is returned.
    if (!error.empty()) return Image();
    const std::u32string title = U"Runeglade";

    // Lay the word out once to learn its width, then centre it.
    std::vector<GlyphCoverage> glyphs(title.size());
    double width = 0;
    for (size_t i = 0; i < title.size(); ++i) {
        if (!font.render(title[i], 0.0, glyphs[i])) {
            error = fontPath + ": cannot draw the title";
            return Image();
        }
        width += glyphs[i].advance;
    }
    Mask word;
    double pen = (LOGO_WIDTH - width) * 0.5;
    for (size_t i = 0; i < title.size(); ++i) {
        GlyphCoverage glyph;
        // The pen's fraction is given to the render as a sub-pixel shift and its whole part is
        // added to the pixel position, so each letter lands at its exact fractional position.
        // Where letters overlap, the higher coverage is kept.
        font.render(title[i], pen - std::floor(pen), glyph);
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const int px = static_cast<int>(std::floor(pen)) + glyph.left + x, py = BASELINE - glyph.top + y;
                if (px >= 0 && py >= 0 && px < LOGO_WIDTH && py < LOGO_HEIGHT)
                    word.at(px, py) = std::max(word.at(px, py), glyph.at(x, y) / 255.0f);
            }
        pen += glyph.advance;
    }
    // Edges of the word's advance box, which place the leaves 8 pixels outside it.
    const double left = (LOGO_WIDTH - width) * 0.5, right = left + width;

    // A leaf on each side, leaning outwards, and a golden rule under the word.
    Mask leaves, veins, rule;
    // y grows downwards, so −0.74π points up and to the left and −0.26π points up and to the
    // right, making the two leaves mirror images about the vertical.
    drawLeaf(leaves, veins, left - 8, BASELINE - 14, -std::numbers::pi * 0.74, 66);
    drawLeaf(leaves, veins, right + 8, BASELINE - 14, -std::numbers::pi * 0.26, 66);
    const double ruleY = BASELINE + 32;
    // The rule's half-thickness falls from 1.8 at the centre to 0.2 at its ends, which reach 42%
    // of the word width either side. A diamond of radius 7 sits at the centre.
    fillShape(rule, [&](double x, double y) {
        const double cx = LOGO_WIDTH * 0.5;
        const double reach = width * 0.42;
        const double t = std::abs(x - cx) / reach;
        if (std::abs(x - cx) + std::abs(y - ruleY) < 7.0) return true;  // the centre stone
        if (t > 1.0) return false;
        return std::abs(y - ruleY) < 1.6 * (1.0 - t * t) + 0.2;
    });

    Mask all = word;
    for (size_t i = 0; i < all.v.size(); ++i) all.v[i] = std::max({all.v[i], leaves.v[i], veins.v[i], rule.v[i]});
    // The outline is the union of all shapes grown by 4 pixels, so it shows as a dark border
    // around them.
    const Mask outline = dilate(all, 4);

    Canvas canvas;
    const Colour dark{0.05f, 0.24f, 0.12f};
    // Drawn first: the outline blurred with radius 4 and moved 6 pixels down, at 65% opacity.
    canvas.over(softShadow(outline, 4, 0, 6), [](int, int) { return Colour{0.0f, 0.08f, 0.03f}; }, 0.65f);
    canvas.over(outline, [&](int, int) { return dark; }, 1.0f);
    // top lies three quarters of the font size above the baseline: 124 − 66 = 58. The word shades
    // from light to mid over the first 45% of that span and from mid to deep below it, clamped
    // outside it.
    const double top = BASELINE - TITLE_SIZE * 0.75;
    canvas.over(word, [&](int, int y) {
        const float t = static_cast<float>(std::clamp((y - top) / (BASELINE - top), 0.0, 1.0));
        const Colour light{0.99f, 1.0f, 0.80f}, mid{0.62f, 0.94f, 0.42f}, deep{0.16f, 0.70f, 0.32f};
        return t < 0.45f ? mix(light, mid, t / 0.45f) : mix(mid, deep, (t - 0.45f) / 0.55f);
    }, 1.0f);
    canvas.over(leaves, [&](int, int y) {
        // The leaves shade over the 70 rows above the baseline, from row 54 down to row 124.
        const float t = static_cast<float>(std::clamp((y - (BASELINE - 70.0)) / 70.0, 0.0, 1.0));
        return mix(Colour{0.55f, 0.90f, 0.35f}, Colour{0.12f, 0.55f, 0.25f}, t);
    }, 1.0f);
    const Colour gold{0.98f, 0.86f, 0.42f};
    canvas.over(veins, [&](int, int) { return gold; }, 1.0f);
    canvas.over(rule, [&](int, int) { return gold; }, 1.0f);

    Image image(LOGO_WIDTH, LOGO_HEIGHT);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // Pixels the canvas never covered are skipped and keep the value the Image constructor
        // gave them. Covered pixels are stored as straight, not premultiplied, colour.
        if (canvas.a[i] <= 0.0f) continue;
        image.pixels[i] = Rgba{toByte(canvas.r[i]), toByte(canvas.g[i]), toByte(canvas.b[i]), toByte(canvas.a[i])};
    }
    return image;
}
