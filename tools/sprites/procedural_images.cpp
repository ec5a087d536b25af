#include "procedural_images.h"

#include <algorithm>
#include <cmath>

#include "blue_noise.h"

Image blueNoiseImage() {
    const std::vector<int> ranks = blueNoiseRanks(blueNoiseSize, 0x52474c44u);
    const int count = blueNoiseSize * blueNoiseSize;
    Image image(blueNoiseSize, blueNoiseSize);
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<uint8_t>(ranks[i] * 256 / count);
        image.pixels[i] = {value, value, value, 255};
    }
    return image;
}

Image uiGradientImage() {
    // 40 rows: the hint text stands in the bottom 20; the shade fades in above it.
    const int width = 4, height = 40;
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const double t = std::clamp((y - 2) / 24.0, 0.0, 1.0);
        const double smooth = t * t * (3 - 2 * t);
        const auto alpha = static_cast<uint8_t>(std::lround(smooth * 190));
        for (int x = 0; x < width; ++x) image.at(x, y) = {18, 64, 34, alpha};
    }
    return image;
}

Image skyRaysImage() {
    const int width = 64, height = 128;
    const double pi = 3.14159265358979;
    Image image(width, height);
    for (int x = 0; x < width; ++x) {
        // Whole periods across the width, so the rays tile as they scroll sideways.
        const double u = x / static_cast<double>(width);
        double ray = 0.5 + 0.25 * std::sin(2 * pi * (3 * u + 0.1)) + 0.15 * std::sin(2 * pi * (7 * u + 0.35)) +
                     0.1 * std::sin(2 * pi * (11 * u + 0.6));
        ray = std::clamp(ray, 0.0, 1.0);
        ray = ray * ray;
        for (int y = 0; y < height; ++y) {
            const double v = y / static_cast<double>(height - 1);
            // Strong near the bottom, where the rays meet the exit, gone at the top.
            const double fade = std::pow(v, 1.6) * std::clamp((1.0 - v) * 12.0, 0.0, 1.0);
            const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(ray * fade, 0.0, 1.0) * 200));
            image.at(x, y) = {255, 244, 196, alpha};
        }
    }
    return image;
}

std::map<std::string, Image> proceduralImages() {
    return {{"blueNoise", blueNoiseImage()}, {"uiGradient", uiGradientImage()}, {"skyRays", skyRaysImage()}};
}
