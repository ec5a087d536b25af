// The game manager's per-frame input: the queue (order, limit, retry of
// blocked inputs, expiry), held-input repetition for moves and undo, and undo
// giving back the state before a turn. Rooms are small maps in a data folder
// with the real settings schema, entered the way the simulator enters them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_entry.h"
#include "game/spells.h"
#include "game/tile_kind.h"
#include "persistence/settings.h"
#include "game/snapshot.h"
#include "support/input_state.h"
#include "support_code/room_maps.h"
#include "support_code/test_key_names.h"

using enum GAME_MANAGER_INPUT;

namespace {

constexpr int ROOM = 200;

struct TurnFixture : ::testing::Test {
    TempDataFolder data;
    std::unique_ptr<WorkingDirectory> inData;
    SettingsTable settings;
    InputState input;
    Level level;
    GameManager game{level};

    void enter(const std::vector<std::string>& map) {
        data.writeRoom(ROOM, roomFileFromMap(map));
        if (!inData) inData = std::make_unique<WorkingDirectory>(data.path());
        useTestKeyNames();
        settings.loadSchema();
        game.settings = &settings;
        ASSERT_TRUE(enterRoomForPlayTest(game, ROOM, false));
        game.pushHistory(NONE, false, nullptr);
    }
    int key(const char* binding) const { return settings.value(binding); }

    // One frame of `ms` milliseconds with exactly the given keys down.
    void frame(float ms, std::vector<int> down = {}) {
        std::copy(std::begin(input.keys), std::end(input.keys), std::begin(input.previousKeys));
        std::fill(std::begin(input.keys), std::end(input.keys), false);
        for (int k : down) input.keys[k] = true;
        game.update({input, ms});
    }
    std::size_t turns() const { return game.history().size() - 1; }
};

const std::vector<std::string> OPEN_ROOM = {
    "###############",
    "#......@......#",
    "#.............#",
    "###############",
};

}  // namespace

TEST_F(TurnFixture, TwoPressesInOneFramePlayBothInBindingOrder) {
    enter(OPEN_ROOM);
    game.player.placeAt(26, 28);
    frame(16, {key("up"), key("left")});
    // LEFT is queued before UP whatever the press order: both are played, up last.
    EXPECT_EQ(game.player.x, 24);
    EXPECT_EQ(game.player.y, 26);
    EXPECT_EQ(game.player.facing, 1u);
    EXPECT_EQ(turns(), 2u);

    // Up is a wall now: LEFT is played and UP waits in the queue.
    frame(16);
    frame(16, {key("up"), key("left")});
    EXPECT_EQ(game.player.x, 22);
    ASSERT_EQ(game.inputQueue.size(), 1u);
    EXPECT_EQ(game.inputQueue.front().input, UP);
}

TEST_F(TurnFixture, QueueKeepsOnlyTheNewestFiveBlockedInputs) {
    enter({"###", "#@#", "###"});
    for (int i = 0; i < 8; ++i) {
        frame(5, {i % 2 ? key("left") : key("right")});
        frame(5);
    }
    EXPECT_EQ(game.inputQueue.size(), 5u);
    EXPECT_EQ(game.inputQueue.back().input, LEFT);

    // The fuzzer's limit is 200: its blocked inputs pile up beyond five.
    settings.lookup("gameplay fuzzer")->value = 1;
    for (int i = 0; i < 4; ++i) {
        frame(1, {key("up")});
        frame(1);
    }
    EXPECT_GT(game.inputQueue.size(), 5u);
    EXPECT_LE(game.inputQueue.size(), 200u);
}

TEST_F(TurnFixture, BlockedInputIsPlayedOnceAnotherTurnOpensTheWay) {
    enter({"####", "#@##", "#..#", "####"});
    // Right is blocked from the start, down is free: in this frame right waits
    // and down is played; in the next frame right is possible and played.
    frame(16, {key("right"), key("down")});
    EXPECT_EQ(game.player.x, 26);
    EXPECT_EQ(game.player.y, 28);
    ASSERT_EQ(game.inputQueue.size(), 1u);
    frame(16);
    EXPECT_EQ(game.player.x, 28);
    EXPECT_TRUE(game.inputQueue.empty());
}

TEST_F(TurnFixture, BlockedInputExpiresAfterAHundredMilliseconds) {
    enter({"####", "#@##", "#..#", "####"});
    frame(30, {key("right")});  // queued and tried: aged 30
    frame(30);
    frame(30);  // aged 90
    EXPECT_EQ(game.inputQueue.size(), 1u);
    frame(30);  // 90 is not over 100: tried again, aged 120
    EXPECT_EQ(game.inputQueue.size(), 1u);
    frame(30);  // over 100: dropped
    EXPECT_TRUE(game.inputQueue.empty());
    frame(30, {key("down")});
    frame(30);
    EXPECT_EQ(game.player.y, 28);
    EXPECT_EQ(game.player.x, 26) << "the expired right is never played";
}

