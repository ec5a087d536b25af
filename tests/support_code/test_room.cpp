#include "support_code/test_room.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "game/game_input.h"
#include "game/tile_kind.h"
#include "game/particles.h"

namespace {

void decode(char c, uint8_t& ground, uint8_t& overlay) {
    overlay = TILE_EMPTY;
    switch (c) {
    case '.': case '@': ground = TILE_EMPTY; break;
    case '#': ground = TILE_WALL; break;
    case 'b': ground = TILE_BUSH; break;
    case 'G': ground = TILE_GATE_LOCKED; break;
    case 'g': ground = TILE_GATE_OPEN; break;
    case 'R': ground = TILE_ROCK; break;
    case 'f': ground = TILE_FLOWER; break;
    case 'v': ground = TILE_VOID; break;
    case 'S': ground = TILE_STAR; break;
    case 'c': ground = TILE_WALL_CRACK; break;
    case 's': ground = TILE_SWITCH; break;
    case 'n': ground = TILE_NOTE; break;
    case 'h': ground = TILE_HOME_SYMBOL; break;
    case 'w': ground = TILE_WATER; break;
    case 'z': ground = TILE_STONE; break;
    case '~': ground = TILE_EMPTY; overlay = TILE_FOG; break;
    case 'H': ground = TILE_EMPTY; overlay = TILE_SWITCH_HIDE; break;
    case '7': ground = TILE_ORB_CANCEL; break;
    default:
        if (c >= '0' && c <= '6') {
            ground = static_cast<uint8_t>(TILE_ORB_HOME + (c - '0'));
            break;
        }
        ADD_FAILURE() << "unknown room character " << c;
        ground = TILE_EMPTY;
    }
}

}  // namespace

TestRoom::TestRoom(const std::vector<std::string>& rows) {
    clearParticles();
    std::srand(1);
    const uint32_t w = static_cast<uint32_t>(rows.at(0).size()), h = static_cast<uint32_t>(rows.size());
    level.resize(w, h);
    level.levelNumber = 4;
    game.grid.resize(w, h);
    int startX = 0, startY = 0;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t ground, cover;
            decode(rows[y].at(x), ground, cover);
            level.setTile(static_cast<int32_t>(x), static_cast<int32_t>(y), 0, ground);
            level.setTile(static_cast<int32_t>(x), static_cast<int32_t>(y), 1, cover);
            if (rows[y][x] == '@') {
                startX = static_cast<int>(2 * x);
                startY = static_cast<int>(2 * y);
            }
        }
    }
    level.expand();
    game.spawnRoomObjects();
    buildSpellList(game.player);
    game.player.placeAt(startX, startY);
}

bool TestRoom::turn(uint8_t input) {
    Player::MOVE_TYPE moveType = game.player.checkMove(input);
    if (moveType != Player::WALK && moveType != Player::PUSH) return false;
    game.player.doMove(input, moveType);
    game.player.fallRocks();
    game.sweepRemoved();
    return true;
}

int TestRoom::walk(const std::string& moves) {
    int refused = 0;
    for (char c : moves) {
        uint8_t input = c == 'u' ? UP : c == 'r' ? RIGHT : c == 'd' ? DOWN : LEFT;
        refused += turn(input) ? 0 : 1;
    }
    return refused;
}

SpellRecord& TestRoom::spell(const std::string& name) {
    for (SpellRecord& record : game.player.spells) {
        if (record.name == name) return record;
    }
    ADD_FAILURE() << "no spell " << name;
    static SpellRecord missing;
    return missing;
}

void TestRoom::unlock(const std::string& name) {
    SpellRecord& record = spell(name);
    record.unlocked = 1;
    record.shown = 1;
}

void TestRoom::setLevelCell(int x, int y, int layer, uint8_t kind) {
    x &= ~1;
    y &= ~1;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) level.setTile(x + i, y + j, layer, kind);
    }
}

std::string spriteName(const GameObject& object) { return object.sprite; }
