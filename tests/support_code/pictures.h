// RGBA pictures for tests that compare pixels, always stored top row first at
// 4 bytes a pixel: a PNG file or one of the game's images, the bound render
// target read back, or a screenshot the simulator wrote.
#pragma once

#include <array>
#include <string>
#include <vector>

class TempDataFolder;

struct Picture {
    unsigned width = 0, height = 0;
    std::vector<unsigned char> pixels;
    std::array<int, 4> at(unsigned x, unsigned y) const {
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Decodes a PNG file; a file that does not decode fails the test.
Picture loadPicture(const std::string& path);
// One of the game's images by name ("tile/rock"), from the build's run-time data.
Picture gameImage(const std::string& name);
// The bottom-left `width` x `height` of the bound framebuffer, read back.
Picture readBound(unsigned width, unsigned height);
// The bound render target, the renderer's off-screen size, read back.
Picture readScene();
// One pixel of the bound framebuffer, counting rows from the top of one
// `height` rows tall (by default the renderer's off-screen height).
std::array<int, 4> readPixel(int x, int y, int height = -1);

// Gives `data` the build's images, programs and program list, which the
// simulator needs to draw.
void linkDrawingData(const TempDataFolder& data);
// Runs the simulator on `data` with `arguments` followed by "--screenshot
// <file>"; the run must succeed, and the screenshot is returned.
Picture simulatorScreenshot(const TempDataFolder& data, std::vector<std::string> arguments, const std::string& file);
