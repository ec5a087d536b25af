// Instructions per turn, counted by callgrind: `make bench` runs this program
// under valgrind --tool=callgrind --collect-atstart=no, and only the turns
// themselves are collected (the room entry and history set-up are not). The
// walk is the turn benchmark's: random playable moves from a fixed seed, an
// undo when none can be played. Prints the number of turns played, which the
// Makefile divides the collected count by.
#include <valgrind/callgrind.h>

#include <cstdio>

#include "bench_room.h"

constexpr int TURNS = 2000;

int main() {
    BenchRoom room;
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < TURNS; ++i) {
        if (!room.randomTurn()) room.game.processInput(GAME_MANAGER_INPUT::UNDO, Player::UNDO, false);
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("turns %d\n", TURNS);
    return 0;
}
