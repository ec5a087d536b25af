// The batched renderer against the reference way of drawing (every sprite
// from a texture of its own, in a draw call of its own), through the
// simulator's screenshots of the shipped rooms: the board, the HUD beside
// it, the fogged world and the post-processed picture must come out the same,
// pixel for pixel. Batching keeps the order of every quad, and an atlas image
// is sampled at the same texels as its own texture would be, so no tolerance
// is needed. And the bloom, drawn at half size, still makes bright sprites
// glow while the side panel keeps its colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support_code/pictures.h"
#include "support_code/room_maps.h"
#include "support_code/test_paths.h"

namespace {

// The world room once it is shipped, fogged as a run finds it; the intro room fogged until then.
std::vector<std::string> foggedWorld() {
    if (std::filesystem::exists(runtimePath("build data/levels/0.txt"))) return {"--room", "0", "--fog"};
    return {"--room", "4", "--fog", "--moves", "rrdd"};
}

struct Scene {
    const char* name;
    std::vector<std::string> arguments;
};

Picture shoot(const TempDataFolder& data, std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--frames", "10"});
    return simulatorScreenshot(data, arguments, (data.path() / "shot.png").string());
}

struct Difference {
    int pixels = 0;  // pixels where any channel differs
    int largest = 0; // the largest difference of one channel
};

Difference compare(const Picture& a, const Picture& b, unsigned x0 = 0, unsigned x1 = 0) {
    Difference d;
    if (x1 == 0) x1 = a.width;
    for (unsigned y = 0; y < a.height; y++) {
        for (unsigned x = x0; x < x1; x++) {
            int worst = 0;
            for (int k = 0; k < 3; k++) worst = std::max(worst, std::abs(a.at(x, y)[k] - b.at(x, y)[k]));
            d.pixels += worst > 0 ? 1 : 0;
            d.largest = std::max(d.largest, worst);
        }
    }
    return d;
}

}  // namespace

TEST(BatchedPictures, MatchTheReferenceDrawingPixelForPixel) {
    TempDataFolder data;
    const Scene scenes[] = {
        {"board and HUD", {"--room", "4", "--moves", "rrdd", "--set", "post processing=0"}},
        {"fogged world", foggedWorld()},
        {"bloom on", {"--room", "4", "--set", "post processing=1"}},
        {"zoomed at 1920x1080, bloom on", {"--room", "4", "--zoom", "--size", "1920x1080", "--set", "post processing=1"}},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        const Picture batched = shoot(data, scene.arguments);
        std::vector<std::string> reference = scene.arguments;
        reference.push_back("--unbatched");
        const Picture unbatched = shoot(data, reference);
        ASSERT_EQ(batched.width, unbatched.width);
        ASSERT_EQ(batched.height, unbatched.height);
        const Difference d = compare(batched, unbatched);
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    }
}

TEST(BatchedPictures, BloomBrightensTheGlowAndLeavesThePanelAlone) {
    TempDataFolder data;
    const Picture off = shoot(data, {"--room", "4", "--set", "post processing=0"});
    const Picture on = shoot(data, {"--room", "4", "--set", "post processing=1"});
    ASSERT_EQ(off.width, on.width);
    // The side panel has nothing bright: its pixels pass through unchanged.
    const Difference panel = compare(off, on, 545, on.width);
    EXPECT_LE(panel.largest, 1);
    // Around the nearly white pixels of the board the picture is lit: the
    // pixels within three of them gain brightness on the whole.
    auto brightness = [](const Picture& p, unsigned x, unsigned y) { return p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2]; };
    auto white = [&](unsigned x, unsigned y) { return std::min({off.at(x, y)[0], off.at(x, y)[1], off.at(x, y)[2]}) >= 240; };
    long gained = 0;
    int around = 0;
    for (unsigned y = 3; y + 3 < off.height; y++) {
        for (unsigned x = 3; x < 537; x++) {
            if (white(x, y)) continue;
            bool near = false;
            for (unsigned dy = 0; dy <= 6 && !near; dy++)
                for (unsigned dx = 0; dx <= 6 && !near; dx++) near = white(x + dx - 3, y + dy - 3);
            if (!near) continue;
            around++;
            gained += brightness(on, x, y) - brightness(off, x, y);
        }
    }
    ASSERT_GT(around, 0) << "the room shows something bright";
    EXPECT_GE(gained / around, 6) << around << " pixels around the bright ones";
}
