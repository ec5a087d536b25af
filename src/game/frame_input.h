// What the game's per-frame update is handed by the main loop: the frame's
// keyboard and controller state (this frame's presses and what is held), the
// frame time, and whether a transition blocks input.
#pragma once

#include "support/input_state.h"

struct FrameInput {
    const InputState& input;
    float frameDelta = 0;       // ms since the previous frame
    float frameFraction = 0;    // the same as a share of a 60 Hz step
    double clockNow = 0;        // the frame clock, ms
    bool inputBlocked = false;  // a transition covers the screen: only the particles move
};
