/*
 * Builds the level editor's per-frame input from the shared input state: each key in KEYS is read
 * as pressed this frame, Ctrl counts from either side, and the mouse fields are copied unchanged,
 * including the previous button state the editor can compare against.
 */
#include "shell/editor_keys.h"

#include <SDL.h>

bool editorKeyPressed(const InputState& input) { return input.keyPressed(SDL_SCANCODE_F2); }

EditorInput editorInputFrom(const InputState& input) {
    // The position in this table is the index into EditorInput::pressed, so slot 0 reports E and
    // slot 10 reports Right; reordering it changes which key each slot reports.
    static constexpr SDL_Scancode KEYS[EDITOR_KEY_COUNT] = {
        SDL_SCANCODE_E,           SDL_SCANCODE_L,            SDL_SCANCODE_S,  SDL_SCANCODE_P,
        SDL_SCANCODE_SPACE,       SDL_SCANCODE_LEFTBRACKET,  SDL_SCANCODE_RIGHTBRACKET,
        SDL_SCANCODE_UP,          SDL_SCANCODE_DOWN,         SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
    };
    EditorInput editor;
    for (int key = 0; key < EDITOR_KEY_COUNT; key++) editor.pressed[key] = input.keyPressed(KEYS[key]);
    editor.ctrlHeld = input.keyHeld(SDL_SCANCODE_LCTRL) || input.keyHeld(SDL_SCANCODE_RCTRL);
    editor.mouseX = input.mouseX;
    editor.mouseY = input.mouseY;
    editor.mouseDown = input.mouseDown;
    editor.previousMouseDown = input.previousMouseDown;
    editor.mouseButton = input.mouseButton;
    return editor;
}
