// A menu file on any text: a tree or none, laid out, then driven for a few
// frames (down, right, select, down, left, select, by controller) with the
// menu actions doing nothing. The shipped settings schema gives the bindings.
#include <iostream>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "render/text.h"
#include "ui/menu_file.h"
#include "ui/menu_holder.h"

namespace {

struct IdleActions : MenuActions {
    void play() override {}
    void mainMenu() override {}
    void restartRun() override {}
    void resetProgress() override {}
    void quit() override {}
    bool running() const override { return true; }
    void saveSettings() override {}
    void applyDisplaySettings() override {}
    bool hasSaveGame() const override { return false; }
};

struct Menus {
    SettingsTable settings;
    InputState input;
    IdleActions actions;
    MenuHolder holder{settings, input, actions};
    TextureRecord glyph;

    Menus() {
        enterRuntimeFolder();
        settings.loadSchema();
        // Every printable character 50 pixels wide, so texts take room as they would on screen.
        glyph.width = glyph.height = 50;
        for (int c = 33; c < 127; c++) glyphTable.glyph[c] = &glyph;
    }

    // One frame in which the controller input of `action` goes down.
    void press(const char* action) {
        std::fill(std::begin(input.controller), std::end(input.controller), false);
        std::fill(std::begin(input.previousController), std::end(input.previousController), false);
        input.pressedControllerInputs.clear();
        const int32_t button = settings.value(std::string("c_") + action);
        if (button >= 0 && button < CONTROLLER_INPUT_COUNT) {
            input.controller[button] = true;
            input.pressedControllerInputs.push_back(button);
        }
        holder.update(false, 16.0f);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::cout.setstate(std::ios::failbit);
    static Menus menus;
    menus.holder.closeAll();
    menus.settings.loadSchema();  // undoes what the last input's frames changed
    menus.holder.root = buildMenuTree(inputText(data, size), menus.holder);
    menus.holder.selection = menus.holder.root.get();
    if (menus.holder.root && !menus.holder.root->isSelectable()) menus.holder.selectNext();
    for (const char* action : {"menu down", "menu right", "menu select", "menu down", "menu left", "menu select"})
        menus.press(action);
    return 0;
}
