// The screens the game shows, one at a time: what the holder switches between
// and the frame render draws.
#pragma once

#include <cstdint>

enum SCREEN_STATE : int32_t {
    SCREEN_STARTING = 0,
    SCREEN_LOGO = 2,
    SCREEN_EDITOR = 3,
    SCREEN_PLAYING = 4,
    SCREEN_MENU = 5,
};
