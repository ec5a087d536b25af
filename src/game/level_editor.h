// The level editor's rules: one room at level resolution (no expansion, no
// objects) edited with the mouse and keys. The left button paints the chosen
// kind into the chosen layer (every cell a drag passes), the middle button
// picks a kind up, the right button selects a block of cells that the arrows
// shift, Ctrl-clicks show and type cell texts on the console; E goes back to
// the game, L loads, S saves, P play-tests, Space opens the palette, "[" and
// "]" step between the game's rooms. The editor's fields live in the Level.
#pragma once

#include <cstdint>
#include <string>

class EditorConsole;
struct Level;

// The editor's keys, by what they do (the shell maps its keyboard onto them).
enum EDITOR_KEY : int {
    EDITOR_KEY_BACK_TO_GAME,   // E
    EDITOR_KEY_LOAD,           // L
    EDITOR_KEY_SAVE,           // S
    EDITOR_KEY_PLAY_TEST,      // P
    EDITOR_KEY_PALETTE,        // Space
    EDITOR_KEY_PREVIOUS_ROOM,  // [
    EDITOR_KEY_NEXT_ROOM,      // ]
    EDITOR_KEY_UP,
    EDITOR_KEY_DOWN,
    EDITOR_KEY_LEFT,
    EDITOR_KEY_RIGHT,
    EDITOR_KEY_COUNT,
};

// Mouse buttons as the input state numbers them.
enum MOUSE_BUTTON : int { MOUSE_LEFT = 1, MOUSE_MIDDLE = 2, MOUSE_RIGHT = 3 };

// One update step's input.
struct EditorInput {
    bool pressed[EDITOR_KEY_COUNT] = {};  // went down in this step
    bool ctrlHeld = false;                // either Ctrl key
    float mouseX = 0, mouseY = 0;         // virtual pixels of the 960 x 540 screen
    bool mouseDown = false;               // a button is held in this step ...
    bool previousMouseDown = false;       // ... and was in the previous one
    int mouseButton = 0;                  // the last button that went down or up
};

// What the game has to do after an editor step.
enum EDITOR_REQUEST : int {
    EDITOR_STAY,          // the editor goes on
    EDITOR_BACK_TO_GAME,  // load the save game and go on playing it
    EDITOR_PLAY_TEST,     // play the level's room from its file (there is one), from the home point
};

// The rooms "[" and "]" step between.
constexpr uint8_t FIRST_EDITOR_ROOM = 0;
constexpr uint8_t LAST_EDITOR_ROOM = 5;
// A room without a file opens blank at the game's room size.
constexpr uint32_t BLANK_ROOM_SIZE = 27;

// One step of the editor screen.
EDITOR_REQUEST updateEditor(Level& level, const EditorInput& input, EditorConsole& console);

// Reads room `room` into the editor with the editor's look. A room without a
// file opens as a blank BLANK_ROOM_SIZE square (said on the console); a file
// that cannot be read leaves an empty board that is never saved over it.
void openRoomInEditor(Level& level, uint8_t room, EditorConsole& console);

// The level cell under the mouse (the level fills the square (0, 0)-(540, 540));
// false when it lies outside the level.
bool editorCursor(const Level& level, float mouseX, float mouseY, int32_t& x, int32_t& y);

// Copies the selected block one cell along (dx, dy) (one of them 0, the other
// 1 or -1), both layers and the cells' texts; cells that would land outside
// the level are left out and nothing outside the block's new place changes.
void shiftSelection(Level& level, int32_t dx, int32_t dy);

// A line typed for a cell as the level file keeps it: "null" is no text,
// otherwise every "\" and ";" gets a "\" before it.
std::string escapeTypedText(const std::string& line);
