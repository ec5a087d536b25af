// The game inputs the game manager queues and plays, one turn each: the four
// directions (which are also the inputs fed to spells), the action on the
// object under the player, and undo. NONE marks the record of a room entry.
#pragma once

#include <cstdint>

// Stored as one byte in history records and queued inputs.
enum class GAME_MANAGER_INPUT : uint8_t {
    NONE = 0,
    UP = 1,
    RIGHT = 2,
    DOWN = 3,
    LEFT = 4,
    ACTION = 5,
    UNDO = 6,
};

// The unit step of a direction input (1 to 4); (0, 0) for any other input.
inline int inputDx(GAME_MANAGER_INPUT input) {
    return input == GAME_MANAGER_INPUT::RIGHT ? 1 : input == GAME_MANAGER_INPUT::LEFT ? -1 : 0;
}
inline int inputDy(GAME_MANAGER_INPUT input) {
    return input == GAME_MANAGER_INPUT::DOWN ? 1 : input == GAME_MANAGER_INPUT::UP ? -1 : 0;
}
inline bool isDirectionInput(GAME_MANAGER_INPUT input) {
    return input >= GAME_MANAGER_INPUT::UP && input <= GAME_MANAGER_INPUT::LEFT;
}

// The input a history record replays, and the byte it stores.
inline GAME_MANAGER_INPUT inputFromByte(uint8_t byte) { return static_cast<GAME_MANAGER_INPUT>(byte); }
inline uint8_t inputByte(GAME_MANAGER_INPUT input) { return static_cast<uint8_t>(input); }
