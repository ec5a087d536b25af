/*
 * Derives the integer scale, the off-screen target size and the centred viewport from the window
 * size alone.
 */
#include "render/display_mode.h"

#include <algorithm>

DisplayLayout computeDisplayLayout(int windowWidth, int windowHeight, bool pixelPerfect) {
    DisplayLayout layout;
    int w = windowWidth;
    int h = windowHeight;
    // At 1920 x 1080, n = 2 and k = 2. At 1000 x 600, n = 1 but k = 2, since 600 is not a multiple
    // of 540.
    layout.n = std::min(h / 540, w / 960);
    layout.k = layout.n * 540 == h ? layout.n : layout.n + 1;
    // k is 0 only when the height is 0.
    if (layout.k == 0) layout.k = 1;
    layout.offscreenWidth = 960u * static_cast<uint32_t>(layout.k);
    layout.offscreenHeight = 540u * static_cast<uint32_t>(layout.k);

    // With n = 0 pixel-perfect cannot fit, so it falls back to letterboxing.
    if (pixelPerfect && layout.n >= 1) {
        layout.viewportWidth = 960u * static_cast<uint32_t>(layout.n);
        layout.viewportHeight = 540u * static_cast<uint32_t>(layout.n);
    } else {
        // Letterbox to 16:9: whichever side is too long for the other is cut.
        layout.viewportWidth = static_cast<uint32_t>(w);
        layout.viewportHeight = static_cast<uint32_t>(h);
        // The 0.5 slack leaves a side that is off by rounding untouched. At 1000 x 600 only the
        // height is cut, to 562.
        if (w > h * 1.7777778f + 0.5f) layout.viewportWidth = static_cast<uint32_t>(h * 1.7777778f);
        if (h > w * 0.5625f + 0.5f) layout.viewportHeight = static_cast<uint32_t>(w * 0.5625f);
    }
    layout.viewportX = (w - static_cast<int>(layout.viewportWidth)) / 2;
    layout.viewportY = (h - static_cast<int>(layout.viewportHeight)) / 2;
    return layout;
}
