// A MenuHolder on a private settings table (the shipped schema) and input
// state, with actions that only record what was asked of them, and every
// glyph 50 pixels wide (0.9 line units per letter), so menus can be built,
// laid out and driven without a window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "render/text.h"
#include "support_code/temp_working_folder.h"
#include "support_code/test_paths.h"
#include "ui/menu_file.h"
#include "ui/menu_holder.h"

struct RecordingActions : MenuActions {
    std::vector<std::string> calls;
    bool saveExists = false;
    bool stillRunning = true;
    void play() override { calls.push_back("play"); }
    void mainMenu() override { calls.push_back("mainMenu"); }
    void restartRun() override { calls.push_back("restartRun"); }
    void resetProgress() override { calls.push_back("resetProgress"); }
    void quit() override {
        calls.push_back("quit");
        stillRunning = false;
    }
    bool running() const override { return stillRunning; }
    void saveSettings() override { calls.push_back("saveSettings"); }
    void applyDisplaySettings() override { calls.push_back("applyDisplaySettings"); }
    bool hasSaveGame() const override { return saveExists; }
};

struct RecordingSounds : SoundRequests {
    struct Effect {
        std::string name;
        float volume, rate;
    };
    std::vector<Effect> effects;
    void playEffect(std::string_view name, float volume, float rate) override {
        effects.push_back({std::string(name), volume, rate});
    }
    void requestMusic(std::string_view) override {}
};

class MenuTest : public testing::Test {
protected:
    MenuTest() {
        settings.loadSchema(runtimePath("build data/defaultSettings.txt"));
        glyphTable = GlyphTable{};
        wideGlyph.width = 50;
        wideGlyph.height = 50;
        for (int c = 33; c < 127; c++) glyphTable.glyph[c] = &wideGlyph;
        menus.sounds = &sounds;
    }
    ~MenuTest() override { glyphTable = GlyphTable{}; }

    std::unique_ptr<UIRoot> build(const std::string& text) { return buildMenuTree(text, menus); }
    // Puts a menu built from `text` on screen, as opening its file would.
    void show(const std::string& text) {
        menus.root = build(text);
        menus.selection = menus.root.get();
        if (menus.root && !menus.root->isSelectable()) menus.selectNext();
    }

    // One frame with these keys going down (by SDL scancode).
    void frame(std::initializer_list<int> keys, float frameDelta = 16.0f) {
        std::copy(std::begin(input.keys), std::end(input.keys), std::begin(input.previousKeys));
        std::fill(std::begin(input.keys), std::end(input.keys), false);
        input.pressedKeys.clear();
        input.pressedControllerInputs.clear();
        for (int key : keys) {
            input.keys[key] = true;
            input.pressedKeys.push_back(key);
        }
        menus.update(false, frameDelta);
    }
    void controllerFrame(int button) {
        std::copy(std::begin(input.keys), std::end(input.keys), std::begin(input.previousKeys));
        std::fill(std::begin(input.keys), std::end(input.keys), false);
        input.pressedKeys.clear();
        input.pressedControllerInputs = {button};
        input.controller[button] = true;
        menus.update(false, 16.0f);
        input.previousController[button] = true;
    }

    // The text of the selected element, or "" when it has none.
    std::string selectedText() const {
        auto* text = dynamic_cast<UIText*>(menus.selection);
        return text ? text->text : "";
    }

    SettingsTable settings;
    InputState input;
    RecordingActions actions;
    RecordingSounds sounds;
    MenuHolder menus{settings, input, actions};
    TextureRecord wideGlyph;
};
