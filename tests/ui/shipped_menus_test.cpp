// The menu files the game ships, read with the real glyph sizes: each loads,
// every button leads somewhere that exists, every setting it shows exists,
// every page fits the screen without shrinking, with and without "big text",
// and the tutorial panel fits beside the board above the star counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "render/hud_layout.h"
#include "render/texture_registry.h"
#include "support_code/menu_fixture.h"

namespace {

// Relative folder used both to list the files through runtimePath and as the prefix of the names
// handed to loadMenu.
const std::string MENU_FOLDER = "build data/menus/";

class ShippedMenus : public MenuTest {
protected:
    // Loads the fonts into a decode-only texture registry, so layout works from the real glyph
    // sizes.
    ShippedMenus() : glyphs(TextureMode::DecodeOnly) { loadFonts(glyphs); }

    // Sorted so the files are always visited in the same order. Nothing is filtered, so every file
    // in the folder is treated as a menu.
    static std::vector<std::string> menuFiles() {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(runtimePath(MENU_FOLDER))) {
            files.push_back(MENU_FOLDER + entry.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    // Depth-first walk that visits a parent before its children; only UIParent elements are
    // descended into.
    static void walk(UIElement* element, const std::function<void(UIElement*)>& visit) {
        visit(element);
        if (auto* parent = dynamic_cast<UIParent*>(element)) {
            for (auto& child : parent->children) walk(child.get(), visit);
        }
    }

    TextureRegistry glyphs;
};

TEST_F(ShippedMenus, EveryButtonLeadsSomewhereAndEverySettingExists) {
    // The first word of every plain button's onclick must be one of these. The second set holds
    // the actions that take the player off the page, and every page except the tutorial controls
    // needs at least one.
    const std::set<std::string> actionsKnown = {"submenu", "supermenu", "switchmenu", "play", "mainmenu", "restartrun",
                                                "resetsettings", "closeSettings", "resetProgress", "quit"};
    const std::set<std::string> leaving = {"supermenu", "closeSettings", "play", "mainmenu", "quit", "switchmenu"};
    std::set<std::string> shownSettings;
    // Every file is loaded both with and without a save present, so both variants of any page that
    // depends on saveExists are checked, and their settings are gathered.
    for (bool saved : {false, true}) {
        actions.saveExists = saved;
        for (const std::string& file : menuFiles()) {
            SCOPED_TRACE(file);
            std::unique_ptr<UIRoot> root = menus.loadMenu(file);
            ASSERT_TRUE(root);
            bool hasWayOut = false;
            walk(root.get(), [&](UIElement* element) {
                // Every setting widget must name a setting in the table, and its name is collected
                // for the binding check at the end.
                if (auto* setting = dynamic_cast<UISetting*>(element)) {
                    EXPECT_TRUE(settings.lookup(setting->settingName)) << setting->settingName;
                    shownSettings.insert(setting->settingName);
                    if (dynamic_cast<UIDisplayControl*>(element)) return;
                }
                auto* button = dynamic_cast<UIButton*>(element);
                // Only plain buttons reach the action checks; any element that is also a setting
                // was handled above.
                if (!button || dynamic_cast<UISetting*>(element)) return;
                // The action is the text up to the first space; an onclick with no space is taken
                // whole. For "submenu" and "switchmenu", everything after that space is passed to
                // loadMenu as it stands and must load.
                const std::string action = button->onclick.substr(0, button->onclick.find(' '));
                EXPECT_TRUE(actionsKnown.contains(action)) << button->onclick;
                hasWayOut |= leaving.contains(action);
                if (action == "submenu" || action == "switchmenu") {
                    EXPECT_TRUE(menus.loadMenu(button->onclick.substr(action.size() + 1))) << button->onclick;
                }
            });
            // The tutorial controls page is exempt from needing a way out.
            if (file != MENU_FOLDER + "tutorial controls.txt") {
                EXPECT_TRUE(hasWayOut);
            }
        }
    }
    EXPECT_FALSE(shownSettings.contains("developer mode")) << "the level editor is for developers only";
    // Every binding can be changed from the menus.
    for (auto entry : settings.entries()) {
        if (entry.value.type == SETTING_KEYBIND || entry.value.type == SETTING_CBIND) {
            EXPECT_TRUE(shownSettings.contains(std::string(entry.key))) << entry.key;
        }
    }
}

TEST_F(ShippedMenus, EveryPageFitsTheScreenAtItsFullSize) {
    // Every file is laid out under all four combinations of text size and controller use, because
    // the root lays out again when either changes.
    for (int bigText : {0, 1}) {
        settings.lookup("big text")->value = bigText;
        for (bool controller : {false, true}) {
            input.controllerInUse = controller;
            for (const std::string& file : menuFiles()) {
                std::unique_ptr<UIRoot> root = menus.loadMenu(file);
                ASSERT_TRUE(root);
                // A column is at least as tall as the menu area, so its scale is 0.999999.
                EXPECT_GT(root->fitScale(), 0.99999f) << file << (bigText ? " with big text" : "") << ": " << root->width
                                                  << " x " << root->height;
            }
        }
    }
}

TEST_F(ShippedMenus, TheTutorialPanelFitsBesideTheBoardAboveTheStarCounter) {
    for (int bigText : {0, 1}) {
        settings.lookup("big text")->value = bigText;
        const HudMetrics hud = hudMetrics(bigText);
        for (bool controller : {false, true}) {
            input.controllerInUse = controller;
            // The old panel is dropped first, so loadTutorialPanel builds a new one under the
            // current text size and controller.
            menus.tutorialMenu.reset();
            menus.loadTutorialPanel();
            ASSERT_TRUE(menus.tutorialMenu);
            const UIRoot& panel = *menus.tutorialMenu;
            // Both limits are in HUD pixels scaled by HUD_PIXEL. The panel's width must fit within
            // 420 less one margin on each side. The panel starts one margin down, and its bottom
            // must stay 8 above STAR_COUNTER_TOP.
            EXPECT_LE(panel.width, (420.0f - 2 * hud.margin) * HUD_PIXEL) << bigText << controller;
            EXPECT_LE(hud.margin * HUD_PIXEL + panel.height, (STAR_COUNTER_TOP - 8.0f) * HUD_PIXEL)
                << bigText << controller;
        }
    }
}

}  // namespace
