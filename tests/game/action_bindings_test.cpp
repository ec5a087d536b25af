// Named actions answered from their key and controller bindings: presses
// edge-detected on the input state given, and how a binding reads.
#include "game/action_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/controller_inputs.h"
#include "support_code/test_key_names.h"

namespace {

// Presses and releases on a private input state, one frame at a time.
struct Frame {
    InputState input;
    void pressKey(int scancode) { input.keys[scancode] = true; }
    void pressController(int number) { input.controller[number] = true; }
    // Ends a frame: what is down now becomes the previous frame's state, while the current inputs
    // stay held, so a press counts only on its first frame.
    void next() {
        std::copy(std::begin(input.keys), std::end(input.keys), std::begin(input.previousKeys));
        std::copy(std::begin(input.controller), std::end(input.controller), std::begin(input.previousController));
    }
};

// Builds a test setting with `value` in both of its value fields.
Setting keybind(int32_t value, bool nullable = false) { return {SETTING_KEYBIND, value, value, nullable}; }
Setting cbind(int32_t value, bool nullable = false) { return {SETTING_CBIND, value, value, nullable}; }

TEST(ActionPressed, EdgeDetectsKeysAndControllerInputs) {
    SettingsTable settings;
    settings.insert("pause", keybind(TEST_KEY_ESCAPE));
    settings.insert("c_pause", cbind(6));
    Frame frame;
    EXPECT_FALSE(actionPressed(settings, "pause", frame.input));

    frame.pressKey(TEST_KEY_ESCAPE);
    EXPECT_TRUE(actionPressed(settings, "pause", frame.input));
    // Copying the current keys into the previous ones keeps ESCAPE down in both, so the edge test
    // sees no new press.
    frame.next();  // held: one press only
    EXPECT_FALSE(actionPressed(settings, "pause", frame.input));

    frame.pressController(6);
    EXPECT_TRUE(actionPressed(settings, "pause", frame.input));
    frame.next();
    EXPECT_FALSE(actionPressed(settings, "pause", frame.input));

    // Unbound and out-of-range controller values never press.
    Frame all;
    // Holding every controller input means only the binding's value decides the result.
    for (int c = 0; c < CONTROLLER_INPUT_COUNT; c++) all.pressController(c);
    for (int32_t value : {31, -1, 1000}) {
        settings.lookup("c_pause")->value = value;
        EXPECT_FALSE(actionPressed(settings, "pause", all.input)) << value;
    }
}

// With an empty table, controller input 1 does not press "menu select" but input 0 does.
TEST(ActionPressed, MissingSettingsFallBackToKeyZeroAndButtonA) {
    SettingsTable settings;
    Frame frame;
    frame.pressController(1);
    EXPECT_FALSE(actionPressed(settings, "menu select", frame.input));
    frame.pressController(0);
    EXPECT_TRUE(actionPressed(settings, "menu select", frame.input));

    // A missing keyboard binding with an existing controller one uses only the latter.
    settings.insert("c_menu select", cbind(2));
    // Now only controller input 2 counts, and it is not down, so the held input 0 no longer
    // presses.
    EXPECT_FALSE(actionPressed(settings, "menu select", frame.input));
    // A 500-character action bound only through its "c_" setting behaves like any other name.
    std::string longName(500, 'x');
    settings.insert("c_" + longName, cbind(2));
    EXPECT_FALSE(actionPressed(settings, longName, frame.input));
    frame.pressController(2);
    EXPECT_TRUE(actionPressed(settings, longName, frame.input));
}

TEST(BindingText, ShowsTheBindingOfTheDeviceInUse) {
    // Makes TEST_KEY_Z read as "Z" so the expected texts hold.
    useTestKeyNames();
    SettingsTable settings;
    settings.insert("undo", keybind(TEST_KEY_Z));
    settings.insert("c_undo", cbind(1));
    settings.insert("c_action", cbind(31));
    settings.insert("zoom", keybind(TEST_KEY_TAB));
    InputState input;
    EXPECT_EQ(bindingText(settings, "undo", input), "Z");
    EXPECT_EQ(bindingText(settings, "action", input), "???");
    input.controllerInUse = true;
    EXPECT_EQ(bindingText(settings, "undo", input), "b");
    EXPECT_EQ(bindingText(settings, "action", input), "");
    EXPECT_EQ(bindingText(settings, "zoom", input), "???");
}

}  // namespace
