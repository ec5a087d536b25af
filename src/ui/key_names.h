// The keyboard's key names ("Left", "Escape", "W"), as key bindings are
// written in the settings schema and shown in menus: SDL's scancode names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The scancode of a key name, 0 for an unknown name.
int32_t keyFromName(std::string_view name);
// The name of a scancode, "" outside the scancode range.
std::string nameOfKey(int32_t key);

// Makes the settings read and show key bindings with these names; called
// once at start-up, before the settings schema is read.
void useKeyboardKeyNames();
