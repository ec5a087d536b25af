// The game inputs the game manager queues and plays, one turn each: the four
// directions (which are also the inputs fed to spells), the action on the
// object under the player, and undo. NONE marks the record of a room entry.
#pragma once

#include <cstdint>

enum GAME_MANAGER_INPUT : uint8_t {
    NONE = 0,
    UP = 1,
    RIGHT = 2,
    DOWN = 3,
    LEFT = 4,
    ACTION = 5,
    UNDO = 6,
};

// The unit step of a direction input (1 to 4); (0, 0) for any other input.
inline int inputDx(uint8_t input) { return input == RIGHT ? 1 : input == LEFT ? -1 : 0; }
inline int inputDy(uint8_t input) { return input == DOWN ? 1 : input == UP ? -1 : 0; }
inline bool isDirectionInput(uint8_t input) { return input >= UP && input <= LEFT; }
