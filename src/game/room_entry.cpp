/*
 * Loads a room's level file into the game manager and rebuilds the board from it. enterRoom reads
 * the file and hands off to buildRoom, which resizes the grid, replaces the objects, fogs the
 * tiles when asked, expands them, and resets room-wide state. enterRoomForPlayTest wraps enterRoom
 * with a cleared history and a cast of Home.
 */
#include "game/room_entry.h"

#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_flow.h"
#include "game/spells.h"
#include "game/tile_kind.h"
#include "persistence/level_file.h"
#include "game/particles.h"

namespace {

// The home point in board cells; the ending room uses its own row.
constexpr int32_t HOME_X = 13, HOME_Y = 13, ENDING_HOME_Y = 7;

}  // namespace

bool enterRoom(GameManager& game, uint8_t room, bool fog, bool buildSpells) {
    // The room is built even when the read fails, so a failed read still leaves a built, empty
    // board.
    bool readable = readLevelFile(game.level, levelPath(room), false);
    game.level.levelNumber = room;
    buildRoom(game, fog, buildSpells);
    return readable;
}

void buildRoom(GameManager& game, bool fog, bool buildSpells) {
    Level& level = game.level;
    const uint8_t room = level.levelNumber;
    game.grid.resize(level.W, level.H);
    game.deleteObjects();
    if (fog)
        for (std::size_t i = 1; i < level.tiles.size(); i += 2) level.tiles[i] = TILE_FOG;
    level.expand();
    game.spawnRoomObjects();
    if (buildSpells) buildSpellList(game.player);
    level.tilesDirty = 1;
    // Both flags are true only in the ending room.
    game.endingMode = game.endingBanner = room == ENDING_ROOM;
    chooseAmbience(game);
    clearParticles();
    game.clearFlamesNextMove = true;
    game.homeX = HOME_X;
    game.homeY = game.endingMode ? ENDING_HOME_Y : HOME_Y;
}

bool enterRoomForPlayTest(GameManager& game, uint8_t room, bool fog) {
    game.clearHistory();
    game.worldFlipped = false;
    if (!enterRoom(game, room, fog, true)) return false;
    // Home is unlocked and shown so that the cast that follows places the player at the home
    // point.
    if (SpellRecord* home = game.player.findSpell(SPELL_HOME)) {
        home->unlocked = 1;
        home->shown = 1;
    }
    castSpell(game, SPELL_HOME, GAME_MANAGER_INPUT::NONE);
    game.starsRemaining = game.countStars();
    return true;
}
