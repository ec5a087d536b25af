// What the game manager's per-frame input machinery works with: the queue of
// recent game inputs, and the hooks through which a turn reaches the parts
// around the simulation (menus, screen transitions, the renderer). A hook
// left unset does nothing, so turns run the same in the headless simulator.
#pragma once

#include <cstdint>
#include <functional>

#include "game/game_input.h"

// A game input waiting to be played, with its age in milliseconds.
struct QueuedInput {
    GAME_MANAGER_INPUT input = GAME_MANAGER_INPUT::NONE;
    float age = 0;
};

struct TurnHooks {
    std::function<void()> openPauseMenu;        // the "pause" action was pressed
    std::function<void()> zoomToggled;          // the view zoom flipped
    // Fades the screen out, runs the callback, fades back in.
    std::function<void(std::function<void()> callback)> startTransition;
    std::function<void()> endGame;              // the ending walk left the room: on to the credits
};
