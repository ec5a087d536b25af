// The level editor's rules driven step by step as the editor screen drives
// them: painting and its bounds, the eyedropper, selection, shifting with the
// cells' texts, the console texts, the palette, and loading and saving rooms.
#include "game/level_editor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/editor_console.h"
#include "game/level.h"
#include "game/tile_kind.h"
#include "persistence/level_file.h"
#include "support_code/temp_working_folder.h"

namespace {

// Typed lines come from a queue (an empty queue is the end of input); what the
// editor writes is kept line by line.
class FakeConsole : public EditorConsole {
public:
    // Lines fed to the editor by `readLine`, front first.
    std::deque<std::string> typed;
    // Every line the editor wrote, kept in order for the tests to compare.
    std::vector<std::string> written;
    void writeLine(const std::string& text) override { written.push_back(text); }
    bool readLine(std::string& line) override {
        // An empty queue answers false, which the editor takes as the end of the input.
        if (typed.empty()) return false;
        line = typed.front();
        typed.pop_front();
        return true;
    }
};

// Layer 0 drawn as text: '.' is 0, 'a' is 1, 'b' 2 and so on.
Level levelFromRows(const std::vector<std::string>& rows) {
    Level level;
    // Width comes from the first row, so all rows must be as long as it.
    level.resize(static_cast<uint32_t>(rows[0].size()), static_cast<uint32_t>(rows.size()));
    for (size_t y = 0; y < rows.size(); y++)
        for (size_t x = 0; x < rows[y].size(); x++)
            level.setTile(static_cast<int32_t>(x), static_cast<int32_t>(y), 0,
                          rows[y][x] == '.' ? 0 : static_cast<uint8_t>(rows[y][x] - 'a' + 1));
    return level;
}

// Inverse of `levelFromRows` for one layer, so a painted level can be compared with expected rows.
std::vector<std::string> rowsOf(const Level& level, int layer = 0) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < static_cast<int32_t>(level.H); y++) {
        std::string row;
        for (int32_t x = 0; x < static_cast<int32_t>(level.W); x++) {
            const uint8_t kind = level.tileAt(x, y, layer);
            row += kind == 0 ? '.' : static_cast<char>('a' + kind - 1);
        }
        rows.push_back(row);
    }
    return rows;
}

// Each cell has two text keys, layer 0's even key 2 * (y * W + x) and the overlay's key one above
// it. In a 2-wide level, cell (1, 1) has key 6.
uint32_t keyOf(const Level& level, int32_t x, int32_t y) { return 2 * (static_cast<uint32_t>(y) * level.W + x); }

// Reads the whole file byte for byte; a missing file gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Drives the editor one step at a time with the mouse over level cells.
class Editor {
public:
    Level& level;
    EditorConsole& console;
    EditorInput input;

    Editor(Level& level, EditorConsole& console) : level(level), console(console) {}

    // The virtual pixel at the centre of level cell (x, y).
    float pixelX(double x) const { return static_cast<float>((x + 0.5) * 540.0 / level.W); }
    // The level fills 540 virtual pixels on each axis, so in a 6-wide level cell 0's centre is at
    // x 45 and cell 5's at 495.
    float pixelY(double y) const { return static_cast<float>((y + 0.5) * 540.0 / level.H); }

