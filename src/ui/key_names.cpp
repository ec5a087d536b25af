/*
 * Supplies key names from SDL's scancode names and installs them as the settings' key-name
 * converters.
 */
#include "ui/key_names.h"

#include <SDL_keyboard.h>

#include "persistence/settings.h"

// Copied into a std::string for the null terminator SDL needs.
int32_t keyFromName(std::string_view name) { return SDL_GetScancodeFromName(std::string(name).c_str()); }

std::string nameOfKey(int32_t key) {
    if (key < 0 || key >= SDL_NUM_SCANCODES) return "";
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
}

void useKeyboardKeyNames() { setKeyNames({keyFromName, nameOfKey}); }
