// Names of the 31 controller inputs a binding can hold: 0-20 are the game
// controller buttons (same numbers as SDL's), 21-30 the stick and trigger
// directions. 31 means unbound. The names are what menus show and what the
// settings schema uses for controller defaults.
#pragma once

#include <string_view>

constexpr int CONTROLLER_UNBOUND = 31;

// The name of input 0-30; empty for anything else.
std::string_view controllerInputName(int input);

// The input whose name equals `name` exactly; CONTROLLER_UNBOUND when none does.
int controllerInputFromName(std::string_view name);