    EDITOR_REQUEST step() {
        // One editor update with the current input; `previousMouseDown` is updated only afterwards
        // so the editor can tell presses and releases from holds.
        EDITOR_REQUEST request = updateEditor(level, input, console);
        input.previousMouseDown = input.mouseDown;
        // Keys count as pressed for one step only; without clearing them one press would act on
        // every later step.
        for (bool& pressed : input.pressed) pressed = false;
        return request;
    }
    EDITOR_REQUEST press(EDITOR_KEY key) {
        input.pressed[key] = true;
        return step();
    }
    // Only moves the pointer; nothing takes effect until the next `step`.
    void moveTo(double x, double y) {
        input.mouseX = pixelX(x);
        input.mouseY = pixelY(y);
    }
    void buttonDown(int button, double x, double y) {
        moveTo(x, y);
        input.mouseButton = button;
        input.mouseDown = true;
        // The first step with the button down is the press the editor acts on.
        step();
    }
    void dragTo(double x, double y) {
        moveTo(x, y);
        step();
    }
    void buttonUp(double x, double y) {
        moveTo(x, y);
        input.mouseDown = false;
        step();
    }
    // Press at the anchor, one step over the other corner, release there.
    void rightDrag(double x0, double y0, double x1, double y1) {
        buttonDown(MOUSE_RIGHT, x0, y0);
        dragTo(x1, y1);
        buttonUp(x1, y1);
    }
    void ctrlClick(int button, double x, double y) {
        // Ctrl stays held for both the press step and the release step.
        input.ctrlHeld = true;
        buttonDown(button, x, y);
        buttonUp(x, y);
        input.ctrlHeld = false;
    }
    // Releases a button over palette cell k.
    void pickFromPalette(int kind) {
        // Palette cells are 96 px squares, ten to a row, so kind 17 is pressed at column 7, row 1,
        // centre (720, 144).
        input.mouseX = static_cast<float>((kind % 10) * 96 + 48);
        input.mouseY = static_cast<float>((kind / 10) * 96 + 48);
        input.mouseButton = MOUSE_LEFT;
        input.mouseDown = true;
        // The pick takes effect on the release step that follows the press.
        step();
        input.mouseDown = false;
        step();
    }
};

TEST(LevelEditor, DraggingPaintsEveryCellThePointerPasses) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> path;
        std::vector<std::string> painted;
    };
    // The editor fills in the cells between successive pointer positions and clips whatever falls
    // outside the level.
    for (const Case& c : {
             Case{"one step across the row", {{0, 0}, {5, 0}}, {"aaaaaa", "......", "......", "......"}},
             Case{"a steep diagonal jump", {{0, 0}, {2, 3}}, {"a.....", ".a....", ".a....", "..a..."}},
             Case{"back and forth", {{5, 3}, {3, 3}, {3, 1}}, {"......", "...a..", "...a..", "...aaa"}},
             Case{"in from outside the level", {{-3, 2}, {1, 2}}, {"......", "......", "aa....", "......"}},
             Case{"out past the right edge into the side panel", {{3, 1}, {40, 1}}, {"......", "...aaa", "......", "......"}},
             Case{"out past the bottom", {{1, 2}, {1, 9}}, {"......", "......", ".a....", ".a...."}},
         }) {
        Level level = levelFromRows({"......", "......", "......", "......"});
        level.selectedTile = 1;
        FakeConsole console;
        Editor editor(level, console);
        editor.buttonDown(MOUSE_LEFT, c.path[0].first, c.path[0].second);
        for (size_t i = 1; i < c.path.size(); i++) editor.dragTo(c.path[i].first, c.path[i].second);
        editor.buttonUp(c.path.back().first, c.path.back().second);
        EXPECT_EQ(rowsOf(level), c.painted) << c.what;
        // Strokes that run off the board never grow it: there are still two bytes, both layers,
        // per cell.
        EXPECT_EQ(level.tiles.size(), 2u * 6 * 4) << c.what;
    }
}

TEST(LevelEditor, ANewStrokeDoesNotJoinThePreviousOneAndPaintsTheChosenLayer) {
    Level level = levelFromRows({"....", "....", "...."});
    FakeConsole console;
    Editor editor(level, console);
    // Fog goes into layer 1, set through `selectedLayer`; layer 0 must stay as it was.
    level.selectedTile = TILE_FOG;
    level.selectedLayer = 1;
    editor.buttonDown(MOUSE_LEFT, 0, 0);
    editor.buttonUp(0, 0);
    editor.buttonDown(MOUSE_LEFT, 3, 2);
    editor.buttonUp(3, 2);
    EXPECT_EQ(level.tileAt(0, 0, 1), TILE_FOG);
    EXPECT_EQ(level.tileAt(3, 2, 1), TILE_FOG);
    EXPECT_EQ(level.tileAt(1, 0, 1), 0) << "the cells between two strokes stay as they were";
    EXPECT_EQ(level.tileAt(2, 1, 1), 0);
    EXPECT_EQ(rowsOf(level, 0), (std::vector<std::string>{"....", "....", "...."})) << "layer 0 untouched";
}