TEST_F(TurnFixture, HoldToMoveRepeatsAtTheSettingsInterval) {
    struct Case {
        int mode;
        std::vector<int> turnFrames;  // 1 ms frames at which a turn is played
    };
    const Case cases[] = {
        {0, {0}},
        {1, {0, 301, 601}},
        {2, {0, 301, 401, 501, 601}},
        {3, {0, 301, 401, 501, 601}},  // accelerates only after ten repetitions
    };
    for (const Case& c : cases) {
        enter(OPEN_ROOM);
        game.player.placeAt(14, 26);  // the left end of the corridor
        settings.lookup("hold to move")->value = c.mode;
        std::vector<int> played;
        for (int t = 0; t < 650; ++t) {
            std::size_t before = turns();
            frame(1, {key("right")});
            if (turns() != before) played.push_back(t);
        }
        EXPECT_EQ(played, c.turnFrames) << "hold to move " << c.mode;
        frame(1);
    }
}

TEST_F(TurnFixture, HoldToUndoAcceleratesToTenMilliseconds) {
    enter(OPEN_ROOM);
    settings.lookup("hold to undo")->value = 2;
    std::vector<int> undos;
    for (int t = 0; t < 6000; ++t) {
        frame(1, {key("undo")});
        if (game.soundFlags.undone) undos.push_back(t);
    }
    ASSERT_GT(undos.size(), 120u);
    EXPECT_EQ(undos[0], 0) << "the press itself";
    EXPECT_EQ(undos[1], 301);
    // About 100 ms apart up to the tenth repetition, about 10 ms from the hundredth.
    EXPECT_NEAR(undos[5] - undos[4], 100, 1);
    EXPECT_NEAR(undos[110] - undos[109], 10, 1);
    for (std::size_t i = 2; i < undos.size(); ++i) EXPECT_LE(undos[i] - undos[i - 1], 101);
    EXPECT_EQ(game.history().size(), 1u);
}

TEST_F(TurnFixture, RepeatIntervalFollowsTheHeldInputsOwnMode) {
    // Moves accelerate only in mode 3, undo already in mode 2; mode 1 repeats
    // every 300 ms. Acceleration runs from 100 ms (ten repetitions or fewer)
    // to 10 ms (a hundred or more).
    struct Case {
        int holdMove, holdUndo;
        GAME_MANAGER_INPUT held;
        int32_t repeatCount;
        float interval;
    };
    const Case cases[] = {
        {1, 3, RIGHT, 50, 300},  {2, 3, RIGHT, 50, 100},  {3, 0, RIGHT, 5, 100},   {3, 0, RIGHT, 10, 100},
        {3, 0, RIGHT, 100, 10},  {3, 0, RIGHT, 500, 10},  {3, 0, LEFT, 55, 100 - 90 * std::sqrt(0.5f)},
        {3, 1, UNDO, 50, 300},   {0, 2, UNDO, 100, 10},   {0, 3, UNDO, 10, 100},
    };
    enter(OPEN_ROOM);
    for (const Case& c : cases) {
        settings.lookup("hold to move")->value = c.holdMove;
        settings.lookup("hold to undo")->value = c.holdUndo;
        game.heldInput = c.held;
        game.repeatCount = c.repeatCount;
        EXPECT_NEAR(game.repeatInterval(), c.interval, 0.01f)
            << "move " << c.holdMove << " undo " << c.holdUndo << " held " << int(c.held) << " count " << c.repeatCount;
    }
}

TEST_F(TurnFixture, HoldingUndoAndADirectionHoldsUndoDownBeatsUp) {
    enter(OPEN_ROOM);
    frame(1, {key("down"), key("up")});
    EXPECT_EQ(game.heldInput, DOWN);
    frame(1, {key("down"), key("up"), key("undo")});
    EXPECT_EQ(game.heldInput, UNDO);
}

TEST_F(TurnFixture, UndoRestoresTheExactStateBeforeEachTurn) {
    enter({
        "#########",
        "#..R.*..#",
        "#.*.@.R.#",
        "#..b..*.#",
        "#########",
    });
    // Every spell can be cast; the entry record is made again to hold that.
    for (SpellRecord& spell : game.player.spells) spell.unlocked = 1;
    game.clearHistory();
    game.pushHistory(NONE, false, nullptr);
    srand(5);
    const GAME_MANAGER_INPUT directions[] = {UP, RIGHT, DOWN, LEFT};
    for (int step = 0; step < 2000; ++step) {
        GAME_MANAGER_INPUT input = directions[rand() % 4];
        Player::MOVE_TYPE moveType = game.player.checkMove(input);
        if (moveType == Player::NONE) continue;
        const std::vector<uint8_t> before = writeSnapshot(game);
        game.processInput(input, moveType, false);
        const std::vector<uint8_t> after = writeSnapshot(game);
        game.processInput(UNDO, game.player.checkMove(UNDO), false);
        ASSERT_EQ(writeSnapshot(game), before) << "step " << step;
        game.processInput(input, game.player.checkMove(input), false);
        ASSERT_EQ(writeSnapshot(game), after) << "step " << step << " played again";
    }
}

