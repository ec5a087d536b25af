// Small rooms for game tests, drawn as text: one character per level cell,
// expanded to the board and populated like a room being entered. The player
// starts at the home point of the text ('@') or at (0, 0), full size and
// normal, with the spell list built. Every room resets the process-wide state
// the rules use (particles, random seed).
#pragma once

#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/level.h"

// Level-cell legend (layer 0 unless noted):
//   .  empty        #  wall          b  bush        G  gateLocked   g  gateOpen
//   R  rock         f  flower        v  void        S  star         c  wallCrack
//   s  switch       n  note          h  homeSymbol  w  water        z  stone
//   0-7  the orb of spell 0-7 (Home, Key, Fire, Flip, Size, Flower, Bush, Cancel)
//   ~  fog (layer 1) over empty     H  switchHide (layer 1) over empty
//   @  empty; the player starts here
struct TestRoom {
    Level level;
    GameManager game{level};

    explicit TestRoom(const std::vector<std::string>& rows);

    Player& player() { return game.player; }
    // Plays one directional turn as the game manager does (classify, move,
    // rocks fall, sweep); false when the move was refused.
    bool turn(uint8_t input);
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

// The name of an object's sprite ("" for none).
std::string spriteName(const GameObject& object);