TEST(LevelEditor, TheMiddleButtonPicksUpTheKindUnderTheCursorInTheChosenLayer) {
    Level level = levelFromRows({"e.", ".."});
    level.setTile(1, 1, 1, TILE_FLAME);
    // 200 is stored as a raw byte to show that picking checks for a real kind.
    level.setTile(0, 1, 0, 200);  // a byte that is no kind
    FakeConsole console;
    Editor editor(level, console);
    editor.buttonDown(MOUSE_MIDDLE, 0, 0);
    editor.buttonUp(0, 0);
    // 'e' in the rows stands for kind 5.
    EXPECT_EQ(level.selectedTile, 5);
    editor.buttonDown(MOUSE_MIDDLE, 0, 1);
    editor.buttonUp(0, 1);
    EXPECT_EQ(level.selectedTile, 5) << "a byte that is no kind is not picked up";
    // x 7 lies outside the 2-wide level.
    editor.buttonDown(MOUSE_MIDDLE, 7, 0);
    editor.buttonUp(7, 0);
    EXPECT_EQ(level.selectedTile, 5) << "outside the level nothing is picked up";
    level.selectedLayer = 1;
    editor.buttonDown(MOUSE_MIDDLE, 1, 1);
    editor.buttonUp(1, 1);
    EXPECT_EQ(level.selectedTile, TILE_FLAME);
}

