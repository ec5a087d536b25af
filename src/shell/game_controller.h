// The one open game controller. The newest controller plugged in takes over;
// when the open one is unplugged, the first remaining game controller (or
// none) is opened and every controller flag is cleared.
#pragma once

#include <SDL.h>

#include "support/input_state.h"

// The open controller, or nullptr.
SDL_GameController* currentController();
// Opens the first joystick index that is a game controller, or none.
void openFirstController();
// A controller was added at `deviceIndex`: it replaces the open one.
void controllerAdded(int deviceIndex);
// A controller with joystick instance `instanceId` was removed.
void controllerRemoved(InputState& input, SDL_JoystickID instanceId);
