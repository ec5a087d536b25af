// Run-length merging of a tile row: equal neighbours become one run, and the
// "Tile" program's offset and scale show the right part of the sprite (a
// quarter per board cell at half resolution, the whole sprite otherwise).
#include <gtest/gtest.h>

#include <vector>

#include "render/board_renderer.h"

namespace {

// The runs of a whole row, as renderTiles walks it.
std::vector<TileRun> runsOf(const uint32_t* ids, uint32_t count, uint32_t stride, bool halfResolution) {
    std::vector<TileRun> runs;
    for (uint32_t x = 0; x < count;) {
        TileRun run = tileRunAt(ids, stride, count, x, halfResolution);
        EXPECT_GE(run.length, 1u);
        if (run.length == 0) break;
        runs.push_back(run);
        x += run.length;
    }
    return runs;
}

TEST(BoardTiles, SevenEqualCellsFromAnOddStartAreOneQuad) {
    const std::vector<uint32_t> row = {4, 4, 9, 5, 5, 5, 5, 5, 5, 5, 9};
    const TileRun run = tileRunAt(row.data(), 1, static_cast<uint32_t>(row.size()), 3, true);
    EXPECT_EQ(run.start, 3u);
    EXPECT_EQ(run.length, 7u);
    EXPECT_EQ(run.id, 5u);
    EXPECT_FLOAT_EQ(run.offsetX, 0.5f);
    EXPECT_FLOAT_EQ(run.scaleX, 3.5f);
}

TEST(BoardTiles, RowSplitsWhereTheSpriteChanges) {
    struct Expected {
        uint32_t start, length, id;
        float offsetHalf, scaleHalf, scaleFull;
    };
    const std::vector<uint32_t> row = {0, 0, 0, 7, 7, 3, 7, 7, 7, 0};
    const Expected expected[] = {
        {0, 3, 0, 0.0f, 1.5f, 3},
        {3, 2, 7, 0.5f, 1.0f, 2},
        {5, 1, 3, 0.5f, 0.5f, 1},
        {6, 3, 7, 0.0f, 1.5f, 3},
        {9, 1, 0, 0.5f, 0.5f, 1},
    };
    const std::vector<TileRun> half = runsOf(row.data(), 10, 1, true);
    const std::vector<TileRun> full = runsOf(row.data(), 10, 1, false);
    ASSERT_EQ(half.size(), std::size(expected));
    ASSERT_EQ(full.size(), std::size(expected));
    for (size_t i = 0; i < half.size(); i++) {
        EXPECT_EQ(half[i].start, expected[i].start) << i;
        EXPECT_EQ(half[i].length, expected[i].length) << i;
        EXPECT_EQ(half[i].id, expected[i].id) << i;
        EXPECT_FLOAT_EQ(half[i].offsetX, expected[i].offsetHalf) << i;
        EXPECT_FLOAT_EQ(half[i].scaleX, expected[i].scaleHalf) << i;
        // At level resolution every cell shows its whole sprite.
        EXPECT_FLOAT_EQ(full[i].offsetX, 0.0f) << i;
        EXPECT_FLOAT_EQ(full[i].scaleX, expected[i].scaleFull) << i;
    }
}

TEST(BoardTiles, OnlyTheAskedLayerOfTheInterleavedIdsCounts) {
    // Layer 0 holds one floor run; layer 1 changes at every cell.
    const std::vector<uint32_t> ids = {2, 10, 2, 11, 2, 12, 2, 13};
    const std::vector<TileRun> ground = runsOf(ids.data(), 4, 2, true);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0].length, 4u);
    EXPECT_EQ(ground[0].id, 2u);
    const std::vector<TileRun> overlay = runsOf(ids.data() + 1, 4, 2, true);
    EXPECT_EQ(overlay.size(), 4u);
}

TEST(BoardTiles, StartAtOrPastTheEndIsAnEmptyRun) {
    const std::vector<uint32_t> row = {1, 1};
    EXPECT_EQ(tileRunAt(row.data(), 1, 2, 2, true).length, 0u);
    EXPECT_EQ(tileRunAt(row.data(), 1, 2, 5, false).length, 0u);
}

}  // namespace
