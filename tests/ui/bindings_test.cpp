#include "ui/bindings.h"

#include "support/controller_inputs.h"
#include "support_code/test_paths.h"
#include "ui/key_names.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The schema fixture's bindings: three important keyboard bindings, the
// second nullable, and one ordinary one.
class RebindTest : public testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStdout();
        settings.loadSchema(fixturePath("bindings_schema.txt"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    int32_t value(const char* name) { return settings.value(name); }
    SettingsTable settings;
};

TEST_F(RebindTest, ImportanceFollowsTheSchemaLists) {
    EXPECT_TRUE(isImportantBinding(settings, settings.lookup("up")));
    EXPECT_TRUE(isImportantBinding(settings, settings.lookup("c_up (alt)")));
    EXPECT_FALSE(isImportantBinding(settings, settings.lookup("menu up")));
    EXPECT_FALSE(isImportantBinding(settings, settings.lookup("c_menu up")));
    EXPECT_FALSE(isImportantBinding(settings, settings.lookup("volume")));
    EXPECT_FALSE(isImportantBinding(settings, nullptr));
    // A look-alike record that is not on the list is not important.
    Setting copy = *settings.lookup("up");
    EXPECT_FALSE(isImportantBinding(settings, &copy));
}

TEST_F(RebindTest, ClashesResolveBySwapOrUnbinding) {
    struct Case {
        const char* target;
        const char* captured;  // key or controller input name
        std::vector<std::pair<const char*, const char*>> expected;
    } cases[] = {
        // Two non-nullable important bindings swap.
        {"up", "Down", {{"up", "Down"}, {"down", "Up"}, {"up (alt)", "W"}}},
        // The nullable other binding loses its key.
        {"up", "W", {{"up", "W"}, {"up (alt)", ""}, {"down", "Down"}}},
        // A nullable binding clashing with a non-nullable one is left unbound.
        {"up (alt)", "Down", {{"up (alt)", ""}, {"down", "Down"}, {"up", "Up"}}},
        // No clash, and clashes with ordinary bindings, just bind.
        {"up", "Q", {{"up", "Q"}, {"down", "Down"}, {"up (alt)", "W"}}},
        {"up", "Return", {{"up", "Return"}, {"menu up", "Return"}}},
        // Ordinary bindings never resolve clashes.
        {"menu up", "Down", {{"menu up", "Down"}, {"down", "Down"}}},
        // Rebinding to the key it already holds changes nothing.
        {"up", "Up", {{"up", "Up"}, {"down", "Down"}}},
        // Controller twins resolve among themselves.
        {"c_up", "dpad down", {{"c_up", "dpad down"}, {"c_down", "dpad up"}}},
        {"c_up", "left stick up", {{"c_up", "left stick up"}, {"c_up (alt)", ""}}},
        {"c_up (alt)", "dpad down", {{"c_up (alt)", ""}, {"c_down", "dpad down"}}},
    };
    for (const Case& c : cases) {
        for (auto entry : settings.entries()) {
            Setting* setting = settings.lookup(entry.key);
            setting->value = setting->defaultValue;
        }
        Setting* target = settings.lookup(c.target);
        const char* typeName = target->type == SETTING_KEYBIND ? "keybind" : "cbind";
        resolveRebinding(settings, target, SettingsTable::valueFromText(typeName, c.captured));
        for (const auto& [name, shown] : c.expected) {
            EXPECT_EQ(SettingsTable::displayText(*settings.lookup(name)), shown) << c.target << " <- " << c.captured;
        }
    }
    // Unbinding leaves 0 for keys and 31 for controller inputs.
    resolveRebinding(settings, settings.lookup("c_up (alt)"), settings.value("c_down"));
    EXPECT_EQ(value("c_up (alt)"), CONTROLLER_UNBOUND);
}

// The shipped defaults: every setting the game reads is declared, every
// binding resolves, and important bindings never clash with each other.
TEST(DefaultSettings, DeclareEveryBindingWithoutClashes) {
    SettingsTable settings;
    testing::internal::CaptureStdout();
    settings.loadSchema(runtimePath("build data/defaultSettings.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const char* plain[] = {"fullscreen", "pixel perfect scale", "post processing", "big text", "text effect",
                           "particles", "view offscreen textures", "main volume", "music volume", "sfx volume",
                           "autosave", "hold to move", "hold to undo", "gameplay fuzzer", "diagetic cheat code",
                           "developer mode"};
    for (const char* name : plain) {
        const Setting* setting = settings.lookup(name);
        ASSERT_NE(setting, nullptr) << name;
        EXPECT_NE(setting->type, SETTING_NONE) << name;
    }
    EXPECT_EQ(settings.value("gameplay fuzzer"), 0);
    EXPECT_EQ(settings.value("view offscreen textures"), 0);
    EXPECT_EQ(settings.value("diagetic cheat code"), 0);
    EXPECT_EQ(settings.value("developer mode"), 0) << "ordinary play never reaches the level editor";

    std::vector<std::string> actions = {"pause", "zoom", "undo", "action"};
    for (const char* base : {"menu up", "menu down", "menu left", "menu right", "menu select", "up", "down", "left",
                             "right"}) {
        actions.push_back(base);
        actions.push_back(std::string(base) + " (alt)");
    }
    for (const std::string& action : actions) {
        const Setting* key = settings.lookup(action);
        const Setting* controller = settings.lookup("c_" + action);
        ASSERT_NE(key, nullptr) << action;
        ASSERT_NE(controller, nullptr) << action;
        EXPECT_EQ(key->type, SETTING_KEYBIND) << action;
        EXPECT_GT(key->value, 0) << action;
        EXPECT_LT(controller->value, CONTROLLER_UNBOUND) << action;
    }

    std::set<int32_t> keys, buttons;
    for (const Setting* setting : settings.importantKeybinds()) EXPECT_TRUE(keys.insert(setting->value).second);
    for (const Setting* setting : settings.importantControllerBinds()) {
        EXPECT_TRUE(buttons.insert(setting->value).second);
    }
    EXPECT_EQ(keys.size(), 12u);
    EXPECT_EQ(buttons.size(), 12u);
}

// The keyboard's own names, as the schema writes bindings and menus show them.
TEST(KeyNames, ReadAndShowTheKeyboardsScancodeNames) {
    EXPECT_EQ(keyFromName("Left"), SDL_SCANCODE_LEFT);
    EXPECT_EQ(keyFromName("Escape"), SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(keyFromName("no such key"), 0);
    EXPECT_EQ(keyFromName(""), 0);
    EXPECT_EQ(nameOfKey(SDL_SCANCODE_A), "A");
    EXPECT_EQ(nameOfKey(SDL_SCANCODE_RETURN), "Return");
    for (int32_t outside : {0, -5, 100000, static_cast<int>(SDL_NUM_SCANCODES)}) EXPECT_EQ(nameOfKey(outside), "") << outside;
}

}  // namespace
