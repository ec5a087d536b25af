// The undo check behind runeglade-sim --fuzz: an undo is compared with the
// state recorded when the record it goes back to was made; a record whose
// replay no longer gives that state is caught, records made unseen are not
// judged, and the check keeps step with the history at its limit.
#include <gtest/gtest.h>

#include "game/game_input.h"
#include "support_code/test_room.h"
#include "undo_soak.h"

using enum GAME_MANAGER_INPUT;

namespace {

struct UndoCheckTest : ::testing::Test {
    TestRoom room{OPEN_ROOM};
    GameManager& game = room.game;

    void SetUp() override { game.pushHistory(NONE, false, nullptr); }

    void turn(UndoCheck& check, GAME_MANAGER_INPUT input) {
        ASSERT_TRUE(room.turn(input));
        check.followTurn();
    }
    // Undoes a turn: -1 when the check could not judge it, else 1 for a match and 0 for a mismatch.
    int undo(UndoCheck& check) {
        game.processInput(UNDO, Player::UNDO, false);
        bool matches = false;
        if (!check.checkUndo(matches)) return -1;
        return matches ? 1 : 0;
    }
};

TEST_F(UndoCheckTest, AnUndoIsComparedWithTheStateBeforeTheTurn) {
    UndoCheck check(game);
    turn(check, LEFT);
    turn(check, UP);
    EXPECT_EQ(undo(check), 1);
    EXPECT_EQ(undo(check), 1);
    EXPECT_EQ(undo(check), 1) << "undo at the first record gives back the entry";
}

TEST_F(UndoCheckTest, ARecordWhoseReplayDiffersIsAMismatch) {
    UndoCheck check(game);
    turn(check, LEFT);
    turn(check, LEFT);
    ASSERT_FALSE(game.history().back().hasData()) << "a record that holds its input only";
    // The record now replays another move than the one played.
    game.newestRecord()->input = inputByte(UP);
    turn(check, LEFT);
    EXPECT_EQ(undo(check), 0);
    EXPECT_EQ(undo(check), 1) << "one fault, reported once";
}

TEST_F(UndoCheckTest, RecordsMadeUnseenAreNotJudged) {
    ASSERT_TRUE(room.turn(LEFT));
    UndoCheck check(game);
    ASSERT_TRUE(room.turn(UP));
    // A turn that made two records, as a journey between rooms does.
    game.pushHistory(NONE, true, nullptr);
    check.followTurn();
    turn(check, LEFT);
    EXPECT_EQ(undo(check), 1);
    EXPECT_EQ(undo(check), -1) << "the record made inside the turn";
    EXPECT_EQ(undo(check), 1) << "the newest record when the check began";
    EXPECT_EQ(undo(check), -1) << "a record made before the check began";
}

TEST_F(UndoCheckTest, KeepsStepWithTheHistoryAtItsLimit) {
    UndoCheck check(game);
    for (int i = 0; i < 8300; ++i) turn(check, i % 2 ? RIGHT : LEFT);
    ASSERT_EQ(game.history().size(), 8192u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(undo(check), 1) << i;
}

TEST_F(UndoCheckTest, TheEndingIgnoresTheFuzzersInputsAsTheGameDoes) {
    game.endingMode = true;
    const UndoSoakCounts counts = runUndoSoak(game, 5);
    EXPECT_EQ(counts.turns, 0);
    EXPECT_EQ(counts.undos, 0);
    game.endingMode = false;
    EXPECT_GT(runUndoSoak(game, 1).turns, 0);
}

}  // namespace
