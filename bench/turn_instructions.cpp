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
//   turn_instructions allocations   both run natively, counting the heap
//                            allocations of the measured work: the turns from
//                            a fresh room (the history growing), as many once
//                            the history holds all the records it may, then
//                            the deepest undos
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "bench_room.h"

namespace {

// Heap allocations made while `counting` is set (the allocations mode only).
bool counting = false;
long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr int TURNS = 2000;
constexpr int UNDOS = 20;
// The records that may follow a snapshot before the next one is stored.
constexpr std::size_t RECORDS_AFTER_SNAPSHOT = 32;

// TURNS random playable moves, an undo when none can be played.
void walk(BenchRoom& room) {
    for (int i = 0; i < TURNS; ++i) {
        if (!room.randomTurn()) room.game.processInput(GAME_MANAGER_INPUT::UNDO, Player::UNDO, false);
    }
}

void measureTurns() {
    BenchRoom room;
    CALLGRIND_TOGGLE_COLLECT;
    walk(room);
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
        // A recorded turn appends a record (and, with the history full, drops
        // the oldest): the newest record is then another one.
        const SnapshotRecord* before = &game.history().back();
        if (!room.randomTurn()) {
            game.processInput(GAME_MANAGER_INPUT::UNDO, Player::UNDO, false);
            sawSnapshot = false;
            continue;
        }
        if (&game.history().back() == before) continue;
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

// The allocations of `work`, per `units`.
template <class Work>
double allocationsPer(int units, Work work) {
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return static_cast<double>(allocations) / units;
}

void countAllocations() {
    BenchRoom room;
    const double growing = allocationsPer(TURNS, [&] { walk(room); });
    // Played until the history stops growing: it holds as many records as it may.
    for (std::size_t before = 0; room.game.history().size() > before;) {
        before = room.game.history().size();
        walk(room);
    }
    const double full = allocationsPer(TURNS, [&] { walk(room); });
    double undo = 0;
    for (int i = 0; i < UNDOS; ++i) {
        fillHistoryBehindSnapshot(room);
        undo += allocationsPer(UNDOS, [&] { room.game.processInput(GAME_MANAGER_INPUT::UNDO, Player::UNDO, false); });
    }
    std::printf("allocations per turn: %.3f (the history growing from a fresh room), %.3f (the history full); "
                "per deepest undo: %.1f\n",
                growing, full, undo);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "undo") == 0) measureUndos();
    else if (argc > 1 && std::strcmp(argv[1], "allocations") == 0) countAllocations();
    else measureTurns();
    return 0;
}
