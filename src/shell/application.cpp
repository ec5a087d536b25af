#include "shell/application.h"

#include "shell/frame_timing.h"
#include "shell/input_state.h"

InputState inputState;
float frameDelta = 0.0f;
float frameFraction = 0.0f;

int runApplication() { return 0; }
