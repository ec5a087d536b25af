// Turns window, keyboard, mouse and controller events into the shared input
// state. Only scancodes below KEY_COUNT and controller buttons below 21 ever
// index the flags; stick and trigger axes become the direction inputs 21-30,
// each appended to the pressed list only on the frame its threshold is crossed.
#pragma once

#include <SDL.h>

#include "support/input_state.h"

// The process-wide input state, filled here and handed to the game and menus.
extern InputState inputState;

// A stick or trigger counts as pushed beyond these signed 16-bit values.
constexpr int AXIS_POSITIVE_THRESHOLD = 16384;
constexpr int AXIS_NEGATIVE_THRESHOLD = -16385;
constexpr int CONTROLLER_BUTTON_COUNT = 21;

// The controller inputs an axis moves: negative and positive direction (the
// same input twice for a trigger); false for an axis the game does not use.
bool axisInputs(int axis, int& negativeInput, int& positiveInput);

void handleKeyDown(InputState& input, int scancode);
void handleKeyUp(InputState& input, int scancode);
// x, y in window pixels; the position is kept in virtual pixels of 960 x 540.
void handleMouseMotion(InputState& input, int x, int y, int windowWidth, int windowHeight);
void handleMouseButton(InputState& input, int button, bool down);
void handleControllerAxis(InputState& input, int axis, int value);
void handleControllerButton(InputState& input, int button, bool down);

// Start of a frame: the pressed lists are emptied, keeping their capacity, and
// the keys tapped within the previous frame are released.
void clearPressedInputs(InputState& input);
// After the update: the current flags become the previous ones.
void rememberInputs(InputState& input);
void clearInputFlags(InputState& input);
void clearControllerFlags(InputState& input);
