#include "game/level_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/editor_console.h"
#include "game/level.h"
#include "game/note.h"
#include "game/tile_kind.h"
#include "persistence/level_file.h"
#include "support/files.h"

namespace {

// The level fills this square of the virtual screen; the palette shows its
// kinds in rows of ten square cells.
constexpr float LEVEL_VIEW_SIZE = 540.0f;
constexpr float PALETTE_CELL = 96.0f;
constexpr int PALETTE_COLUMNS = 10;

void rebuildForEditor(Level& level) {
    level.rebuildSprites(0, true, SpriteFlags{});
    level.rebuildSprites(1, true, SpriteFlags{});
}

bool selectionExists(const Level& level) { return level.selY1 != -1; }

void clearSelection(Level& level) { level.selX0 = level.selX1 = level.selY0 = level.selY1 = -1; }

size_t byteIndex(const Level& level, int32_t x, int32_t y, int layer) {
    return (static_cast<size_t>(y) * level.W + static_cast<size_t>(x)) * 2 + static_cast<size_t>(layer);
}

uint32_t cursorKey(const Level& level, int32_t x, int32_t y) { return static_cast<uint32_t>(byteIndex(level, x, y, 0)); }

// The line of cells from (x0, y0) to (x1, y1), both ends included, each step
// to a neighbour (diagonals included), so a fast drag leaves no gaps.
template <typename Visit>
void walkLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit) {
    const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int32_t stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    while (true) {
        visit(x0, y0);
        if (x0 == x1 && y0 == y1) return;
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

// The cell under the mouse, inside the level or not; far-off positions are
// pulled in to one cell outside, which keeps every drag line short.
void cursorCell(const Level& level, float mouseX, float mouseY, int32_t& x, int32_t& y) {
    auto cell = [](float mouse, uint32_t size) {
        const double position = std::floor(static_cast<double>(mouse) * size / LEVEL_VIEW_SIZE);
        if (!(position >= -1.0)) return int32_t{-1};
        return static_cast<int32_t>(std::min(position, static_cast<double>(size)));
    };
    x = cell(mouseX, level.W);
    y = cell(mouseY, level.H);
}

void paint(Level& level, int32_t x, int32_t y) {
    if (!level.inside(x, y)) return;
    level.tiles[byteIndex(level, x, y, level.selectedLayer)] = level.selectedTile;
}

// The left button paints every cell the pointer passed since the previous
// step when that step painted too.
void paintStroke(Level& level, bool wasPainting, int32_t x, int32_t y) {
    if (wasPainting) {
        walkLine(level.paintX, level.paintY, x, y, [&](int32_t cx, int32_t cy) { paint(level, cx, cy); });
    } else {
        paint(level, x, y);
    }
    level.painting = true;
    level.paintX = x;
    level.paintY = y;
    rebuildForEditor(level);
}

void showCellText(const Level& level, uint32_t key, EditorConsole& console) {
    console.writeLine("Data for tile " + std::to_string(key) + ":");
    const auto found = level.tileData.find(key);
    console.writeLine(found == level.tileData.end() ? std::string() : unescapeNoteText(found->second));
}

// Asks for the cell's text on the console and waits for it. A read that fails
// or finds the input ended leaves the text as it was.
void typeCellText(Level& level, uint32_t key, EditorConsole& console) {
    console.writeLine("Enter data for tile " + std::to_string(key) + ":");
    std::string line;
    if (!console.readLine(line)) {
        console.writeLine("No text read; the tile's data is unchanged.");
        return;
    }
    std::string stored = escapeTypedText(line);
    if (stored.empty()) {
        level.tileData.erase(key);
    } else {
        level.tileData[key] = stored;
    }
    console.writeLine(stored);
}

void saveLevel(const Level& level, EditorConsole& console) {
    // An empty board is a room whose file could not be read: saving it would
    // replace that file with nothing.
    if (level.W == 0 || level.H == 0) {
        console.writeLine("Level " + std::to_string(level.levelNumber) + " is empty; nothing saved.");
        return;
    }
    if (writeLevel(level)) {
        console.writeLine("Saved level.");
    } else {
        console.writeLine("Level " + std::to_string(level.levelNumber) + " was not saved.");
    }
}

// "[" and "]": the neighbouring room within the game's rooms; from a number
// past them (255 before any room), "]" starts at the first and "[" at the last.
void stepRoom(Level& level, int delta, EditorConsole& console) {
    int room = level.levelNumber;
    if (room > LAST_EDITOR_ROOM) {
        room = delta > 0 ? FIRST_EDITOR_ROOM : LAST_EDITOR_ROOM;
    } else {
        room = std::clamp(room + delta, static_cast<int>(FIRST_EDITOR_ROOM), static_cast<int>(LAST_EDITOR_ROOM));
        // At the first or last room the key does nothing, so unsaved edits stay.
        if (room == level.levelNumber) return;
    }
    console.writeLine("Loaded level " + std::to_string(room));
    openRoomInEditor(level, static_cast<uint8_t>(room), console);
}

void arrowShift(Level& level, const EditorInput& input) {
    if (!selectionExists(level)) return;
    if (input.pressed[EDITOR_KEY_UP]) {
        shiftSelection(level, 0, -1);
    } else if (input.pressed[EDITOR_KEY_DOWN]) {
        shiftSelection(level, 0, 1);
    } else if (input.pressed[EDITOR_KEY_LEFT]) {
        shiftSelection(level, -1, 0);
    } else if (input.pressed[EDITOR_KEY_RIGHT]) {
        shiftSelection(level, 1, 0);
    } else {
        return;
    }
    rebuildForEditor(level);
}

void mouseHeld(Level& level, const EditorInput& input, bool wasPainting, EditorConsole& console) {
    int32_t x = 0, y = 0;
    cursorCell(level, input.mouseX, input.mouseY, x, y);
    const bool valid = level.inside(x, y);
    const bool wentDown = !input.previousMouseDown;
    switch (input.mouseButton) {
    case MOUSE_LEFT:
        if (!input.ctrlHeld) {
            paintStroke(level, wasPainting, x, y);
        } else if (wentDown && valid) {
            showCellText(level, cursorKey(level, x, y), console);
        }
        break;
    case MOUSE_MIDDLE: {
        const uint8_t kind = level.tileAt(x, y, level.selectedLayer);
        if (kind < TILE_KIND_COUNT) level.selectedTile = kind;
        break;
    }
    case MOUSE_RIGHT:
        if (!wentDown || !valid) break;
        if (input.ctrlHeld) {
            typeCellText(level, cursorKey(level, x, y), console);
        } else {
            level.selX0 = x;
            level.selY0 = y;
            level.selX1 = level.selY1 = -1;
            level.anchoring = true;
        }
        break;
    default: break;
    }
}

// Releasing the right button away from its anchor completes the selection.
void completeSelection(Level& level, const EditorInput& input) {
    const bool released = input.previousMouseDown && input.mouseButton == MOUSE_RIGHT;
    if (!released || !level.anchoring) return;
    level.anchoring = false;
    int32_t x = 0, y = 0;
    cursorCell(level, input.mouseX, input.mouseY, x, y);
    if (!level.inside(x, y) || (x == level.selX0 && y == level.selY0)) return;
    level.selX1 = x;
    level.selY1 = y;
    if (level.selX0 > level.selX1) std::swap(level.selX0, level.selX1);
    if (level.selY0 > level.selY1) std::swap(level.selY0, level.selY1);
}

EDITOR_REQUEST updateLevelView(Level& level, const EditorInput& input, EditorConsole& console) {
    const bool wasPainting = level.painting;
    level.painting = false;
    if (input.pressed[EDITOR_KEY_BACK_TO_GAME]) return EDITOR_BACK_TO_GAME;
    if (input.pressed[EDITOR_KEY_LOAD]) {
        console.writeLine("Loaded level.");
        openRoomInEditor(level, level.levelNumber, console);
    } else if (input.pressed[EDITOR_KEY_SAVE]) {
        saveLevel(level, console);
    } else if (input.pressed[EDITOR_KEY_PALETTE]) {
        level.paletteOpen = 1;
    } else if (input.mouseDown) {
        mouseHeld(level, input, wasPainting, console);
    } else if (input.pressed[EDITOR_KEY_PREVIOUS_ROOM]) {
        stepRoom(level, -1, console);
    } else if (input.pressed[EDITOR_KEY_NEXT_ROOM]) {
        stepRoom(level, 1, console);
    } else if (input.pressed[EDITOR_KEY_PLAY_TEST]) {
        // The play-test plays the room's file; a room never saved stays in the editor.
        if (fileExists(levelPath(level.levelNumber))) return EDITOR_PLAY_TEST;
        console.writeLine("Level " + std::to_string(level.levelNumber) + " has no file yet; save it to play-test it.");
    } else {
        arrowShift(level, input);
    }
    if (!input.mouseDown) completeSelection(level, input);
    return EDITOR_STAY;
}

void updatePalette(Level& level, const EditorInput& input) {
    if (input.pressed[EDITOR_KEY_PALETTE]) {
        level.paletteOpen = 0;
        rebuildForEditor(level);
    } else if (input.previousMouseDown && !input.mouseDown && input.mouseX >= 0.0f && input.mouseY >= 0.0f) {
        const int column = static_cast<int>(input.mouseX / PALETTE_CELL);
        const int kind = column + PALETTE_COLUMNS * static_cast<int>(input.mouseY / PALETTE_CELL);
        if (column < PALETTE_COLUMNS && kind < TILE_KIND_COUNT) {
            level.selectedTile = static_cast<uint8_t>(kind);
            level.paletteOpen = 0;
            if (kind != TILE_EMPTY) level.selectedLayer = tileLayer(static_cast<uint8_t>(kind));
        }
    }
    if (input.pressed[EDITOR_KEY_UP]) level.selectedLayer++;
    if (input.pressed[EDITOR_KEY_DOWN]) level.selectedLayer--;
    level.selectedLayer = std::clamp(level.selectedLayer, 0, 1);
    if (level.selectedTile != TILE_EMPTY && tileLayer(level.selectedTile) != level.selectedLayer)
        level.selectedTile = TILE_EMPTY;
}

}  // namespace

std::string escapeTypedText(const std::string& line) {
    if (line == "null") return "";
    std::string escaped;
    for (char c : line) {
        if (c == '\\' || c == ';') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool editorCursor(const Level& level, float mouseX, float mouseY, int32_t& x, int32_t& y) {
    cursorCell(level, mouseX, mouseY, x, y);
    return level.inside(x, y);
}

void shiftSelection(Level& level, int32_t dx, int32_t dy) {
    // Cells are copied from the far side of the move, so none is read after it
    // was overwritten.
    const int32_t firstX = dx > 0 ? level.selX1 : level.selX0, lastX = dx > 0 ? level.selX0 : level.selX1;
    const int32_t firstY = dy > 0 ? level.selY1 : level.selY0, lastY = dy > 0 ? level.selY0 : level.selY1;
    const int32_t stepX = firstX <= lastX ? 1 : -1, stepY = firstY <= lastY ? 1 : -1;
    for (int32_t sx = firstX;; sx += stepX) {
        for (int32_t sy = firstY;; sy += stepY) {
            const int32_t tx = sx + dx, ty = sy + dy;
            // Texts are guarded like the tile bytes: a cell off the board has
            // no byte index of its own.
            if (level.inside(sx, sy) && level.inside(tx, ty)) {
                for (int layer = 0; layer < 2; layer++) {
                    const size_t from = byteIndex(level, sx, sy, layer), to = byteIndex(level, tx, ty, layer);
                    level.tiles[to] = level.tiles[from];
                    const auto text = level.tileData.find(static_cast<uint32_t>(from));
                    if (text != level.tileData.end()) {
                        level.tileData[static_cast<uint32_t>(to)] = text->second;
                    } else {
                        level.tileData.erase(static_cast<uint32_t>(to));
                    }
                }
            }
            if (sy == lastY) break;
        }
        if (sx == lastX) break;
    }
}

void openRoomInEditor(Level& level, uint8_t room, EditorConsole& console) {
    if (fileExists(levelPath(room))) {
        readLevel(level, room, false);
    } else {
        level.levelNumber = room;
        level.tileData.clear();
        level.resize(BLANK_ROOM_SIZE, BLANK_ROOM_SIZE);
        console.writeLine("Level " + std::to_string(room) + " has no file yet: a blank room.");
    }
    if (!level.inside(level.selX0, level.selY0) || (selectionExists(level) && !level.inside(level.selX1, level.selY1)))
        clearSelection(level);
    level.painting = level.anchoring = false;
    rebuildForEditor(level);
}

EDITOR_REQUEST updateEditor(Level& level, const EditorInput& input, EditorConsole& console) {
    if (level.paletteOpen) {
        updatePalette(level, input);
        return EDITOR_STAY;
    }
    return updateLevelView(level, input, console);
}
