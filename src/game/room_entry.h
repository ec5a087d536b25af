// Entering a room: reading its level file, building its objects, and setting
// the game manager's room state (ending flags, home point, flames). Also the
// play-test entry that the level editor and the headless simulator use: a room
// entered fresh, the player cast home, and its first history record made.
#pragma once

#include <cstdint>

class GameManager;

// Loads room `room` into the game manager's board: reads the level file, then
// builds the room as buildRoom does. Returns false when the room's file has no
// usable tile line (the reader has printed why); the board is then empty.
bool enterRoom(GameManager& game, uint8_t room, bool fog, bool buildSpells);

// Builds the room whose level-resolution tiles and number the board holds:
// deletes the previous objects, covers the room in fog when asked, expands
// it, spawns its objects, rebuilds the spell list when `buildSpells` is set,
// and sets the room state (ending flags, home point, particles, flames).
void buildRoom(GameManager& game, bool fog, bool buildSpells);

// Play-testing a room: clears the history and worldFlipped, enters the room
// with a new spell list, unlocks Home and casts it (placing the player at the
// home point). The caller records the entry with pushHistory(NONE) once any
// further set-up is done. False when the room could not be read.
bool enterRoomForPlayTest(GameManager& game, uint8_t room, bool fog);
