// Sprite choice by name: every stored sprite id maps back to the name that
// was chosen.
#include <gtest/gtest.h>

#include <string>

#include "game/level.h"
#include "game/tile_kind.h"
#include "game/sprite_names.h"

namespace {

struct Placed {
    int32_t x, y;
    int layer;
    uint8_t kind;
};

// A board of w x h cells holding the given tiles, sprites rebuilt for both layers.
Level board(int32_t w, int32_t h, std::initializer_list<Placed> tiles, SpriteFlags flags = {}, bool forEditor = false) {
    Level level;
    level.resize(w, h);
    for (const Placed& t : tiles) level.setTile(t.x, t.y, t.layer, t.kind);
    level.rebuildSprites(0, forEditor, flags);
    level.rebuildSprites(1, forEditor, flags);
    return level;
}

// Reads the interleaved sprite array, where layer L of cell (x, y) sits at (y * W + x) * 2 + L; on
// a 6-wide board, cell (3, 2) layer 1 is at (2 * 6 + 3) * 2 + 1 = 31. Cells without a sprite name
// come back as the empty string.
std::string spriteAt(const Level& level, int32_t x, int32_t y, int layer) {
    return spriteName(level.spriteIds[(static_cast<size_t>(y) * level.W + x) * 2 + layer]);
}

// Each kind is set alone on a 1 x 1 board, so no neighbour can change its pick. TILE_EMPTY and the
// raw values 40 and 254 all give the empty name, and only the home symbol changes when the world
// is flipped.
TEST(LevelSprites, KindsWithoutRulesShowTheirDefaultSprite) {
    struct Case { uint8_t kind; const char* sprite; };
    for (Case c : {Case{TILE_BUSH, "tile/bush"}, Case{TILE_GATE_LOCKED, "tile/gateLocked"}, Case{TILE_GATE_OPEN, "tile/gateOpen"},
                   Case{TILE_ROCK, "tile/rock"}, Case{TILE_ORB_FIRE, "tile/orbFire"}, Case{TILE_ORB_CANCEL, "tile/orbCancel"},
                   Case{TILE_STAR, "tile/star"}, Case{TILE_END, "tile/end0"}, Case{TILE_TROPHY, "tile/trophyUnlocked"},
                   Case{TILE_NOTE, "tile/note"}, Case{TILE_SWITCH, "tile/switch"}, Case{TILE_EXIT, "tile/exit"},
                   Case{TILE_STONE, "tile/stone"}, Case{TILE_TROPHY_WARP, "tile/trophyWarp"}, Case{TILE_WATER, "tile/water"},
                   Case{TILE_SAND, "tile/sand"}, Case{TILE_HOME_SYMBOL, "tile/homeSymbol"}, Case{TILE_EMPTY, ""},
                   Case{40, ""}, Case{254, ""}}) {
        Level level = board(1, 1, {{0, 0, 0, c.kind}});
        EXPECT_EQ(spriteAt(level, 0, 0, 0), c.sprite) << int(c.kind);
    }
    Level flipped = board(1, 1, {{0, 0, 0, TILE_HOME_SYMBOL}}, {.worldFlipped = true});
    EXPECT_EQ(spriteAt(flipped, 0, 0, 0), "tile/homeSymbolGravity");
}

// A wall joins a neighbour only when that neighbour sits in a different 2 x 2 level cell. (2, 2)
// is the top-left quarter of its level cell, so its left and upper neighbours lie outside while
// (2, 3) below does not. For (3, 3) it is the right and lower neighbours. Cracked walls count as
// walls, and a join on both axes gives wallInterior.
TEST(LevelSprites, WallQuartersJoinNeighboursOutsideTheirLevelCell) {
    struct Case { const char* what; Placed other; int32_t x, y; const char* sprite; };
    for (Case c : {
             Case{"alone", {0, 0, 0, TILE_EMPTY}, 2, 2, "tile/wall"},
             Case{"cracked wall on the left", {1, 2, 0, TILE_WALL_CRACK}, 2, 2, "tile/wallHorizontal"},
             Case{"wall on the right of an odd cell", {4, 3, 0, TILE_WALL}, 3, 3, "tile/wallHorizontal"},
             Case{"wall above", {2, 1, 0, TILE_WALL}, 2, 2, "tile/wallVertical"},
             Case{"wall below an odd row", {3, 4, 0, TILE_WALL_CRACK}, 3, 3, "tile/wallVertical"},
             Case{"wall below an even row is inside the level cell", {2, 3, 0, TILE_WALL}, 2, 2, "tile/wall"},
             Case{"wall only in the overlay layer", {1, 2, 1, TILE_WALL}, 2, 2, "tile/wall"},
         }) {
        // The tested wall goes in first and the extra tile second; in "alone", the empty tile at
        // (0, 0) leaves the board unchanged.
        Level level = board(6, 6, {{c.x, c.y, 0, TILE_WALL}, c.other});
        EXPECT_EQ(spriteAt(level, c.x, c.y, 0), c.sprite) << c.what;
    }
    Level both = board(6, 6, {{2, 2, 0, TILE_WALL}, {1, 2, 0, TILE_WALL}, {2, 1, 0, TILE_WALL_CRACK}});
    EXPECT_EQ(spriteAt(both, 2, 2, 0), "tile/wallInterior");
}

// (3, 2) joins horizontally only through (4, 2), because its left neighbour (2, 2) shares its
// level cell. Only the cracked walls get an overlay sprite; the plain wall at (4, 2) leaves layer
// 1 empty.
TEST(LevelSprites, CrackedWallIsAWallWithItsCrackShownThroughTheOverlay) {
    Level level = board(6, 6, {{2, 2, 0, TILE_WALL_CRACK}, {3, 2, 0, TILE_WALL_CRACK}, {4, 2, 0, TILE_WALL}});
    EXPECT_EQ(spriteAt(level, 2, 2, 0), "tile/wall");
    EXPECT_EQ(spriteAt(level, 3, 2, 0), "tile/wallHorizontal");
    EXPECT_EQ(spriteAt(level, 2, 2, 1), "tile/crack");
    EXPECT_EQ(spriteAt(level, 4, 2, 1), "");
    Level flipped = board(2, 2, {{0, 0, 0, TILE_WALL_CRACK}}, {.worldFlipped = true});
    EXPECT_EQ(spriteAt(flipped, 0, 0, 1), "tile/crackFlipped");
}

// The cell checked is the one above the void, or the one below when the world is flipped. A void
// there, or a switch-hidden cell whose switch is not flipped, gives plain void; anything else
// gives voidBelowTerrain.
TEST(LevelSprites, VoidShowsTheTerrainEdgeAgainstGravity) {
    struct Case { const char* what; std::initializer_list<Placed> tiles; SpriteFlags flags; const char* sprite; };
    // The void under test is at (1, 1) of a 3 x 3 board.
    for (const Case& c : {
             Case{"floor above", {}, {}, "tile/voidBelowTerrain"},
             Case{"void above", {{1, 0, 0, TILE_VOID}}, {}, "tile/void"},
             Case{"wall above", {{1, 0, 0, TILE_WALL}}, {}, "tile/voidBelowTerrain"},
             Case{"flipped: void below", {{1, 2, 0, TILE_VOID}}, {.worldFlipped = true}, "tile/void"},
             Case{"flipped: void above is ignored", {{1, 0, 0, TILE_VOID}}, {.worldFlipped = true}, "tile/voidBelowTerrain"},
             Case{"switch-hidden cell above, switch not flipped", {{1, 0, 1, TILE_SWITCH_HIDE}}, {}, "tile/void"},
             Case{"switch-hidden cell above, switch flipped", {{1, 0, 1, TILE_SWITCH_HIDE}}, {.switchFlipped = true},
                  "tile/voidBelowTerrain"},
         }) {
        Level level;
        level.resize(3, 3);
        // The void under test goes in before the case's tiles, and only the ground layer is
        // rebuilt because only layer 0 is read.
        level.setTile(1, 1, 0, TILE_VOID);
        for (const Placed& t : c.tiles) level.setTile(t.x, t.y, t.layer, t.kind);
        level.rebuildSprites(0, false, c.flags);
        EXPECT_EQ(spriteAt(level, 1, 1, 0), c.sprite) << c.what;
    }
    Level edge = board(1, 1, {{0, 0, 0, TILE_VOID}});
    EXPECT_EQ(spriteAt(edge, 0, 0, 0), "tile/void") << "the board's top edge counts as void";
}

// In play the marker reads as voidFake until the switch is flipped, then as nothing. The editor
// always shows switchHide, whatever the switch state.
TEST(LevelSprites, SwitchHiddenCellsLookLikeVoidUntilTheSwitchAndShowTheMarkerInTheEditor) {
    EXPECT_EQ(spriteAt(board(1, 1, {{0, 0, 1, TILE_SWITCH_HIDE}}), 0, 0, 1), "tile/voidFake");
    EXPECT_EQ(spriteAt(board(1, 1, {{0, 0, 1, TILE_SWITCH_HIDE}}, {.switchFlipped = true}), 0, 0, 1), "");
    EXPECT_EQ(spriteAt(board(1, 1, {{0, 0, 1, TILE_SWITCH_HIDE}}, {}, true), 0, 0, 1), "tile/switchHide");
    EXPECT_EQ(spriteAt(board(1, 1, {{0, 0, 1, TILE_SWITCH_HIDE}}, {.switchFlipped = true}, true), 0, 0, 1), "tile/switchHide");
}

// flameCells holds interleaved byte indices, not cell numbers. On this 3-wide board, overlay
// flames at (0, 0) and (2, 1) give 1 and (1 * 3 + 2) * 2 + 1 = 11, and the ground flame at (1, 0)
// gives 2.
TEST(LevelSprites, FlamesAreCollectedPerLayerOnEveryRebuild) {
    Level level = board(3, 2, {{0, 0, 1, TILE_FLAME}, {2, 1, 1, TILE_FLAME}, {1, 0, 0, TILE_FLAME}});
    EXPECT_EQ(level.flameCells[1], (std::vector<uint32_t>{1, 11}));
    EXPECT_EQ(level.flameCells[0], (std::vector<uint32_t>{2}));
    EXPECT_EQ(spriteAt(level, 0, 0, 1), "tile/flame0");
    level.setTile(0, 0, 1, TILE_EMPTY);
    level.rebuildSprites(1, false, {});
    EXPECT_EQ(level.flameCells[1], (std::vector<uint32_t>{11}));
    EXPECT_EQ(level.flameCells[0], (std::vector<uint32_t>{2})) << "only the rebuilt layer is collected again";
}

// Every cell holds compact stone under fog, so all picks come from position alone. The fog
// expectations are samples of that pattern, and the stone pattern is checked only along row 7,
// where column x picks stones[(x / 2) % 3]; x = 4 gives compactStone2 and x = 6 wraps back to
// compactStone0.
TEST(LevelSprites, FogAndCompactStoneFollowTheirPatterns) {
    Level level;
    level.resize(12, 12);
    for (int32_t y = 0; y < 12; y++)
        for (int32_t x = 0; x < 12; x++) {
            level.setTile(x, y, 0, TILE_COMPACT_STONE);
            level.setTile(x, y, 1, TILE_FOG);
        }
    level.rebuildSprites(0, false, {});
    level.rebuildSprites(1, false, {});
    struct FogCase { int32_t x, y; const char* sprite; };
    for (FogCase c : {FogCase{0, 0, "tile/fog0"}, FogCase{1, 0, "tile/fog0"}, FogCase{2, 0, "tile/fog1"}, FogCase{3, 0, "tile/fog0"},
                      FogCase{0, 2, "tile/fog1"}, FogCase{0, 5, "tile/fog1"}, FogCase{0, 4, "tile/fog0"},
                      FogCase{6, 5, "tile/fog1"}, FogCase{6, 4, "tile/fog0"}, FogCase{11, 11, "tile/fog1"}}) {
        EXPECT_EQ(spriteAt(level, c.x, c.y, 1), c.sprite) << c.x << "," << c.y;
    }
    const char* stones[] = {"tile/compactStone0", "tile/compactStone1", "tile/compactStone2"};
    for (int32_t x = 0; x < 12; x++) EXPECT_EQ(spriteAt(level, x, 7, 0), stones[(x / 2) % 3]) << x;
}

}  // namespace
