/*
 * Drives the player through a TestRoom built from text rows, where each character is one level
 * cell of 2 x 2 board cells. checkMove and turn are checked against tiles, objects, forms and
 * size. Table-driven cases cover what blocks each form, cracked walls and sprite choice, while
 * focused tests cover locked gates, goat pushes, fog clearing, collecting and rocks falling after
 * a turn. Positions are in board cells, and refreshSprite or fallRocks are called directly where a
 * test sets state by hand instead of through turn.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/game_input.h"
#include "game/tile_kind.h"
#include "support_code/test_room.h"

using enum GAME_MANAGER_INPUT;

namespace {

// The player stands at board (2, 2); the level cell to its right covers board
// cells (4..5, 2..3). A tiny player stands at (3, 2), next to the same cells.
const std::vector<std::string> OPEN_ROOM = {
    ".....",
    ".@...",
    ".....",
};

constexpr uint8_t ROCK_OBJECT = 254;  // stands for a spawned Rock instead of a tile

// Each row names a tile kind, the layer it is written to in the level cell right of the player,
// the switch state, and whether a normal, tiny and bee player may step in.
struct BlockingCase {
    const char* what;
    int layer;
    uint8_t kind;
    bool switchFlipped;
    bool normal, tiny, bee;  // may each player enter the cells?
};

// Locked gates stop only the full-size, non-bee player. Void and the unknown kind 40 stop every
// form, and a switch-hidden overlay blocks until the switch is flipped. The bee passes walls,
// bushes, rocks and cracked walls.
const BlockingCase BLOCKING_CASES[] = {
    {"empty", 0, TILE_EMPTY, false, true, true, true},
    {"wall", 0, TILE_WALL, false, false, false, true},
    {"bush", 0, TILE_BUSH, false, false, false, true},
    {"gateLocked", 0, TILE_GATE_LOCKED, false, false, true, true},
    {"gateOpen", 0, TILE_GATE_OPEN, false, true, true, true},
    {"rock tile", 0, TILE_ROCK, false, false, false, true},
    {"flower tile", 0, TILE_FLOWER, false, true, true, true},
    {"void", 0, TILE_VOID, false, false, false, false},
    {"homeSymbol", 0, TILE_HOME_SYMBOL, false, true, true, true},
    {"wallCrack from the side", 0, TILE_WALL_CRACK, false, false, false, true},
    {"stone", 0, TILE_STONE, false, true, true, true},
    {"compactStone", 0, TILE_COMPACT_STONE, false, true, true, true},
    {"water", 0, TILE_WATER, false, true, true, true},
    {"sand", 0, TILE_SAND, false, true, true, true},
    {"value 40", 0, 40, false, false, false, false},
    {"fog over empty", 1, TILE_FOG, false, true, true, true},
    {"flame over empty", 1, TILE_FLAME, false, true, true, true},
    {"switchHide, switch not flipped", 1, TILE_SWITCH_HIDE, false, false, false, false},
    {"switchHide, switch flipped", 1, TILE_SWITCH_HIDE, true, true, true, true},
    {"rock object", 0, ROCK_OBJECT, false, false, false, true},
};

// Names each case in test listings by its description rather than its bytes.
void PrintTo(const BlockingCase& c, std::ostream* out) { *out << c.what; }

class BlockingTest : public ::testing::TestWithParam<BlockingCase> {};

TEST_P(BlockingTest, EachPlayerMeetsTheTileAsItsRulesSay) {
    const BlockingCase& c = GetParam();
    struct Mover {
        const char* name;
        bool tiny;
        uint32_t form;
        bool expected;
    };
    const Mover movers[] = {{"normal", false, FORM_NORMAL, c.normal},
                            {"tiny", true, FORM_NORMAL, c.tiny},
                            {"bee", false, FORM_BEE, c.bee}};
    for (const Mover& mover : movers) {
        TestRoom room(OPEN_ROOM);
        // Board (4, 2) is the top-left of the level cell to the player's right; for the
        // rock-object case a Rock is spawned there instead of a tile being written.
        if (c.kind == ROCK_OBJECT) spawnObject(room.game, TILE_ROCK, 4, 2);
        else room.setLevelCell(4, 2, c.layer, c.kind);
        room.game.saveGame->switchFlipped = c.switchFlipped;
        room.player().tiny = mover.tiny;
        room.player().form = mover.form;
        // A tiny player stands at (3, 2), so its one-cell step to the right also lands in board
        // column 4.
        room.player().placeAt(mover.tiny ? 3 : 2, 2);
        EXPECT_EQ(room.player().checkMove(RIGHT), mover.expected ? Player::WALK : Player::NONE)
            << c.what << ", " << mover.name;
    }
}

INSTANTIATE_TEST_SUITE_P(TileKinds, BlockingTest, ::testing::ValuesIn(BLOCKING_CASES));

// A full-size step moves two board cells, from x 2 to 4. After the player turns tiny, a step down
// moves one cell, from y 2 to 3, and facing follows each input.
TEST(PlayerMove, WalkMovesTwoCellsOrOneWhileTinyAndTurnsThePlayer) {
    TestRoom room(OPEN_ROOM);
    ASSERT_TRUE(room.turn(RIGHT));
    EXPECT_EQ(room.player().x, 4);
    EXPECT_EQ(room.player().facing, FACING_RIGHT);
    room.player().tiny = 1;
    ASSERT_TRUE(room.turn(DOWN));
    EXPECT_EQ(room.player().y, 3);
    EXPECT_EQ(room.player().facing, FACING_DOWN);
    // The board edge refuses the move.
    room.player().placeAt(0, 0);
    // From (0, 0), both left and up would leave the board, so checkMove returns NONE.
    EXPECT_EQ(room.player().checkMove(LEFT), Player::NONE);
    EXPECT_EQ(room.player().checkMove(UP), Player::NONE);
}

struct CrackCase {
    const char* what;
    GAME_MANAGER_INPUT input;
    bool flipped;
    uint32_t form;
    bool stuck;
    bool enters;
};

// For the ordinary forms, only a downward input breaks in, whether the world is flipped or not,
// and the goat gets no exception. A bee enters from any side, and a stuck player enters even
// upwards.
const CrackCase CRACK_CASES[] = {
    {"down", DOWN, false, FORM_NORMAL, false, true},
    {"up", UP, false, FORM_NORMAL, false, false},
    {"left", LEFT, false, FORM_NORMAL, false, false},
    {"right", RIGHT, false, FORM_NORMAL, false, false},
    {"down while flipped", DOWN, true, FORM_NORMAL, false, true},
    {"up while flipped", UP, true, FORM_NORMAL, false, false},
    {"goat from the side", RIGHT, false, FORM_GOAT, false, false},
    {"bee from below", UP, false, FORM_BEE, false, true},
    {"bee from the side", LEFT, false, FORM_BEE, false, true},
    {"stuck, from below", UP, false, FORM_NORMAL, true, true},
};

// Names each case in test listings by its description rather than its bytes.
void PrintTo(const CrackCase& c, std::ostream* out) { *out << c.what; }

class CrackTest : public ::testing::TestWithParam<CrackCase> {};

TEST_P(CrackTest, CrackedWallIsEnteredOnlyDownwardsByABeeOrWhenStuck) {
    const CrackCase& c = GetParam();
    TestRoom room({
        ".....",
        ".....",
        "..@..",
        ".....",
        ".....",
    });
    // The player's level cell (2, 2) starts at board (4, 4), and one level cell in the input's
    // direction is two board cells, so DOWN targets (4, 6).
    const int tx = 4 + 2 * inputDx(c.input), ty = 4 + 2 * inputDy(c.input);
    room.setLevelCell(tx, ty, 0, TILE_WALL_CRACK);
    room.game.worldFlipped = c.flipped;
    room.player().form = c.form;
    // A bush under the player leaves it stuck: it may always move out.
    if (c.stuck) room.setLevelCell(4, 4, 0, TILE_BUSH);
    const bool moved = room.turn(c.input);
    EXPECT_EQ(moved, c.enters) << c.what;
    // A refused move needs no further checks. A broken wall leaves all four of its board cells
    // empty and sets the broke sound flag.
    if (!c.enters) return;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) EXPECT_EQ(room.tile(tx + i, ty + j), TILE_EMPTY) << c.what;
    }
    EXPECT_TRUE(room.game.soundFlags.broke) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Directions, CrackTest, ::testing::ValuesIn(CRACK_CASES));

// The tiny player steps from (3, 2) into board (4, 2) of the locked gate. It may not move to
// another board cell of that same level cell, but it may leave up or left.
TEST(PlayerMove, TinyPlayerEntersALockedGateButNotAnotherCellOfIt) {
    TestRoom room(OPEN_ROOM);
    room.setLevelCell(4, 2, 0, TILE_GATE_LOCKED);
    room.player().tiny = 1;
    room.player().placeAt(3, 2);
    ASSERT_TRUE(room.turn(RIGHT));  // from outside the gate's level cell
    EXPECT_EQ(room.player().x, 4);
    EXPECT_EQ(room.player().checkMove(RIGHT), Player::NONE);  // (5, 2): same level cell
    EXPECT_EQ(room.player().checkMove(DOWN), Player::NONE);   // (4, 3): same level cell
    EXPECT_EQ(room.player().checkMove(UP), Player::WALK);     // (4, 1): the cell above
    EXPECT_EQ(room.player().checkMove(LEFT), Player::WALK);   // back out
    // A bee ignores the gate's bars altogether.
    room.player().form = FORM_BEE;
    EXPECT_EQ(room.player().checkMove(RIGHT), Player::WALK);
}

// The player stands at (2, 2) and a rock at (4, 2), above a row of walls at board rows 4 and 5.
const std::vector<std::string> PUSH_ROOM = {
    "......",
    ".@R...",
    "######",
};

// The goat stays put while the rock moves by the goat's step: the full-size goat at 2 moves it two
// cells, from 4 to 6, and the tiny goat at 3 moves it one cell, from 4 to 5.
TEST(GoatPush, PushesARockIntoFreeSpaceAndStaysInPlace) {
    struct Case {
        bool tiny;
        int playerX, rockEndX;
    };
    for (const Case c : {Case{false, 2, 6}, Case{true, 3, 5}}) {
        TestRoom room(PUSH_ROOM);
        room.player().form = FORM_GOAT;
        room.player().tiny = c.tiny;
        room.player().placeAt(c.playerX, 2);
        ASSERT_EQ(room.player().checkMove(RIGHT), Player::PUSH) << c.tiny;
        ASSERT_TRUE(room.turn(RIGHT));
        EXPECT_EQ(room.player().x, c.playerX) << c.tiny;
        EXPECT_EQ(room.game.objects.at(0)->x, c.rockEndX) << c.tiny;
        EXPECT_EQ(room.game.objects.at(0)->y, 2) << c.tiny;
        EXPECT_TRUE(room.game.soundFlags.pushed);
    }
}

// The star at (4, 2) ends at (6, 2), still counted and with no collected sound.
TEST(GoatPush, PushesAStarInsteadOfCollectingIt) {
    TestRoom room({
        ".....",
        ".@*..",
        ".....",
    });
    room.player().form = FORM_GOAT;
    ASSERT_TRUE(room.turn(RIGHT));
    ASSERT_EQ(room.game.countStars(), 1);
    EXPECT_EQ(room.game.objects.at(0)->x, 6);
    EXPECT_FALSE(room.game.soundFlags.collected);
    // An ordinary player walks onto the star and collects it.
    room.player().form = FORM_NORMAL;
    room.player().placeAt(4, 2);
    ASSERT_TRUE(room.turn(RIGHT));
    EXPECT_EQ(room.game.countStars(), 0);
    EXPECT_TRUE(room.game.soundFlags.collected);
}

// Both objects overlap the goat's target cells (4..5, 2..3). The rock at (4, 3) moves two cells
// right, while the flower at (4, 2) is not pushable and stays.
TEST(GoatPush, OnlyPushableObjectsInFrontMove) {
    TestRoom room({
        "......",
        ".@....",
        "......",
    });
    room.player().form = FORM_GOAT;
    GameObject* flower = spawnObject(room.game, TILE_FLOWER, 4, 2);
    GameObject* rock = spawnObject(room.game, TILE_ROCK, 4, 3);  // left at an odd row by an earlier push
    ASSERT_EQ(room.player().checkMove(RIGHT), Player::PUSH);
    room.player().doMove(RIGHT, Player::PUSH);
    EXPECT_EQ(rock->x, 6);
    EXPECT_EQ(flower->x, 4);
}

// A full-size goat moves what it pushes by its own step of two cells, also an
// object left at an odd column or row by a tiny goat's push (one on even
// cells is met twice by the push and would hide a one-cell move).
TEST(GoatPush, MovesAnObjectAtAnOddCellByTheGoatsStep) {
    struct Case {
        const char* what;
        GAME_MANAGER_INPUT input;
        int rockX, rockY, endX, endY;
    };
    for (const Case c : {Case{"odd column, pushed right", RIGHT, 5, 2, 7, 2},
                         Case{"odd row, pushed down", DOWN, 2, 5, 2, 7}}) {
        TestRoom room({
            "......",
            ".@....",
            "......",
            "......",
            "......",
        });
        room.player().form = FORM_GOAT;
        GameObject* rock = spawnObject(room.game, TILE_ROCK, c.rockX, c.rockY);
        // For RIGHT, the player at x - 3 = 2 puts the rock's column 5 inside its target columns
        // 4..5, and the rock goes from 5 to 7. For DOWN, the player stays at (2, 2), its target
        // rows 4..5 include the rock's row 5, and the rock goes to 7.
        if (c.input == RIGHT) room.player().placeAt(c.rockX - 3, c.rockY);
        ASSERT_EQ(room.player().checkMove(c.input), Player::PUSH) << c.what;
        room.player().doMove(c.input, Player::PUSH);
        EXPECT_EQ(rock->x, c.endX) << c.what;
        EXPECT_EQ(rock->y, c.endY) << c.what;
    }
}

// A rock against a wall is not pushed and blocks the walk; a flower is not
// pushable at all, so the goat walks onto it.
TEST(GoatPush, WhatLiesInFrontDecidesTheMove) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Player::MOVE_TYPE move;
    };
    const Case cases[] = {
        {"rock against a wall", {"....", ".@R#", "####"}, Player::NONE},
        {"flower", {"....", ".@f.", "...."}, Player::WALK},
    };
    for (const Case& c : cases) {
        TestRoom room(c.rows);
        room.player().form = FORM_GOAT;
        EXPECT_EQ(room.player().checkMove(RIGHT), c.move) << c.what;
    }
}

TEST(PlayerMove, WalkClearsFogWithinFiveCellsOfTheNewRectanglePushClearsNone) {
    struct Cell {
        int x, y;
        bool fogLeft;
    };
    struct Case {
        const char* what;
        bool tiny, goatPush;
        std::vector<Cell> cells;
    };
    // For the full-size walk, (10, 2) lies 5 right of column 5, giving 25, so it is cleared, while
    // (11, 2) gives 36; (9, 6) gives 16 + 9 = 25 and (10, 6) gives 34. For the tiny walk, (9, 3)
    // gives 25 + 1 = 26 and keeps its fog. The push clears nothing, not even under the player.
    const Case cases[] = {
        // Lands on (4..5, 2..3): a cell is cleared when its squared offset to that rectangle is at most 25.
        {"full-size walk", false, false,
         {{0, 2, false}, {10, 2, false}, {11, 2, true}, {9, 6, false}, {10, 6, true}, {4, 8, false}, {4, 9, true}}},
        // Lands on (4, 2) alone.
        {"tiny walk", true, false, {{9, 2, false}, {9, 3, true}, {1, 6, false}, {4, 7, false}, {4, 8, true}}},
        {"goat push", false, true, {{2, 2, true}, {0, 0, true}, {7, 2, true}, {0, 9, true}}},
    };
    for (const Case& c : cases) {
        TestRoom room({".......", ".@.....", ".......", ".......", "......."});
        // Every board cell of the 14 x 10 board starts under fog on layer 1.
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 14; ++x) room.level.setTile(x, y, 1, TILE_FOG);
        }
        room.player().tiny = c.tiny;
        room.player().placeAt(c.tiny ? 3 : 2, 2);
        if (c.goatPush) {
            room.player().form = FORM_GOAT;
            spawnObject(room.game, TILE_ROCK, 4, 2);
        }
        ASSERT_EQ(room.player().checkMove(RIGHT), c.goatPush ? Player::PUSH : Player::WALK) << c.what;
        ASSERT_TRUE(room.turn(RIGHT)) << c.what;
        for (const Cell& cell : c.cells) {
            EXPECT_EQ(room.overlay(cell.x, cell.y), cell.fogLeft ? TILE_FOG : TILE_EMPTY)
                << c.what << " at " << cell.x << "," << cell.y;
        }
    }
}

// The row holds the player at (2, 0), orb 1 at (4, 0) and a star at (6, 0); here the orb unlocks
// the Key spell.
TEST(Collect, OrbUnlocksAndShowsItsSpellOnceAndStarIsCollected) {
    TestRoom room({
        ".@1*.",
        ".....",
    });
    SpellRecord& key = room.spell("Key");
    ASSERT_FALSE(key.unlocked);
    ASSERT_TRUE(room.turn(RIGHT));
    EXPECT_TRUE(key.unlocked);
    EXPECT_TRUE(key.shown);
    EXPECT_TRUE(room.game.soundFlags.collected);
    EXPECT_EQ(room.game.objects.size(), 1u);  // the orb was swept; the star is left
    EXPECT_EQ(room.game.objectAt(4, 0), nullptr);
    ASSERT_TRUE(room.turn(RIGHT));
    EXPECT_EQ(room.game.countStars(), 0);
    EXPECT_TRUE(room.game.objects.empty());
}

// Rocks in column 0 of a room 12 board cells tall over a wall floor.
std::vector<std::string> fallRoom(const std::vector<int>& rockRows) {
    // Seven open level rows sit over a wall row, so the wall covers board rows 14 and 15 and a
    // rock resting on it has y 12. A rock in level row r starts at board y 2r.
    std::vector<std::string> rows(7, "...");
    rows.push_back("###");
    for (int row : rockRows) rows[row][0] = 'R';
    return rows;
}

std::vector<int> rockYs(TestRoom& room) {
    std::vector<int> ys;
    for (const auto& object : room.game.objects) ys.push_back(object->y);
    return ys;
}

// The lower rock settles first, so the upper one stops two cells above it: {0, 1} start at board 0
// and 2 and end at 10 and 12. Expected ys follow list order, upper rock first, and the player at
// (4, 0) is clear of column 0.
TEST(FallRocks, RocksFallAsFarAsTheyCanLowerRocksFirst) {
    struct Case {
        const char* what;
        std::vector<int> levelRows;  // rock positions in level rows, top first
        std::vector<int> expectedYs;  // board rows afterwards, in list order
    };
    const Case cases[] = {
        {"one rock", {0}, {12}},
        {"stacked in one bucket", {0, 1}, {10, 12}},
        {"stacked across buckets", {2, 3}, {10, 12}},
        {"apart, in different buckets", {0, 4}, {10, 12}},
        {"already resting", {6}, {12}},
    };
    for (const Case& c : cases) {
        TestRoom room(fallRoom(c.levelRows));
        room.player().placeAt(4, 0);
        room.player().fallRocks();
        EXPECT_EQ(rockYs(room), c.expectedYs) << c.what;
    }
}

// With the wall at the top, rocks at board rows 4 and 8 rise. The first rests at 2, just under the
// wall's rows 0..1, and the second rests at 4, beneath it.
TEST(FallRocks, RocksFallUpWhileTheWorldIsFlipped) {
    std::vector<std::string> rows = {"###", "...", "R..", "...", "R..", "..."};
    TestRoom room(rows);
    room.player().placeAt(4, 10);
    room.game.worldFlipped = true;
    room.player().fallRocks();
    EXPECT_EQ(rockYs(room), (std::vector<int>{2, 4}));
}

TEST(FallRocks, RockStopsOnThePlayerUnlessThePlayerIsStuck) {
    for (bool stuck : {false, true}) {
        TestRoom room(fallRoom({0}));
        // The player covers board rows 6 and 7 in column 0, so a falling rock would stop at 4, on
        // top of it.
        room.player().placeAt(0, 6);
        // A bush under the player's lower row makes it stuck: the rock may then
        // enter the player's upper row and rests on the bush.
        if (stuck) {
            room.level.setTile(0, 7, 0, TILE_BUSH);
            room.level.setTile(1, 7, 0, TILE_BUSH);
        }
        // With the bushes, stuck reads 1 after fallRocks, and the rock ends at 5, overlapping the
        // player's upper row.
        room.player().fallRocks();
        EXPECT_EQ(room.player().stuck, stuck ? 1 : 0);
        EXPECT_EQ(rockYs(room), (std::vector<int>{stuck ? 5 : 4})) << stuck;
    }
}

// After the push, the rock at (6, 2) rests on the wall at board (6..7, 4..5) and stays. Once it is
// moved back to (4, 2) and the player steps down to (2, 4), nothing is under it, so it falls to 6,
// above the floor at rows 8 and 9.
TEST(FallRocks, RocksFallAfterEveryTurnIncludingAPush) {
    TestRoom room({
        ".....",
        ".@R..",
        "...#.",
        ".....",
        "#####",
    });
    room.player().form = FORM_GOAT;
    ASSERT_TRUE(room.turn(RIGHT));
    // The pushed rock lands on the wall below its new cell.
    EXPECT_EQ(rockYs(room), (std::vector<int>{2}));
    EXPECT_EQ(room.game.objects.at(0)->x, 6);
    room.player().form = FORM_NORMAL;
    room.game.objects.at(0)->moveTo(4, 2);
    ASSERT_TRUE(room.turn(DOWN));
    EXPECT_EQ(rockYs(room), (std::vector<int>{6}));
}

struct SpriteCase {
    uint32_t form;
    bool tiny, zoomed, flipped;
    uint32_t facing;
    const char* expected;
};

// Flipping swaps front with back and left with right. A tiny player uses its form's tiny sprite
// unless zoomed, in which case the full directional sprite returns, still swapped while flipped.
const SpriteCase SPRITE_CASES[] = {
    {FORM_NORMAL, false, false, false, FACING_DOWN, "player/playerF"},
    {FORM_NORMAL, false, false, false, FACING_UP, "player/playerB"},
    {FORM_NORMAL, false, false, false, FACING_LEFT, "player/playerL"},
    {FORM_NORMAL, false, false, false, FACING_RIGHT, "player/playerR"},
    {FORM_NORMAL, false, false, true, FACING_DOWN, "player/playerB"},
    {FORM_NORMAL, false, false, true, FACING_UP, "player/playerF"},
    {FORM_NORMAL, false, false, true, FACING_LEFT, "player/playerR"},
    {FORM_NORMAL, false, false, true, FACING_RIGHT, "player/playerL"},
    {FORM_BEE, false, false, false, FACING_LEFT, "playerBee/playerL"},
    {FORM_BEE, false, false, true, FACING_UP, "playerBee/playerF"},
    {FORM_GOAT, false, false, false, FACING_UP, "playerGoat/playerB"},
    {FORM_GOAT, false, false, true, FACING_RIGHT, "playerGoat/playerL"},
    {FORM_NORMAL, true, false, false, FACING_LEFT, "player/playerTiny"},
    {FORM_BEE, true, false, true, FACING_LEFT, "playerBee/playerTiny"},
    {FORM_GOAT, true, false, false, FACING_UP, "playerGoat/playerTiny"},
    {FORM_NORMAL, true, true, false, FACING_LEFT, "player/playerL"},
    {FORM_GOAT, true, true, true, FACING_DOWN, "playerGoat/playerB"},
};

// Names each case in test listings by its description rather than its bytes.
void PrintTo(const SpriteCase& c, std::ostream* out) {
    *out << c.expected << (c.tiny ? " tiny" : "") << (c.zoomed ? " zoomed" : "") << (c.flipped ? " flipped" : "");
}

class SpriteTest : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteTest, SpriteFollowsFormSizeFacingAndOrientation) {
    const SpriteCase& c = GetParam();
    TestRoom room(OPEN_ROOM);
    room.player().form = c.form;
    room.player().tiny = c.tiny;
    room.player().facing = c.facing;
    room.game.zoomed = c.zoomed;
    room.game.worldFlipped = c.flipped;
    // refreshSprite is called after the fields are set, so the sprite is chosen from them.
    room.player().refreshSprite();
    EXPECT_EQ(spriteName(room.player()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, SpriteTest, ::testing::ValuesIn(SPRITE_CASES));

// Facing 7 is no known facing, so the second refreshSprite leaves the earlier left-facing sprite
// in place.
TEST(PlayerSprite, UnknownFacingKeepsTheSprite) {
    TestRoom room(OPEN_ROOM);
    room.player().facing = FACING_LEFT;
    room.player().refreshSprite();
    room.player().facing = 7;
    room.player().refreshSprite();
    EXPECT_EQ(spriteName(room.player()), "player/playerL");
}

}  // namespace
