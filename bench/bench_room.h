// The room the benchmarks play in: the intro room (27 x 27 level cells, every
// tile kind and a realistic mix of objects) entered the way the simulator
// enters it, with every spell unlocked so random walks cast them too. Run from
// the build folder, where "build data/levels/" lies.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_entry.h"
#include "game/spells.h"

constexpr uint8_t BENCH_ROOM = 4;

struct BenchRoom {
    Level level;
    GameManager game{level};

    BenchRoom() {
        std::srand(1);
        if (!enterRoomForPlayTest(game, BENCH_ROOM, false)) {
            std::fprintf(stderr, "the benchmark room could not be read; run from the build folder\n");
            std::exit(1);
        }
        for (SpellRecord& spell : game.player.spells) spell.unlocked = 1;
        game.pushHistory(GAME_MANAGER_INPUT::NONE, false, nullptr);
    }

    // Plays one random directional input that can be played; false when none could.
    bool randomTurn() {
        for (int tries = 0; tries < 16; ++tries) {
            using enum GAME_MANAGER_INPUT;
            constexpr GAME_MANAGER_INPUT DIRECTIONS[] = {UP, RIGHT, DOWN, LEFT};
            const GAME_MANAGER_INPUT input = DIRECTIONS[std::rand() % 4];
            Player::MOVE_TYPE moveType = game.player.checkMove(input);
            if (moveType == Player::NONE) continue;
            game.processInput(input, moveType, false);
            return true;
        }
        return false;
    }
};
