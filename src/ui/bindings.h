// Named input actions answered from their binding settings: the keyboard
// binding is the setting named after the action, the controller binding the
// "c_" setting of the same name. Presses are edge-detected on the frame's
// input state; missing settings read as 0 (for a controller binding, button "a").
#pragma once

#include "persistence/settings.h"
#include "shell/input_state.h"

#include <string>
#include <string_view>

// True when the action's key or controller input went down this frame.
bool actionPressed(const SettingsTable& settings, std::string_view action, const InputState& input = inputState);

// The binding as menus show it: the controller binding while the controller is
// in use, else the key; "???" when that setting does not exist.
std::string bindingText(const SettingsTable& settings, std::string_view action, const InputState& input = inputState);

// Bindings are read from text by SettingsTable::valueFromText ("keybind",
// "cbind").

// True for a setting on the important keyboard or controller binding list.
bool isImportantBinding(const SettingsTable& settings, const Setting* setting);

// Binds `setting` to the captured key or controller input `captured`. An
// important binding resolves a clash with another important binding of its
// kind: a nullable other loses its binding, else a nullable `setting` is
// left unbound, else the two swap. Nothing is saved here.
void resolveRebinding(SettingsTable& settings, Setting* setting, int32_t captured);