TEST(LevelEditor, RightDraggingSelectsWithOrderedCorners) {
    struct Case {
        const char* what;
        int32_t x0, y0, x1, y1;
        int32_t selX0, selX1, selY0, selY1;
    };
    // Each case gives the drag's two corners and the expected `selX0`, `selX1`, `selY0`, `selY1`,
    // smaller corner first.
    for (const Case& c : {
             Case{"down-right", 1, 1, 3, 2, 1, 3, 1, 2},
             Case{"up-left", 2, 3, 0, 1, 0, 2, 1, 3},
             Case{"up-right", 0, 3, 3, 0, 0, 3, 0, 3},
             Case{"one row", 3, 2, 1, 2, 1, 3, 2, 2},
             Case{"released on the anchor", 2, 2, 2, 2, 2, -1, 2, -1},
             Case{"released outside the level", 2, 2, 9, 2, 2, -1, 2, -1},
         }) {
        Level level = levelFromRows({"....", "....", "....", "...."});
        FakeConsole console;
        Editor editor(level, console);
        editor.rightDrag(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(level.selX0, c.selX0) << c.what;
        EXPECT_EQ(level.selX1, c.selX1) << c.what;
        EXPECT_EQ(level.selY0, c.selY0) << c.what;
        EXPECT_EQ(level.selY1, c.selY1) << c.what;
    }
}

TEST(LevelEditor, ANewAnchorDropsTheSelectionAndOnlyAnAnchoringPressCompletesOne) {
    Level level = levelFromRows({"....", "....", "....", "...."});
    FakeConsole console;
    // This line answers the text prompt that the Ctrl-right click below opens.
    console.typed = {"x"};
    Editor editor(level, console);
    editor.rightDrag(0, 0, 2, 2);
    ASSERT_EQ(level.selY1, 2);
    editor.buttonDown(MOUSE_RIGHT, 3, 3);
    EXPECT_EQ(level.selY1, -1) << "pressing anchors a new selection";
    editor.buttonUp(3, 3);
    EXPECT_EQ(level.selY1, -1);
    // A Ctrl-right click types a text; its release away from the old anchor
    // does not make a selection from it.
    editor.input.ctrlHeld = true;
    editor.buttonDown(MOUSE_RIGHT, 0, 0);
    editor.input.ctrlHeld = false;
    editor.buttonUp(1, 1);
    EXPECT_EQ(level.selY1, -1);
    // Pressing outside the level anchors nothing.
    editor.rightDrag(-2, 1, 1, 1);
    EXPECT_EQ(level.selY1, -1);
}

struct ShiftCase {
    const char* what;
    EDITOR_KEY arrow;
    std::vector<std::string> rows;
    // Keys here are level cell indices; the test doubles them to get layer 0's text keys.
    std::vector<std::pair<uint32_t, std::string>> texts;  // by level cell index y * W + x
};

// A 4 x 4 room with the middle block (1..2, 1..2) selected; the cells of the
// block hold texts, and so does a cell each block is shifted onto.
TEST(LevelEditor, ArrowsCopyTheSelectedBlockWithItsTextsOneCellAlong) {
    const std::vector<std::string> start = {"abcd", "efgh", "ijkl", "mnop"};
    // Texts sit in block cells 5 and 10 and in cells 1 and 4, just above and just left of the
    // block.
    const std::vector<std::pair<uint32_t, std::string>> startTexts = {{5, "f"}, {10, "k"}, {1, "above"}, {4, "left"}};
    for (const ShiftCase& c : {
             // Up copies rows 1–2 of the block onto rows 0–1, and row 2 keeps its old bytes. The
             // texts of the target cells are replaced as well: cell 1 takes "f", cell 6 takes "k",
             // and cell 5 loses "f" because cell 9 had no text.
             ShiftCase{"up", EDITOR_KEY_UP, {"afgd", "ejkh", "ijkl", "mnop"},
                       {{1, "f"}, {4, "left"}, {6, "k"}, {10, "k"}}},
             ShiftCase{"down", EDITOR_KEY_DOWN, {"abcd", "efgh", "ifgl", "mjkp"},
                       {{1, "above"}, {4, "left"}, {5, "f"}, {9, "f"}, {14, "k"}}},
             ShiftCase{"left", EDITOR_KEY_LEFT, {"abcd", "fggh", "jkkl", "mnop"},
                       {{1, "above"}, {4, "f"}, {9, "k"}, {10, "k"}}},
             ShiftCase{"right", EDITOR_KEY_RIGHT, {"abcd", "effg", "ijjk", "mnop"},
                       {{1, "above"}, {4, "left"}, {5, "f"}, {6, "f"}, {11, "k"}}},
         }) {
        Level level = levelFromRows(start);
        for (const auto& [cell, text] : startTexts) level.tileData[2 * cell] = text;
        level.selX0 = level.selY0 = 1;
        level.selX1 = level.selY1 = 2;
        FakeConsole console;
        Editor editor(level, console);
        editor.press(c.arrow);
        EXPECT_EQ(rowsOf(level), c.rows) << c.what;
        std::map<uint32_t, std::string> expected;
        for (const auto& [cell, text] : c.texts) expected[2 * cell] = text;
        EXPECT_EQ(level.tileData, expected) << c.what;
        // Shifting copies the content but leaves the selection rectangle where it was.
        EXPECT_EQ(level.selX0, 1) << "the selection itself stays";
        EXPECT_EQ(level.selY1, 2);
    }
}

TEST(LevelEditor, OverlayBytesAndTheirOddKeyedTextsMoveWithTheirCells) {
    Level level = levelFromRows({"..", ".."});
    level.setTile(0, 1, 1, TILE_FOG);
    // The overlay text uses the odd key, one above the cell's layer 0 key.
    level.tileData[keyOf(level, 0, 1) + 1] = "overlay text";
    level.selX0 = level.selX1 = 0;
    level.selY0 = level.selY1 = 1;
    FakeConsole console;
    Editor editor(level, console);
    editor.press(EDITOR_KEY_RIGHT);
    EXPECT_EQ(level.tileAt(1, 1, 1), TILE_FOG);
    EXPECT_EQ(level.tileData[keyOf(level, 1, 1) + 1], "overlay text");
}

// A block against an edge shifted towards it has nowhere to go: no byte and
// no text may wrap into the neighbouring row or fall off the board, and no
// other cell's text may be erased.
TEST(LevelEditor, ShiftingTowardsTheRoomsEdgeMovesNothingOffTheBoard) {
    struct Case {
        const char* what;
        EDITOR_KEY arrow;
        int32_t x0, y0, x1, y1;
    };
    for (const Case& c : {
             Case{"top row up", EDITOR_KEY_UP, 0, 0, 3, 0},
             Case{"bottom row down", EDITOR_KEY_DOWN, 0, 2, 3, 2},
             Case{"left column left", EDITOR_KEY_LEFT, 0, 0, 0, 2},
             Case{"right column right", EDITOR_KEY_RIGHT, 3, 0, 3, 2},
         }) {
        Level level = levelFromRows({"abcd", "efgh", "ijkl"});
        // Every layer 0 cell holds a text, so any wrapped, dropped or erased text changes the map.
        for (uint32_t cell = 0; cell < 12; cell++) level.tileData[2 * cell] = "text " + std::to_string(cell);
        const std::vector<uint8_t> tiles = level.tiles;
        const std::map<uint32_t, std::string> texts = level.tileData;
        level.selX0 = c.x0;
        level.selY0 = c.y0;
        level.selX1 = c.x1;
        level.selY1 = c.y1;
        FakeConsole console;
        Editor editor(level, console);
        editor.press(c.arrow);
        EXPECT_EQ(level.tiles, tiles) << c.what;
        EXPECT_EQ(level.tileData, texts) << c.what;
        EXPECT_EQ(level.spriteIds.size(), level.tiles.size()) << c.what << ": the sprites are rebuilt";
    }
}

TEST(LevelEditor, ABlockReachingTheEdgeLosesOnlyItsOwnLeadingRow) {
    // Columns 0–1, rows 0–1 are selected. A left shift drops column 0's bytes and texts off the
    // board and copies column 1 onto it. "top" and "middle" are lost because column 1 had no
    // texts.
    Level level = levelFromRows({"abc", "def", "ghi"});
    level.tileData[keyOf(level, 0, 0)] = "top";
    level.tileData[keyOf(level, 2, 0)] = "last of the first row";
    level.tileData[keyOf(level, 0, 1)] = "middle";
    level.selX0 = 0;
    level.selX1 = 1;
    level.selY0 = 0;
    level.selY1 = 1;
    FakeConsole console;
    Editor editor(level, console);
    editor.press(EDITOR_KEY_LEFT);
    EXPECT_EQ(rowsOf(level), (std::vector<std::string>{"bbc", "eef", "ghi"}));
    EXPECT_EQ(level.tileData, (std::map<uint32_t, std::string>{{keyOf(level, 2, 0), "last of the first row"}}))
        << "column 1 (no texts) was copied onto column 0; the third column keeps its text";
}

TEST(LevelEditor, CtrlClicksShowAndTypeTheCellsTextOnTheConsole) {
    Level level = levelFromRows({"..", ".."});
    FakeConsole console;
    // The typed line holds a semicolon and a literal backslash-n.
    console.typed = {"a;b\\n"};
    Editor editor(level, console);
    // Cell (1, 1) of a 2-wide level has key 2 * 3 = 6, the number shown in the prompt.
    const uint32_t key = keyOf(level, 1, 1);
    editor.ctrlClick(MOUSE_RIGHT, 1, 1);
    // The stored text is escaped: each `;` and `\` gets a backslash in front of it.
    EXPECT_EQ(level.tileData[key], "a\\;b\\\\n");
    EXPECT_EQ(console.written, (std::vector<std::string>{"Enter data for tile 6:", "a\\;b\\\\n"}));

    console.written.clear();
    editor.ctrlClick(MOUSE_LEFT, 1, 1);
    // Ctrl-left prints the stored text unescaped again.
    EXPECT_EQ(console.written, (std::vector<std::string>{"Data for tile 6:", "a;b\\n"}));

    // The console ended: nothing changes.
    console.written.clear();
    editor.ctrlClick(MOUSE_RIGHT, 1, 1);
    EXPECT_EQ(level.tileData[key], "a\\;b\\\\n");
    // With the queue empty, only the prompt and a message are written, and the text stays as it
    // was.
    EXPECT_EQ(console.written.size(), 2u);

    console.typed = {"null"};
    editor.ctrlClick(MOUSE_RIGHT, 1, 1);
    // "null" escapes to an empty string, and the entry is removed instead of being kept empty.
    EXPECT_EQ(level.tileData.count(key), 0u) << "\"null\" clears the text";

    // Ctrl-clicks outside the level ask nothing; a held Ctrl-left paints nothing.
    console.written.clear();
    editor.ctrlClick(MOUSE_RIGHT, 5, 1);
    editor.ctrlClick(MOUSE_LEFT, 5, 1);
    EXPECT_TRUE(console.written.empty());
    EXPECT_EQ(rowsOf(level), (std::vector<std::string>{"..", ".."}));
}

TEST(LevelEditor, EscapingTypedTexts) {
    struct Case { const char* typed; const char* stored; };
    // Only the exact word "null" becomes empty; "nullish" is kept. An empty line stays empty.
    for (Case c : {Case{"a;b", "a\\;b"}, Case{"back\\slash", "back\\\\slash"}, Case{"null", ""}, Case{"nullish", "nullish"},
                   Case{"", ""}, Case{";;", "\\;\\;"}}) {
        EXPECT_EQ(escapeTypedText(c.typed), c.stored) << c.typed;
    }
}

// The game's console on a real pipe as standard input: each typed line is
// read when the prompt asks for it, and the end of the input changes nothing.
TEST(LevelEditor, TheConsoleProtocolThroughAPipeOnStandardInput) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The original standard input is kept so it can be put back after the test.
    const int keptStdin = dup(STDIN_FILENO);
    ASSERT_EQ(dup2(pipeEnds[0], STDIN_FILENO), STDIN_FILENO);
    close(pipeEnds[0]);
    // A standard input that hit end-of-file earlier would keep reporting it without `clearerr`.
    std::clearerr(stdin);
    // A CRLF line, the word "null", and a last line with no line break, to test line ends and the
    // end of input.
    const std::string typed = "a;b\r\nnull\nlast without a line break";
    ASSERT_EQ(write(pipeEnds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    // Closing the write end lets reads end at the last line instead of blocking.
    close(pipeEnds[1]);

    std::FILE* out = std::tmpfile();
    StdioConsole console(stdin, out);
    Level level = levelFromRows({"...", "..."});
    level.tileData[keyOf(level, 2, 1)] = "kept";
    Editor editor(level, console);
    editor.ctrlClick(MOUSE_RIGHT, 0, 0);
    // Cell (2, 1) of a 3-wide level has key 10; "null" removes its "kept" text.
    editor.ctrlClick(MOUSE_RIGHT, 2, 1);
    editor.ctrlClick(MOUSE_RIGHT, 1, 0);
    // Reading now meets the end of the pipe, so cell (1, 1), key 8, gets only the message.
    editor.ctrlClick(MOUSE_RIGHT, 1, 1);  // the input has ended

    // The temporary file is read back from its start to collect what the console wrote.
    std::rewind(out);
    std::string written;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) written += static_cast<char>(c);
    std::fclose(out);
    // Standard input is restored before the checks so a failed assertion leaves it as it found it.
    dup2(keptStdin, STDIN_FILENO);
    close(keptStdin);
    std::clearerr(stdin);

    // The `\r` of the first line is not stored, and the line without a break is read whole.
    EXPECT_EQ(level.tileData, (std::map<uint32_t, std::string>{{0, "a\\;b"}, {2, "last without a line break"}}));
    EXPECT_EQ(written,
              "Enter data for tile 0:\na\\;b\n"
              "Enter data for tile 10:\n\n"
              "Enter data for tile 2:\nlast without a line break\n"
              "Enter data for tile 8:\nNo text read; the tile's data is unchanged.\n");
}

TEST(LevelEditor, ThePaletteChoosesAKindAndKeepsItInItsLayer) {
    Level level = levelFromRows({".."});
    FakeConsole console;
    Editor editor(level, console);
    // The palette key opens the palette; the same key closes it again at the end of the test.
    editor.press(EDITOR_KEY_PALETTE);
    ASSERT_TRUE(level.paletteOpen);

    editor.pickFromPalette(TILE_FOG);
    EXPECT_FALSE(level.paletteOpen);
    EXPECT_EQ(level.selectedTile, TILE_FOG);
    EXPECT_EQ(level.selectedLayer, 1) << "fog lives in the overlay";

    editor.press(EDITOR_KEY_PALETTE);
    // Layer keys keep the layer within 0 and 1, and a selected kind that does not belong in the
    // new layer falls back to empty.
    editor.press(EDITOR_KEY_DOWN);
    EXPECT_EQ(level.selectedLayer, 0);
    EXPECT_EQ(level.selectedTile, TILE_EMPTY) << "fog does not belong to layer 0";
    editor.press(EDITOR_KEY_DOWN);
    EXPECT_EQ(level.selectedLayer, 0) << "the layer stays within 0 and 1";

    struct Case { const char* what; int32_t layerBefore; int kind; int32_t layer; uint8_t tile; };
    // Picking moves the layer to where the kind belongs; empty belongs to both layers and leaves
    // the layer as it was.
    for (Case c : {Case{"wall from the overlay", 1, TILE_WALL, 0, TILE_WALL},
                   Case{"flame", 0, TILE_FLAME, 1, TILE_FLAME},
                   Case{"switchHide", 0, TILE_SWITCH_HIDE, 1, TILE_SWITCH_HIDE},
                   Case{"empty keeps the layer", 1, TILE_EMPTY, 1, TILE_EMPTY},
                   Case{"sand, the last kind", 1, TILE_SAND, 0, TILE_SAND}}) {
        level.paletteOpen = 1;
        level.selectedLayer = c.layerBefore;
        editor.pickFromPalette(c.kind);
        EXPECT_FALSE(level.paletteOpen) << c.what;
        EXPECT_EQ(level.selectedLayer, c.layer) << c.what;
        EXPECT_EQ(level.selectedTile, c.tile) << c.what;
    }

    // Past the last kind, and at the screen's right edge, nothing is chosen.
    level.paletteOpen = 1;
    level.selectedTile = TILE_ROCK;
    level.selectedLayer = 0;
    // Kind 32 falls on a palette cell past the last kind, so nothing is picked and the palette
    // stays open.
    editor.pickFromPalette(32);
    EXPECT_TRUE(level.paletteOpen);
    // x 960 lies past the ten 96 px columns.
    editor.input.mouseX = 960.0f;
    editor.input.mouseY = 48.0f;
    editor.input.mouseDown = true;
    editor.step();
    editor.input.mouseDown = false;
    editor.step();
    EXPECT_TRUE(level.paletteOpen);
    EXPECT_EQ(level.selectedTile, TILE_ROCK);

    editor.press(EDITOR_KEY_UP);
    editor.press(EDITOR_KEY_UP);
    EXPECT_EQ(level.selectedLayer, 1);
    EXPECT_EQ(level.selectedTile, TILE_EMPTY) << "a rock does not belong to the overlay";
    editor.press(EDITOR_KEY_PALETTE);
    EXPECT_FALSE(level.paletteOpen);
}

class EditorRooms : public ::testing::Test {
protected:
    TempWorkingFolder folder;
    Level level;
    FakeConsole console;
    Editor editor{level, console};

    void SetUp() override {
        // Only rooms 0, 1 and 5 have files, so 2 to 4 are gaps and 5 is the last room here.
        folder.write("build data/levels/0.txt", "1;1;1;0;");
        folder.write("build data/levels/1.txt", "2;1;5;0;0;16;\n0\nnote");
        folder.write("build data/levels/5.txt", "1;1;17;0;");
    }
    // The saved file's text, so tests can compare the exact bytes written.
    std::string saved(int room) const {
        return fileText((folder.root() / "build data/levels" / (std::to_string(room) + ".txt")).string());
    }
};

TEST_F(EditorRooms, SquareBracketsStepWithinTheGamesRooms) {
    struct Case { const char* what; uint8_t from; EDITOR_KEY key; uint8_t to; bool message; };
    // Stepping moves the room number by one within 0 to 5 and loads it. 255 means no room yet:
    // next goes to 0, previous to the last room.
    for (Case c : {Case{"next", 0, EDITOR_KEY_NEXT_ROOM, 1, true},
                   Case{"previous", 1, EDITOR_KEY_PREVIOUS_ROOM, 0, true},
                   Case{"nothing before the first room", 0, EDITOR_KEY_PREVIOUS_ROOM, 0, false},
                   Case{"nothing after the last room", 5, EDITOR_KEY_NEXT_ROOM, 5, false},
                   Case{"no room yet, next", 255, EDITOR_KEY_NEXT_ROOM, 0, true},
                   Case{"no room yet, previous", 255, EDITOR_KEY_PREVIOUS_ROOM, 5, true}}) {
        level = levelFromRows({"z"});
        level.levelNumber = c.from;
        console.written.clear();
        editor.press(c.key);
        EXPECT_EQ(level.levelNumber, c.to) << c.what;
        if (c.message) {
            ASSERT_FALSE(console.written.empty()) << c.what;
            EXPECT_EQ(console.written[0], "Loaded level " + std::to_string(c.to)) << c.what;
        } else {
            // At either end nothing is loaded and nothing written, so unsaved edits survive.
            EXPECT_TRUE(console.written.empty()) << c.what;
            EXPECT_EQ(rowsOf(level), (std::vector<std::string>{"z"})) << c.what << ": unsaved edits stay";
        }
    }
}

TEST_F(EditorRooms, KeysAskTheGameToPlayOrPlayTestASavedRoomWithNoButtonHeld) {
    openRoomInEditor(level, 1, console);
    EXPECT_EQ(editor.press(EDITOR_KEY_BACK_TO_GAME), EDITOR_BACK_TO_GAME);
    EXPECT_EQ(editor.press(EDITOR_KEY_PLAY_TEST), EDITOR_PLAY_TEST);
    editor.buttonDown(MOUSE_LEFT, 0, 0);
    // While a button is held the editor stays put, so a stroke is never cut off by a play-test.
    EXPECT_EQ(editor.press(EDITOR_KEY_PLAY_TEST), EDITOR_STAY) << "not while painting";
    editor.buttonUp(0, 0);

    openRoomInEditor(level, 2, console);
    // Room 2 has no file, so a play-test request is refused with a message until the room is
    // saved.
    EXPECT_EQ(editor.press(EDITOR_KEY_PLAY_TEST), EDITOR_STAY) << "a room never saved has nothing to play";
    EXPECT_EQ(console.written.back(), "Level 2 has no file yet; save it to play-test it.");
    editor.press(EDITOR_KEY_SAVE);
    EXPECT_EQ(editor.press(EDITOR_KEY_PLAY_TEST), EDITOR_PLAY_TEST);
}

TEST_F(EditorRooms, ARoomWithoutAFileOpensBlankAndCanBePaintedAndSaved) {
    level.levelNumber = 1;
    editor.press(EDITOR_KEY_NEXT_ROOM);
    ASSERT_EQ(level.levelNumber, 2);
    // A room with no file opens as a blank 27 x 27 board with no texts and a sprite for each tile.
    EXPECT_EQ(level.W, 27u);
    EXPECT_EQ(level.H, 27u);
    EXPECT_TRUE(level.tileData.empty());
    EXPECT_EQ(level.spriteIds.size(), level.tiles.size());
    level.selectedTile = TILE_WALL;
    // The far top corner, (26, 0), is painted so the reread file must hold the full width.
    editor.buttonDown(MOUSE_LEFT, 26, 0);
    editor.buttonUp(26, 0);
    editor.press(EDITOR_KEY_SAVE);
    EXPECT_EQ(console.written.back(), "Saved level.");
    Level reread;
    ASSERT_TRUE(readLevelFile(reread, "build data/levels/2.txt", false));
    EXPECT_EQ(reread.W, 27u);
    EXPECT_EQ(reread.tileAt(26, 0, 0), TILE_WALL);
    EXPECT_EQ(reread.tileAt(25, 0, 0), TILE_EMPTY);
}

TEST_F(EditorRooms, SavingWritesTheLevelFileAndLoadingDropsUnsavedEdits) {
    openRoomInEditor(level, 1, console);
    ASSERT_EQ(level.W, 2u);
    level.selectedTile = TILE_ROCK;
    editor.buttonDown(MOUSE_LEFT, 1, 0);
    editor.buttonUp(1, 0);
    editor.press(EDITOR_KEY_SAVE);
    // Only the painted cell's byte changes in the saved text; the texts section is written back as
    // read.
    EXPECT_EQ(saved(1), "2;1;5;0;5;16;\n0\nnote");
    level.selectedTile = TILE_WALL;
    editor.buttonDown(MOUSE_LEFT, 0, 0);
    editor.buttonUp(0, 0);
    // Loading rereads the saved file, so the unsaved wall at (0, 0) is replaced by the saved
    // content.
    editor.press(EDITOR_KEY_LOAD);
    EXPECT_EQ(level.tileAt(0, 0, 0), TILE_ROCK);
    EXPECT_EQ(console.written.back(), "Loaded level.");
}

TEST_F(EditorRooms, AnUnreadableRoomIsNeverSavedOver) {
    folder.write("build data/levels/3.txt", "not a level");
    openRoomInEditor(level, 3, console);
    // A file that does not parse leaves a 0-wide board.
    EXPECT_EQ(level.W, 0u);
    editor.press(EDITOR_KEY_SAVE);
    // Saving an empty board writes nothing, so the unreadable file keeps its bytes.
    EXPECT_EQ(saved(3), "not a level");
    EXPECT_EQ(console.written.back(), "Level 3 is empty; nothing saved.");
    // Nothing to paint, select or shift on an empty board.
    editor.buttonDown(MOUSE_LEFT, 0, 0);
    editor.buttonUp(0, 0);
    editor.rightDrag(0, 0, 1, 1);
    // On a board with no cells no selection can be anchored.
    EXPECT_EQ(level.selY1, -1);
}

}  // namespace
