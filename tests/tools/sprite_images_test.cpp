// The generated image set as a whole: it builds from the real sources, is the
// same byte for byte every time, and the blue noise is really blue.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "blue_noise.h"
#include "procedural_images.h"
#include "sprite_test_support.h"

namespace {

TEST(SpriteImages, RealSourcesBuildToTheSameBytesEveryTime) {
    // The real sources are built twice and compared as encoded PNG bytes, so any difference from
    // run to run fails the test.
    std::vector<std::string> errors;
    const std::map<std::string, Image> first = buildAssetSprites(errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::map<std::string, Image> second = buildAssetSprites(errors);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, image] : first) EXPECT_EQ(encodePng(image), encodePng(second.at(name))) << name;
    // proceduralImages() is called again for every entry, so each image is compared against a
    // fresh build of the whole set.
    for (const auto& [name, image] : proceduralImages()) EXPECT_EQ(encodePng(image), encodePng(proceduralImages().at(name))) << name;
}

TEST(SpriteImages, EveryNameTheGameAsksForExists) {
    std::vector<std::string> errors;
    const std::map<std::string, Image> sprites = buildAssetSprites(errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Every name must exist and be 20 by 20 pixels; the loops below add the animation frames, the
    // orbs, the home symbols and the player poses.
    std::vector<std::string> names = {
        "tile/empty", "tile/wall", "tile/wallHorizontal", "tile/wallVertical", "tile/wallInterior", "tile/wallCrack",
        "tile/crack", "tile/crackFlipped", "tile/bush", "tile/gateLocked", "tile/gateOpen", "tile/rock", "tile/flower",
        "tile/flame0", "tile/flame1", "tile/flameTiny0", "tile/flameTiny1", "tile/void", "tile/voidBelowTerrain",
        "tile/voidFake", "tile/fog0", "tile/fog1", "tile/homeSymbol", "tile/homeSymbolGravity", "tile/star",
        "tile/trophy", "tile/trophyUnlocked", "tile/note", "tile/switch", "tile/switchFlipped", "tile/switchHide",
        "tile/exit", "tile/stone", "tile/compactStone0", "tile/compactStone1", "tile/compactStone2",
        "tile/trophyWarp", "tile/water", "tile/sand", "symbol/arrow", "symbol/any"};
    for (int frame = 0; frame <= 4; ++frame) names.push_back("tile/end" + std::to_string(frame));
    for (const char* orb : {"Home", "Key", "Fire", "Flip", "Size", "Flower", "Bush", "Cancel"})
        names.push_back(std::string("tile/orb") + orb);
    for (const char* spell : {"Home", "Key", "Fire", "Flip", "Flower", "Size", "Bush", "Fog", "Bee", "Goat"})
        names.push_back(std::string("tile/homeSymbol") + spell);
    // Three forms times five poses adds 15 names.
    for (const char* form : {"player/", "playerBee/", "playerGoat/"})
        for (const char* pose : {"playerF", "playerB", "playerL", "playerR", "playerTiny"})
            names.push_back(std::string(form) + pose);
    for (const std::string& name : names) {
        auto it = sprites.find(name);
        ASSERT_NE(it, sprites.end()) << name;
        EXPECT_EQ(it->second.width, 20) << name;
        EXPECT_EQ(it->second.height, 20) << name;
    }
}

// Power of the lowest frequencies (radius 1..4 cycles per tile) of a size x size field.
double lowFrequencyPower(const std::vector<double>& field, int size) {
    const double pi = 3.14159265358979;
    double mean = 0;
    for (double v : field) mean += v;
    mean /= field.size();
    double power = 0;
    for (int v = -4; v <= 4; ++v) {
        for (int u = -4; u <= 4; ++u) {
            if ((u == 0 && v == 0) || u * u + v * v > 16) continue;
            std::complex<double> sum = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    sum += (field[y * size + x] - mean) * std::polar(1.0, -2 * pi * (u * x + v * y) / size);
            power += std::norm(sum);
        }
    }
    return power;
}

TEST(BlueNoise, UsesEveryGreyEvenlyAndHasLittleLowFrequencyEnergy) {
    const Image noise = blueNoiseImage();
    ASSERT_EQ(noise.width, blueNoiseSize);
    std::vector<int> histogram(256, 0);
    std::vector<double> field;
    for (const Rgba& p : noise.pixels) {
        // Every pixel must be an opaque grey, so the red channel alone carries the value.
        EXPECT_TRUE(p.r == p.g && p.g == p.b && p.a == 255);
        ++histogram[p.r];
        field.push_back(p.r);
    }
    // Each of the 256 greys must appear exactly size² / 256 times; a 64-wide tile would hold 16 of
    // each.
    for (int count : histogram) EXPECT_EQ(count, blueNoiseSize * blueNoiseSize / 256);

    // White noise with the same values: a fixed shuffle of the same field.
    std::vector<double> white = field;
    // The white-noise reference is the same values in a shuffled order, driven by a fixed-seed
    // linear congruential generator, so it is the same on every run and has the same total
    // variance.
    uint32_t state = 12345;
    for (size_t i = white.size() - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // This is a Fisher–Yates shuffle; the shift drops the generator's weaker low bits before
        // the modulo.
        std::swap(white[i], white[(state >> 8) % (i + 1)]);
    }
    // The blue-noise field must keep under a tenth of the shuffled field's energy at low
    // frequencies.
    EXPECT_LT(lowFrequencyPower(field, blueNoiseSize), 0.1 * lowFrequencyPower(white, blueNoiseSize));
}

TEST(BlueNoise, SparseThresholdsStayApartAcrossTheWrap) {
    // The 64 lowest ranks are one dot per 8 x 8 area; no two may clump, even
    // when one sits at the right edge and the other at the left (tiling).
    const int size = blueNoiseSize;
    const std::vector<int> ranks = blueNoiseRanks(size, 0x52474c44u);
    std::vector<std::pair<int, int>> dots;
    for (int i = 0; i < size * size; ++i)
        if (ranks[i] < 64) dots.emplace_back(i % size, i / size);
    ASSERT_EQ(dots.size(), 64u);
    int closest = size * size;
    for (size_t a = 0; a < dots.size(); ++a) {
        for (size_t b = a + 1; b < dots.size(); ++b) {
            int dx = std::abs(dots[a].first - dots[b].first), dy = std::abs(dots[a].second - dots[b].second);
            // The distance is measured across the wrap: with size 64, x = 62 and x = 1 are 3
            // apart, not 61.
            dx = std::min(dx, size - dx);
            dy = std::min(dy, size - dy);
            closest = std::min(closest, dx * dx + dy * dy);
        }
    }
    // The squared distance must be at least 25, so no two dots are closer than 5 cells, wrap
    // included.
    EXPECT_GE(closest, 5 * 5);
}

}  // namespace
