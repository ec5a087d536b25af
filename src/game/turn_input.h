// What the game manager's per-frame input machinery works with: the queue of
// recent game inputs, and the hooks through which a turn reaches the parts
// around the simulation (menus, room flow, sounds, fuzzer, renderer). A hook
// left unset does nothing, so turns run the same in the headless simulator.
#pragma once

#include <cstdint>
#include <functional>

// A game input waiting to be played, with its age in milliseconds.
struct QueuedInput {
    uint8_t input = 0;
    float age = 0;
};

struct TurnHooks {
    std::function<void()> openPauseMenu;        // the "pause" action was pressed
    std::function<void()> runAutosaveTimer;     // every frame outside the ending
    std::function<void()> runEndingWalk;        // every frame of the ending (input is ignored)
    std::function<void()> runFuzzer;            // every frame while "gameplay fuzzer" is on
    std::function<void()> afterTurnTried;       // choose the ambience, play the turn sounds
    std::function<void(bool isRedo)> completeRun;  // the last star of the world was taken
    std::function<void()> zoomToggled;          // the view zoom flipped
};
