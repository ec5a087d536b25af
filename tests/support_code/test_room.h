// Small rooms for game tests, drawn as text: one character per level cell in
// the room map characters (assets/levels/README.md; an overlay character
// stands for that overlay over empty ground), built by the game's own room
// entry. The player starts at '@' (empty ground) or at (0, 0), full size and
// normal, with the spell list built. Turns are the game manager's own. Every
// room resets the random seed.
#pragma once

#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/level.h"

struct TestRoom {
    Level level;
    GameManager game{level};

    explicit TestRoom(const std::vector<std::string>& rows);

    Player& player() { return game.player; }
    // Plays one directional turn through the game manager; false when the
    // move was refused.
    bool turn(GAME_MANAGER_INPUT input);
    // Plays each letter of "urdl" as a turn; returns how many were refused.
    int walk(const std::string& moves);
    // Unlocks the named spell (as its orb would).
    void unlock(const std::string& name);
    SpellRecord& spell(const std::string& name);
    // The layer-0 / layer-1 kind of a board cell.
    int tile(int x, int y) const { return level.tileAt(x, y, 0); }
    int overlay(int x, int y) const { return level.tileAt(x, y, 1); }
    // Sets all four board cells of the level cell holding (x, y).
    void setLevelCell(int x, int y, int layer, uint8_t kind);
};

// A 4x4 room of empty ground with the player in its bottom-right level cell.
inline const std::vector<std::string> OPEN_ROOM = {
    "....",
    "....",
    "....",
    "...@",
};

// The name of an object's sprite ("" for none).
std::string spriteName(const GameObject& object);
