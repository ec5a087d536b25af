// What the main loop hands the renderer for one frame: the screen to draw, the
// game in play, the settings, the input state (for the binding names the hints
// show), the frame's times and the logo and transition timers. renderFrame
// keeps it in frameView, which every drawing step of the frame reads.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/screen_state.h"

class GameManager;
class SettingsTable;
struct InputState;

struct FrameView {
    int32_t screenState = SCREEN_STARTING;
    GameManager* game = nullptr;               // null until play has started
    const SettingsTable* settings = nullptr;   // none: every setting reads as 0
    const InputState* input = nullptr;         // none: bindings show as keys
    float frameDelta = 0;                      // ms since the previous frame
    float frameFraction = 0;                   // the same as a share of a 60 Hz step
    double clockNow = 0;                       // the frame clock, ms
    float logoTimer = -1;                      // ms since the logo started
    float transitionTimer = 0;                 // 0 when no transition is visible
    float transitionDuration = 300;
    float inputBlockFactor = 1.25f;
};

// The frame being drawn.
extern FrameView frameView;

// A setting of the frame being drawn, 0 when it does not exist.
int32_t frameSetting(std::string_view name);
