// The display-mode arithmetic: scales, target sizes and the centred viewport.
#include <gtest/gtest.h>

#include "render/display_mode.h"

TEST(DisplayLayout, WindowSizes) {
    // Each case pairs a window size and the pixel-perfect flag with the expected layout: targets
    // are whole multiples of 960 x 540, so 1920 x 1200 draws at 2880 x 1620 and shows 1920 x 1080
    // centred at y = 60, half of 1200 - 1080.
    struct Case {
        int width, height;
        bool pixelPerfect;
        int n, k;
        uint32_t targetWidth, targetHeight;
        int x, y;
        uint32_t viewportWidth, viewportHeight;
    };
    // With pixel perfect on, 2000 x 1000 keeps a 960 x 540 viewport at (520, 230); off, it fills
    // the height at 1777 x 1000, x = 111, half of 223 rounded down. An 800 x 450 window still gets
    // 960 x 540 targets.
    const Case cases[] = {
        {1920, 1080, true, 2, 2, 1920, 1080, 0, 0, 1920, 1080},
        {1920, 1080, false, 2, 2, 1920, 1080, 0, 0, 1920, 1080},
        {1920, 1200, true, 2, 3, 2880, 1620, 0, 60, 1920, 1080},
        {1920, 1200, false, 2, 3, 2880, 1620, 0, 60, 1920, 1080},
        {800, 450, true, 0, 1, 960, 540, 0, 0, 800, 450},
        {800, 500, true, 0, 1, 960, 540, 0, 25, 800, 450},
        {1000, 540, false, 1, 1, 960, 540, 20, 0, 960, 540},
        {1000, 540, true, 1, 1, 960, 540, 20, 0, 960, 540},
        {960, 540, false, 1, 1, 960, 540, 0, 0, 960, 540},
        {2000, 1000, true, 1, 2, 1920, 1080, 520, 230, 960, 540},
        {2000, 1000, false, 1, 2, 1920, 1080, 111, 0, 1777, 1000},
    };
    for (const Case& c : cases) {
        // The trace names the window and the mode, so a failing expectation points at its case.
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.pixelPerfect ? " pixel-perfect" : ""));
        DisplayLayout layout = computeDisplayLayout(c.width, c.height, c.pixelPerfect);
        EXPECT_EQ(layout.n, c.n);
        EXPECT_EQ(layout.k, c.k);
        EXPECT_EQ(layout.offscreenWidth, c.targetWidth);
        EXPECT_EQ(layout.offscreenHeight, c.targetHeight);
        EXPECT_EQ(layout.viewportX, c.x);
        EXPECT_EQ(layout.viewportY, c.y);
        EXPECT_EQ(layout.viewportWidth, c.viewportWidth);
        EXPECT_EQ(layout.viewportHeight, c.viewportHeight);
    }
}
