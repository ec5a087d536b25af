// Wall quarters from the four wall sprites, chosen by the game's own board
// rules, must join in every neighbour combination: composed rooms show no seam
// inside a level cell, no hole in a wall mass and an unbroken rim wherever a
// wall meets open ground.
#include <gtest/gtest.h>

#include <random>

#include "board_sample.h"
#include "sprite_test_support.h"

namespace {

constexpr int quarter = 10;

LevelMap randomWalls(uint32_t seed, int size) {
    std::mt19937 random(seed);
    LevelMap level(size, std::string(size, '.'));
    for (std::string& row : level)
        for (char& cell : row) cell = random() % 100 < 55 ? (random() % 5 == 0 ? 'x' : '#') : '.';
    return level;
}

class WallQuarters : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        std::map<std::string, Image> all = buildAssetSprites(errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        for (const char* name : {"tile/wall", "tile/wallHorizontal", "tile/wallVertical", "tile/wallInterior"})
            walls[name] = all.at(name);
        ink = *palette().findByName("stoneInk");
    }
    static const Palette& palette() {
        static Palette p;
        static bool parsed = false;
        std::vector<std::string> errors;
        if (!parsed) p.parse("palette.txt", readWholeFile(sourcePath("assets/palette.txt")), errors);
        parsed = true;
        return p;
    }
    std::map<std::string, Image> walls;
    Rgba ink;
};

TEST_P(WallQuarters, SeamsInsideALevelCellLookTheSameWhicheverVariantsMeet) {
    const bool turned = GetParam();
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const LevelMap level = randomWalls(seed, 12);
        const Image board = composeBoard(level, walls, turned);
        const BoardSprites chosen = chooseBoardSprites(level, turned);
        // Both quarters beside a seam must show there exactly what either of
        // their variants shows when drawn whole, so the seam cannot be seen.
        auto variant = [&](int bx, int by) {
            const Image& whole = walls.at(chosen.at(bx, by, 0));
            return turned ? flipped(whole) : whole;
        };
        for (int ly = 0; ly < 12; ++ly) {
            for (int lx = 0; lx < 12; ++lx) {
                if (level[ly][lx] == '.') continue;
                for (int half = 0; half < 2; ++half) {
                    // Columns 9|10 in the top or bottom half, between the left and right quarter.
                    for (const Image& whole : {variant(2 * lx, 2 * ly + half), variant(2 * lx + 1, 2 * ly + half)})
                        for (int y = half * quarter; y < (half + 1) * quarter; ++y)
                            for (int c : {9, 10})
                                ASSERT_EQ(board.at(lx * 20 + c, ly * 20 + y), whole.at(c, y))
                                    << "seed " << seed << " cell " << lx << "," << ly << " column " << c << " row " << y;
                    // Rows 9|10 in the left or right half, between the upper and lower quarter.
                    for (const Image& whole : {variant(2 * lx + half, 2 * ly), variant(2 * lx + half, 2 * ly + 1)})
                        for (int x = half * quarter; x < (half + 1) * quarter; ++x)
                            for (int r : {9, 10})
                                ASSERT_EQ(board.at(lx * 20 + x, ly * 20 + r), whole.at(x, r))
                                    << "seed " << seed << " cell " << lx << "," << ly << " row " << r << " column " << x;
                }
            }
        }
    }
}

TEST_P(WallQuarters, WallMassesHaveNoHolesAndARimAgainstOpenGround) {
    const bool turned = GetParam();
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const LevelMap level = randomWalls(seed, 12);
        const Image board = composeBoard(level, walls, turned);
        const BoardSprites chosen = chooseBoardSprites(level, turned);
        for (int y = 0; y < board.height; ++y) {
            for (int x = 0; x < board.width; ++x) {
                const bool wallCell = level[y / 20][x / 20] != '.';
                const Rgba& p = board.at(x, y);
                if (!wallCell) continue;
                // Only the outer corners of a quarter open on both sides may be cut away.
                if (p.a == 0) {
                    EXPECT_EQ(chosen.at(x / quarter, y / quarter, 0), "tile/wall")
                        << "hole at " << x << "," << y << " seed " << seed;
                    continue;
                }
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= board.width || ny >= board.height) continue;
                    if (board.at(nx, ny).a == 0) {
                        EXPECT_EQ(p, ink) << "rim broken at " << x << "," << y << " seed " << seed;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UprightAndTurned, WallQuarters, ::testing::Values(false, true));

}  // namespace