TEST_F(TurnFixture, HistoryDropsItsOldestRecordBeyondTheLimit) {
    enter(OPEN_ROOM);
    for (int i = 0; i < 8200; ++i) game.pushHistory(i % 2 ? LEFT : RIGHT, false, nullptr);
    EXPECT_EQ(game.history().size(), 8192u);
    game.clearHistory();
    EXPECT_TRUE(game.history().empty());
}

TEST_F(TurnFixture, BlockedFramesAndTheEndingIgnoreInput) {
    enter(OPEN_ROOM);
    game.update({input, 0, 0, 0, true});
    frame(16, {key("right")});
    EXPECT_EQ(turns(), 1u);

    frame(16);
    input.keys[key("right")] = false;
    std::copy(std::begin(input.keys), std::end(input.keys), std::begin(input.previousKeys));
    input.keys[key("left")] = true;
    game.update({input, 16, 0, 0, true});
    EXPECT_EQ(turns(), 1u) << "a blocked frame queues nothing";

    game.endingMode = true;
    frame(16);
    frame(16, {key("left")});
    EXPECT_EQ(turns(), 1u);
    EXPECT_EQ(game.endingStepTimer, 32.0f) << "both ending frames ran the walk's timer";
}

TEST_F(TurnFixture, ZoomFlipsAndPauseOpensTheMenuAndDropsTheHold) {
    enter(OPEN_ROOM);
    int zooms = 0, pauses = 0;
    game.hooks.zoomToggled = [&] { ++zooms; };
    game.hooks.openPauseMenu = [&] { ++pauses; };
    frame(16, {key("zoom")});
    EXPECT_TRUE(game.zoomed);
    frame(16);
    frame(16, {key("zoom")});
    EXPECT_FALSE(game.zoomed);
    EXPECT_EQ(zooms, 2);

    frame(16, {key("right")});
    EXPECT_EQ(game.heldInput, RIGHT);
    frame(16, {key("right"), key("pause")});
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(game.heldInput, NONE);
}

TEST_F(TurnFixture, UndoRecordMetWhileReplayingIsReportedAndSkipped) {
    enter(OPEN_ROOM);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(game.processInput(UNDO, Player::UNDO, true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "trying to do an undo move while processing redo???\n");
}

TEST_F(TurnFixture, UndoOfTheFortiethTurnReplaysFiveTurns) {
    enter(OPEN_ROOM);
    for (int i = 0; i < 40; ++i) game.processInput(i % 2 ? LEFT : RIGHT, Player::WALK, false);
    game.processInput(UNDO, Player::UNDO, false);
    // The newest snapshot is turn 34's; turns 35 to 39 follow it and are replayed.
    ASSERT_EQ(game.history().size(), 40u);
    EXPECT_TRUE(game.history()[34].hasData());
    for (std::size_t i = 35; i < 40; ++i) EXPECT_FALSE(game.history()[i].hasData());
    EXPECT_EQ(game.player.x, 28) << "after 39 turns the player stands right of home";
}

TEST_F(TurnFixture, FlamesOfACastLastUntilTheNextMove) {
    enter({
        "#########",
        "#.......#",
        "#...@...#",
        "#.......#",
        "#########",
    });
    game.player.findSpell(SPELL_FIRE)->unlocked = 1;
    auto flames = [&] {
        int count = 0;
        for (std::size_t i = 1; i < level.tiles.size(); i += 2) count += level.tiles[i] == TILE_FLAME;
        return count;
    };
    auto play = [&](GAME_MANAGER_INPUT input) { game.processInput(input, game.player.checkMove(input), false); };
    // Right, up, down, up, left casts Fire to the left in the turn's own move.
    for (GAME_MANAGER_INPUT input : {RIGHT, UP, DOWN, UP, LEFT}) play(input);
    EXPECT_EQ(flames(), 2 * 6) << "a beam two cells wide from the player to the wall";
    play(ACTION);
    EXPECT_EQ(flames(), 12) << "an action is not a move";
    play(DOWN);
    EXPECT_EQ(flames(), 0);
    EXPECT_FALSE(game.clearFlamesNextMove);
}
