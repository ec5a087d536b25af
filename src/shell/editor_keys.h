// The level editor's keyboard and mouse: the frame's input state turned into
// the editor's input, and the developer-mode key that opens the editor from
// play.
#pragma once

#include "game/level_editor.h"
#include "support/input_state.h"

// F2 opens the editor from play while the setting "developer mode" is on; no
// binding of the game uses it.
bool editorKeyPressed(const InputState& input);

EditorInput editorInputFrom(const InputState& input);
