// Named input actions answered from their binding settings: the keyboard
// binding is the setting named after the action, the controller binding the
// "c_" setting of the same name. Presses are edge-detected on the input state
// given; missing settings read as 0 (for a controller binding, button "a").
// Used by the game's turns, the HUD's hints and the menus alike.
#pragma once

#include <string>
#include <string_view>

#include "persistence/settings.h"
#include "support/input_state.h"

// True when the action's key or controller input went down this frame.
bool actionPressed(const SettingsTable& settings, std::string_view action, const InputState& input);

// The binding as menus show it: the controller binding while the controller is
// in use, else the key; "???" when that setting does not exist.
std::string bindingText(const SettingsTable& settings, std::string_view action, const InputState& input);
