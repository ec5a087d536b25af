// The undo history's records: a snapshot written into the buffer of an undone
// or dropped record holds exactly the bytes of one written afresh.
#include <gtest/gtest.h>

#include <random>

#include "game/game_input.h"
#include "support_code/test_room.h"

using enum GAME_MANAGER_INPUT;

TEST(HistoryRecords, RecordsInReusedBuffersEqualFreshOnes) {
    // One game plays a walk; the other plays the same walk but undoes and
    // replays every third turn, and both go past the history's limit, so the
    // second one's snapshots land in the buffers of undone and dropped records.
    const std::vector<std::string> rows = {
        "#########",
        "#..R.*..#",
        "#.*.@.R.#",
        "#..b..*.#",
        "#########",
    };
    TestRoom plain(rows), undoing(rows);
    for (TestRoom* room : {&plain, &undoing}) {
        for (SpellRecord& spell : room->game.player.spells) spell.unlocked = 1;
        room->game.pushHistory(NONE, false, nullptr);
    }
    std::minstd_rand choose(11);
    const GAME_MANAGER_INPUT directions[] = {UP, RIGHT, DOWN, LEFT};
    for (int turns = 0, refused = 0; turns < 8400;) {
        const GAME_MANAGER_INPUT input = directions[choose() % 4];
        if (!plain.turn(input)) {
            // Walled in (a spell grew bushes all round): both undo a turn.
            if (++refused < 16) continue;
            refused = 0;
            plain.game.processInput(UNDO, Player::UNDO, false);
            undoing.game.processInput(UNDO, Player::UNDO, false);
            continue;
        }
        refused = 0;
        ASSERT_TRUE(undoing.turn(input)) << "turn " << turns;
        if (++turns % 3 == 0) {
            undoing.game.processInput(UNDO, Player::UNDO, false);
            ASSERT_TRUE(undoing.turn(input)) << "turn " << turns << " played again";
        }
    }
    const auto& fresh = plain.game.history();
    const auto& reused = undoing.game.history();
    ASSERT_EQ(fresh.size(), reused.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_EQ(reused[i].input, fresh[i].input) << "record " << i;
        ASSERT_EQ(reused[i].compressed, fresh[i].compressed) << "record " << i;
        ASSERT_EQ(reused[i].data, fresh[i].data) << "record " << i;
    }
}
