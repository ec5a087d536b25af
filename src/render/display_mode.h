// The arithmetic of the display mode: from the window size and the
// pixel-perfect setting, the integer scale n, the off-screen scale k (the
// targets are 960k x 540k, never smaller than the window's picture) and the
// centred on-screen viewport, letterboxed to 16:9 or pixel-exact at n times.
#pragma once

#include <cstdint>

struct DisplayLayout {
    int n = 0;  // whole multiples of 960 x 540 that fit the window
    int k = 1;  // scale of the off-screen targets
    uint32_t offscreenWidth = 960;
    uint32_t offscreenHeight = 540;
    int viewportX = 0;
    int viewportY = 0;
    uint32_t viewportWidth = 960;
    uint32_t viewportHeight = 540;
};

DisplayLayout computeDisplayLayout(int windowWidth, int windowHeight, bool pixelPerfect);
