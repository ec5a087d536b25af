// Instructions per turn and per worst-case undo, counted by callgrind: `make
// bench` runs this program under valgrind --tool=callgrind
// --collect-atstart=no, and only the measured work is collected (the room
// entry and history set-up are not).
//   turn_instructions        random playable moves from a fixed seed, an undo
//                            when none can be played; prints "turns N"
//   turn_instructions undo   the deepest undo the history allows, several
//                            times: a snapshot followed by as many recorded
//                            turns as can follow it, then one undo, which
//                            restores the snapshot and replays all but the
//                            last; prints "undos N"
// The Makefile divides the collected count by N.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>

#include "bench_room.h"

namespace {

constexpr int TURNS = 2000;
constexpr int UNDOS = 20;
// The records that may follow a snapshot before the next one is stored.
constexpr std::size_t RECORDS_AFTER_SNAPSHOT = 32;

void measureTurns() {
    BenchRoom room;
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < TURNS; ++i) {
        if (!room.randomTurn()) room.game.processInput(GAME_MANAGER_INPUT::UNDO, Player::UNDO, false);
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("turns %d\n", TURNS);
}

// Plays until the newest record holds a snapshot and exactly
// RECORDS_AFTER_SNAPSHOT records without one follow it.
void fillHistoryBehindSnapshot(BenchRoom& room) {
    GameManager& game = room.game;
    std::size_t after = 0;
    bool sawSnapshot = false;
    while (!sawSnapshot || after < RECORDS_AFTER_SNAPSHOT) {
        const std::size_t before = game.history().size();
        if (!room.randomTurn()) {
            game.processInput(GAME_MANAGER_INPUT::UNDO, Player::UNDO, false);
            sawSnapshot = false;
            continue;
        }
        if (game.history().size() == before) continue;
        if (game.history().back().hasData()) {
            sawSnapshot = true;
            after = 0;
        } else if (sawSnapshot) {
            ++after;
        }
    }
}

void measureUndos() {
    BenchRoom room;
    for (int i = 0; i < UNDOS; ++i) {
        fillHistoryBehindSnapshot(room);
        CALLGRIND_TOGGLE_COLLECT;
        room.game.processInput(GAME_MANAGER_INPUT::UNDO, Player::UNDO, false);
        CALLGRIND_TOGGLE_COLLECT;
    }
    std::printf("undos %d\n", UNDOS);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "undo") == 0) measureUndos();
    else measureTurns();
    return 0;
}
