/*
 * Builds a playable room from text rows: each character fills one level cell's ground and cover
 * layers, and '@' marks the start. The level is filled before buildRoom creates the game's room
 * state, and only then is the player placed. Board cells are half a level cell, so level (x, y)
 * covers board cells 2x..2x+1 and 2y..2y+1. turn and walk drive the game manager one move at a
 * time, and spell and unlock find and change records in the player's spell list.
 */
#include "support_code/test_room.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "game/game_input.h"
#include "game/room_entry.h"
#include "game/room_map.h"
#include "game/tile_kind.h"

TestRoom::TestRoom(const std::vector<std::string>& rows) {
    // Seeds the C random generator so that game code that draws from it repeats from run to run.
    std::srand(1);
    // The width comes from the first row, so an empty row list throws, and a later row shorter
    // than the first throws at rows[y].at(x).
    const uint32_t w = static_cast<uint32_t>(rows.at(0).size()), h = static_cast<uint32_t>(rows.size());
    level.resize(w, h);
    level.levelNumber = 4;
    int startX = 0, startY = 0;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const char c = rows[y].at(x);
            uint8_t ground = TILE_EMPTY, cover = TILE_EMPTY;
            // The start is turned into board cells: '@' at level cell (3, 3) places the player at
            // (6, 6).
            if (c == '@') {
                startX = static_cast<int>(2 * x);
                startY = static_cast<int>(2 * y);
            } else if (!roomMapCell(c, ground, cover)) {
                // An unknown character fails the test but still leaves empty ground and cover, so
                // the room is still built.
                ADD_FAILURE() << "unknown room character " << c;
            }
            level.setTile(static_cast<int32_t>(x), static_cast<int32_t>(y), 0, ground);
            level.setTile(static_cast<int32_t>(x), static_cast<int32_t>(y), 1, cover);
        }
    }
    buildRoom(game, false, true);
    game.player.placeAt(startX, startY);
}

bool TestRoom::turn(GAME_MANAGER_INPUT input) {
    Player::MOVE_TYPE moveType = game.player.checkMove(input);
    // Only walking and pushing are played; any other move type is counted as refused and never
    // reaches processInput.
    if (moveType != Player::WALK && moveType != Player::PUSH) return false;
    game.processInput(input, moveType, false);
    return true;
}

int TestRoom::walk(const std::string& moves) {
    int refused = 0;
    for (char c : moves) {
        using enum GAME_MANAGER_INPUT;
        // Any character other than u, r or d is played as LEFT.
        const GAME_MANAGER_INPUT input = c == 'u' ? UP : c == 'r' ? RIGHT : c == 'd' ? DOWN : LEFT;
        refused += turn(input) ? 0 : 1;
    }
    return refused;
}

SpellRecord& TestRoom::spell(const std::string& name) {
    for (SpellRecord& record : game.player.spells) {
        if (record.name == name) return record;
    }
    ADD_FAILURE() << "no spell " << name;
    // One static record is shared by every failed lookup, so changes made to it, such as by
    // unlock, stay for later callers.
    static SpellRecord missing;
    return missing;
}

void TestRoom::unlock(const std::string& name) {
    SpellRecord& record = spell(name);
    record.unlocked = 1;
    record.shown = 1;
}

void TestRoom::setLevelCell(int x, int y, int layer, uint8_t kind) {
    // Clearing the low bit finds the level cell's top-left board cell: (5, 3) becomes (4, 2), and
    // the loops fill (4..5, 2..3).
    x &= ~1;
    y &= ~1;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) level.setTile(x + i, y + j, layer, kind);
    }
}

std::string spriteName(const GameObject& object) { return object.sprite; }
