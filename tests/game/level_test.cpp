/*
 * Checks Level's storage, a single byte array interleaving a ground byte (layer 0) and an overlay
 * byte (layer 1) for every board cell. Reads and writes outside the board or outside those two
 * layers are neutral. Resizing zeroes the storage, expanding doubles the board, and writes mark
 * the board dirty only when a byte actually changes. Alongside these are free functions that work
 * on the overlay bytes: clearFog, which clears by squared distance from a rectangle,
 * clearOverlayKind, which clears over a span of cells, and placeHomeSymbol. The helpers fill
 * boards so that each expected byte can be traced back to its cell.
 */
#include "game/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/tile_kind.h"

namespace {

// A level of w x h cells whose layer-0 bytes count up from 1 and whose
// layer-1 bytes count up from 101, so every byte names its cell and layer.
Level numberedLevel(uint32_t w, uint32_t h) {
    // The values wrap past 255 on boards of more than 155 cells; the tests here use at most 3 x 2,
    // so the bytes stay within 1..6 and 101..106.
    Level level;
    level.resize(w, h);
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            level.setTile(x, y, 0, static_cast<uint8_t>(1 + y * w + x));
            level.setTile(x, y, 1, static_cast<uint8_t>(101 + y * w + x));
        }
    return level;
}

// Only the overlay layer is filled; ground bytes stay 0 from resize.
Level fogged(uint32_t w, uint32_t h) {
    Level level;
    level.resize(w, h);
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) level.setTile(x, y, 1, TILE_FOG);
    return level;
}

// A default level has no cells at all, so even (0, 0) reads as TILE_OUTSIDE.
TEST(Level, StartsWithoutRoom) {
    Level level;
    EXPECT_EQ(level.levelNumber, 255);
    EXPECT_EQ(level.W, 0u);
    EXPECT_EQ(level.H, 0u);
    EXPECT_EQ(level.tileAt(0, 0, 0), TILE_OUTSIDE);
}

// Negative or too-large coordinates and any layer other than 0 or 1 count as outside. tileAtIndex
// takes an interleaved index, valid here from 0 to 11; index 11 is cell (2, 1) layer 1, which
// holds 101 + 5 = 106.
TEST(Level, ReadsOutsideGive255AndWritesThereAreIgnored) {
    Level level = numberedLevel(3, 2);
    const std::vector<uint8_t> before = level.tiles;
    struct Cell { int32_t x, y; int layer; };
    for (Cell cell : {Cell{-1, 0, 0}, Cell{3, 0, 0}, Cell{0, -1, 1}, Cell{0, 2, 1}, Cell{0, 0, 2}, Cell{0, 0, -1}}) {
        EXPECT_EQ(level.tileAt(cell.x, cell.y, cell.layer), TILE_OUTSIDE) << cell.x << "," << cell.y << " layer " << cell.layer;
        level.setTile(cell.x, cell.y, cell.layer, TILE_WALL);
    }
    EXPECT_EQ(level.tiles, before);
    EXPECT_EQ(level.tileAtIndex(-1), TILE_OUTSIDE);
    EXPECT_EQ(level.tileAtIndex(12), TILE_OUTSIDE);
    EXPECT_EQ(level.tileAtIndex(11), 106);
    // The interleaved layout: layer L of cell (x, y) at (y * W + x) * 2 + L.
    EXPECT_EQ(level.tiles[(1 * 3 + 2) * 2 + 1], level.tileAt(2, 1, 1));
}

// The new sizes are W * H * 2, here 3 * 1 * 2 = 6, and nothing from the old 2 x 2 contents or
// sprites survives.
TEST(Level, ResizeZeroesBothArrays) {
    Level level = numberedLevel(2, 2);
    level.spriteIds.assign(level.spriteIds.size(), 7);
    level.resize(3, 1);
    EXPECT_EQ(level.tiles, std::vector<uint8_t>(6, 0));
    EXPECT_EQ(level.spriteIds, std::vector<uint32_t>(6, 0));
}

// Board cell (x, y) copies the source cell (x / 2, y / 2) on both layers. For example, (5, 3)
// reads source (2, 1), giving 1 + 1 * 3 + 2 = 6 on the ground and 106 on the overlay.
TEST(Level, ExpandCopiesEachCellIntoFourWithBothLayers) {
    Level level = numberedLevel(3, 2);
    level.expand();
    ASSERT_EQ(level.W, 6u);
    ASSERT_EQ(level.H, 4u);
    ASSERT_EQ(level.tiles.size(), 48u);
    ASSERT_EQ(level.spriteIds.size(), 48u);
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 6; x++) {
            EXPECT_EQ(level.tileAt(x, y, 0), 1 + (y / 2) * 3 + x / 2) << x << "," << y;
            EXPECT_EQ(level.tileAt(x, y, 1), 101 + (y / 2) * 3 + x / 2) << x << "," << y;
        }
}

