// The game state the snapshot harnesses restore records into: the intro room
// as play-testing enters it, put back before every input so that each input
// starts from the same state. Playing a turn checks the undo history too:
// undoing a turn must give back exactly the state from before it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/particles.h"
#include "game/room_entry.h"
#include "game/snapshot.h"

struct SnapshotRoom {
    Level level;
    GameManager game{level};
    SnapshotRecord start;

    SnapshotRoom() {
        enterRuntimeFolder();
        enterRoomForPlayTest(game, 4, false);
        encodeState(game, start);
    }

    // The intro room as it was entered, with no history.
    void reset() {
        clearParticles();
        std::srand(1);
        *game.saveGame = SaveGameFields{};
        game.clearHistory();
        readSnapshot(game, start);
    }

    // Invariants of any restored state: the board holds its cells, the player
    // stands on it and every object lies on it.
    void checkState() const {
        if (level.tiles.size() != 2ull * level.W * level.H) std::abort();
        const Player& player = game.player;
        if (level.W > 0 && !level.inside(player.x, player.y)) std::abort();
        for (const auto& object : game.objects)
            if (!level.inside(object->x, object->y)) std::abort();
    }

    // Plays `input` as the game would; a directional turn that was
    // recorded is undone, checked against the state before it, and played again.
    void playTurn(GAME_MANAGER_INPUT input) {
        const Player::MOVE_TYPE moveType = game.player.checkMove(input);
        if (moveType == Player::NONE) return;
        const std::vector<uint8_t> before = writeSnapshot(game);
        const size_t records = game.history().size();
        game.processInput(input, moveType, false);
        checkState();
        if (!isDirectionInput(input) || game.history().size() != records + 1) return;
        game.processInput(GAME_MANAGER_INPUT::UNDO, Player::UNDO, false);
        if (writeSnapshot(game) != before) std::abort();
        game.processInput(input, game.player.checkMove(input), false);
        checkState();
    }

    // Plays each byte of `turns` as an input from 1 to 6 (directions, action, undo).
    void playTurns(const uint8_t* turns, size_t count) {
        game.clearHistory();
        game.pushHistory(GAME_MANAGER_INPUT::NONE, true, nullptr);
        for (size_t i = 0; i < count; i++) playTurn(inputFromByte(static_cast<uint8_t>(1 + turns[i] % 6)));
    }
};

inline SnapshotRoom& snapshotRoom() {
    static SnapshotRoom room;
    return room;
}