TEST(Level, OneCellLevelBecomesTwoByTwoBoard) {
    Level level = numberedLevel(1, 1);
    level.expand();
    EXPECT_EQ(level.W, 2u);
    EXPECT_EQ(level.H, 2u);
    EXPECT_EQ(level.tileAt(1, 1, 0), 1);
    EXPECT_EQ(level.tileAt(1, 1, 1), 101);
}

// The key is the layer-0 index in a grid of level cells W / 2 wide, ((y / 2) * (W / 2) + x / 2) *
// 2. For example, (7, 5) gives (2 * 4 + 3) * 2 = 22, and all four quarters of a level cell share a
// key.
TEST(Level, CellKeyNamesTheLayerZeroByteOfTheLevelCell) {
    // Board 8 x 6 cells, so level cells are 4 wide.
    struct Case { int32_t x, y; uint32_t key; };
    for (Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 2}, Case{3, 1, 2}, Case{7, 0, 6}, Case{0, 2, 8}, Case{3, 3, 10},
                   Case{7, 5, 22}}) {
        EXPECT_EQ(cellKey(c.x, c.y, 8), c.key) << c.x << "," << c.y;
    }
}

// Fog is looked up in the overlay and walls or rocks in the ground. Rock does not match the wall
// below, so that call changes nothing.
TEST(Level, ClearIfKindLooksInTheLayerOfTheKind) {
    Level level;
    level.resize(1, 1);
    level.setTile(0, 0, 0, TILE_WALL);
    level.setTile(0, 0, 1, TILE_FOG);
    level.clearIfKind(0, 0, TILE_ROCK);
    level.clearIfKind(0, 0, TILE_FOG);
    EXPECT_EQ(level.tileAt(0, 0, 0), TILE_WALL);
    EXPECT_EQ(level.tileAt(0, 0, 1), TILE_EMPTY);
    level.clearIfKind(0, 0, TILE_WALL);
    EXPECT_EQ(level.tileAt(0, 0, 0), TILE_EMPTY);
    level.clearIfKind(5, 5, TILE_WALL);  // outside: nothing happens
}

// The flag is reset by hand so that only the two writes below can set it.
TEST(Level, ChangingATileMarksTheBoardDirty) {
    Level level;
    level.resize(2, 2);
    level.tilesDirty = 0;
    level.setTile(1, 1, 0, TILE_EMPTY);
    EXPECT_EQ(level.tilesDirty, 0) << "writing the same value changes nothing";
    level.setTile(1, 1, 0, TILE_SAND);
    EXPECT_EQ(level.tilesDirty, 1);
}

// The rectangle spans cells 10..11 in both axes, so offsets are counted from 11 on the right and
// bottom sides and from 10 on the left and top.
TEST(ClearFog, RadiusIsMeasuredFromTheNearestCellOfTheRectangle) {
    Level level = fogged(54, 54);
    clearFog(level, 10, 10, 2, 2, 25);
    struct Case { int32_t x, y; bool cleared; };
    for (Case c : {Case{15, 10, true},   // offsets 4 and 0
                   Case{15, 14, true},   // offsets 4 and 3: 25 <= 25
                   Case{16, 14, false},  // offsets 5 and 3: 34 > 25
                   Case{16, 11, true},   // offsets 5 and 0
                   Case{17, 11, false},
                   Case{5, 10, true},    // five to the left
                   Case{4, 10, false},
                   Case{10, 5, true},
                   Case{10, 4, false},
                   Case{7, 7, true},     // offsets 3 and 3
                   Case{6, 6, false},
                   Case{10, 10, true}}) {
        EXPECT_EQ(level.tileAt(c.x, c.y, 1), c.cleared ? TILE_EMPTY : TILE_FOG) << c.x << "," << c.y;
    }
}

TEST(ClearFog, RadiusIsTheCeilingOfTheSquareRoot) {
    // r2 = 2 on a single cell clears its diagonal neighbours (1 + 1 <= 2) but not two steps away.
    Level level = fogged(9, 9);
    // A single cell with r2 = 2 clears a 3 x 3 block. (4, 2) is two rows up, so its squared
    // distance is 4 > 2 and it keeps its fog.
    clearFog(level, 4, 4, 1, 1, 2);
    int cleared = 0;
    for (int32_t y = 0; y < 9; y++)
        for (int32_t x = 0; x < 9; x++) cleared += level.tileAt(x, y, 1) == TILE_EMPTY;
    EXPECT_EQ(cleared, 9);
    EXPECT_EQ(level.tileAt(3, 3, 1), TILE_EMPTY);
    EXPECT_EQ(level.tileAt(4, 2, 1), TILE_FOG);
}

TEST(ClearFog, WholeBoardWithZeroRadiusClearsExactlyTheFog) {
    Level level = fogged(6, 4);
    level.setTile(2, 2, 0, TILE_WALL);
    level.setTile(3, 3, 1, TILE_SWITCH_HIDE);
    level.setTile(1, 0, 1, TILE_FLAME);
    // Every cell lies inside the rectangle at distance 0, so all fog clears; the ground wall and
    // the switch-hidden and flame overlays must survive.
    clearFog(level, 0, 0, 6, 4, 0);
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 6; x++) EXPECT_NE(level.tileAt(x, y, 1), TILE_FOG) << x << "," << y;
    EXPECT_EQ(level.tileAt(2, 2, 0), TILE_WALL);
    EXPECT_EQ(level.tileAt(3, 3, 1), TILE_SWITCH_HIDE);
    EXPECT_EQ(level.tileAt(1, 0, 1), TILE_FLAME);
}

TEST(ClearFog, RectangleAtTheBoardEdgeStaysOnTheBoard) {
    Level level = fogged(4, 4);
    // r2 = 25 reaches up to five cells past the 0..1 rectangle, which covers all of the 4 x 4
    // board.
    clearFog(level, 0, 0, 2, 2, 25);
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 4; x++) EXPECT_EQ(level.tileAt(x, y, 1), TILE_EMPTY);
}

TEST(ClearFog, RectangleOffTheBoardClearsOnlyTheCellsInReach) {
    // Partly off the top-left corner and off the bottom-right corner: the
    // cells in reach that lie on the board clear, nothing else is touched.
    Level level = fogged(8, 8);
    // (0, 0) is 2 columns from column -2 and level with row 0, so 4 <= 4 and it clears; (0, 1)
    // gives 4 + 1 = 5 and (1, 0) gives 9, so neither does.
    clearFog(level, -3, -1, 2, 2, 4);  // columns -3..-2, rows -1..0: reach 2 ends at (0, 0)
    // The nearest board cell (7, 7) is at 4 + 4 = 8 > 2, so nothing on the board is cleared.
    clearFog(level, 9, 9, 1, 1, 2);    // one step diagonally reaches (8, 8): off the board
    int cleared = 0;
    for (int32_t y = 0; y < 8; y++)
        for (int32_t x = 0; x < 8; x++) cleared += level.tileAt(x, y, 1) == TILE_EMPTY;
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(level.tileAt(0, 0, 1), TILE_EMPTY);
}

TEST(ClearFog, BoardWithoutFogInReachStaysClean) {
    Level level = fogged(12, 12);
    clearFog(level, 4, 4, 2, 2, 25);
    level.tilesDirty = 0;
    clearFog(level, 4, 4, 2, 2, 25);
    EXPECT_EQ(level.tilesDirty, 0) << "a second clear finds nothing to change";
}

// The fixed seed makes every trial repeat exactly. Rectangle origins range from 5 cells before the
// board to 4 past its far edge, and widths or heights of 0 are included.
TEST(ClearFog, MatchesTheDistanceRuleOnRandomBoards) {
    // Boards of many shapes, fog on some overlays among other kinds (and the
    // fog's value in ground bytes, which must stay), rectangles on, across
    // and off the edges, radii from none to wide: exactly the fog within
    // reach of the rectangle clears.
    srand(2024);
    for (int trial = 0; trial < 400; ++trial) {
        const int32_t W = 1 + rand() % 40, H = 1 + rand() % 40;
        Level level;
        level.resize(W, H);
        constexpr uint8_t OVERLAYS[] = {TILE_FOG, TILE_FOG, TILE_EMPTY, TILE_FLAME, TILE_SWITCH_HIDE};
        for (std::size_t cell = 0; cell < level.tiles.size() / 2; ++cell) {
            level.tiles[2 * cell] = rand() % 4 == 0 ? TILE_FOG : TILE_WALL;
            level.tiles[2 * cell + 1] = OVERLAYS[rand() % 5];
        }
        const std::vector<uint8_t> before = level.tiles;
        const int32_t x = rand() % (W + 10) - 5, y = rand() % (H + 10) - 5, w = rand() % 4, h = rand() % 4;
        constexpr uint32_t RADII[] = {0, 1, 2, 4, 8, 25, 50, 200};
        const uint32_t r2 = RADII[rand() % 8];
        clearFog(level, x, y, w, h, r2);
        // A zero width or height gives x + w - 1 < x, so the reference treats it as a single
        // column or row at x (or y).
        const int64_t x1 = std::max(x, x + w - 1), y1 = std::max(y, y + h - 1);
        for (int32_t cy = 0; cy < H; ++cy)
            for (int32_t cx = 0; cx < W; ++cx) {
                const std::size_t at = 2 * (static_cast<std::size_t>(cy) * W + cx);
                // Clamping the cell into the rectangle gives its nearest rectangle cell; cells
                // inside get offset 0.
                const int64_t dx = std::clamp<int64_t>(cx, x, x1) - cx, dy = std::clamp<int64_t>(cy, y, y1) - cy;
                const bool inReach = dx * dx + dy * dy <= r2;
                const uint8_t expected = inReach && before[at + 1] == TILE_FOG ? uint8_t{TILE_EMPTY} : before[at + 1];
                ASSERT_EQ(level.tiles[at + 1], expected)
                    << "trial " << trial << ": " << W << "x" << H << " board, rectangle " << x << "," << y << " " << w
                    << "x" << h << ", r2 " << r2 << ", cell " << cx << "," << cy;
                ASSERT_EQ(level.tiles[at], before[at]) << "trial " << trial << ": ground untouched";
            }
    }
}

// The span names inclusive cell numbers, not byte indices. The call returns true when it changed
// something, which is why the repeat returns false. Cell 4 holds fog and must keep it whether or
// not it lies in the span.
TEST(ClearOverlayKind, ClearsExactlyTheSpanAndOnlyTheOverlayKind) {
    // Spans shorter than, equal to and longer than the four cells checked at
    // once, starting anywhere, on a 7-wide board with flames on every overlay
    // and every ground cell holding the flame's number too.
    struct Span { std::size_t first, last; };
    for (Span span : {Span{0, 0}, Span{3, 5}, Span{2, 5}, Span{1, 8}, Span{6, 13}, Span{5, 20}, Span{0, 34}}) {
        Level level;
        level.resize(7, 5);
        for (std::size_t cell = 0; cell < 35; ++cell) {
            level.tiles[2 * cell] = TILE_FLAME;
            level.tiles[2 * cell + 1] = TILE_FLAME;
        }
        level.tiles[2 * 4 + 1] = TILE_FOG;  // another kind inside some spans
        EXPECT_TRUE(clearOverlayKind(level, span.first, span.last, TILE_FLAME)) << span.first;
        for (std::size_t cell = 0; cell < 35; ++cell) {
            const bool inSpan = cell >= span.first && cell <= span.last;
            const uint8_t overlay = cell == 4 ? TILE_FOG : inSpan ? TILE_EMPTY : TILE_FLAME;
            EXPECT_EQ(level.tiles[2 * cell + 1], overlay) << span.first << ".." << span.last << " cell " << cell;
            EXPECT_EQ(level.tiles[2 * cell], TILE_FLAME) << "ground of cell " << cell;
        }
        EXPECT_FALSE(clearOverlayKind(level, span.first, span.last, TILE_FLAME)) << "nothing left to clear";
    }
}

// Home point (2, 3) names the level cell whose quarters are board cells 4..5 by 6..7. The rock at
// (5, 6) is not replaced, room 4 gets no marks, and cells outside that level cell are never
// touched.
TEST(HomeSymbol, MarksOnlyEmptyCellsOfTheHomePointInRoomsZeroAndOne) {
    for (uint8_t room : {0, 1, 4}) {
        Level level;
        level.levelNumber = room;
        level.resize(8, 8);
        level.setTile(5, 6, 0, TILE_ROCK);
        placeHomeSymbol(level, 2, 3);
        const bool marks = room != 4;
        EXPECT_EQ(level.tileAt(4, 6, 0), marks ? TILE_HOME_SYMBOL : TILE_EMPTY) << int(room);
        EXPECT_EQ(level.tileAt(4, 7, 0), marks ? TILE_HOME_SYMBOL : TILE_EMPTY) << int(room);
        EXPECT_EQ(level.tileAt(5, 7, 0), marks ? TILE_HOME_SYMBOL : TILE_EMPTY) << int(room);
        EXPECT_EQ(level.tileAt(5, 6, 0), TILE_ROCK);
        EXPECT_EQ(level.tileAt(6, 6, 0), TILE_EMPTY);
        EXPECT_EQ(level.tileAt(3, 6, 0), TILE_EMPTY);
    }
}

}  // namespace
