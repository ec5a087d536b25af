// Events into the input state: keys, mouse, controller buttons and axes.
#include <gtest/gtest.h>

#include <vector>

#include "shell/input_events.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(InputEvents, KeysSetFlagsAndListPresses) {
    InputState input;
    input.controllerInUse = true;
    handleKeyDown(input, SDL_SCANCODE_LEFT);
    handleKeyDown(input, SDL_SCANCODE_LEFT);  // key repeat
    EXPECT_EQ(input.pressedKeys, (std::vector<int>{SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT}));
    EXPECT_FALSE(input.controllerInUse);
    EXPECT_TRUE(input.keyPressed(SDL_SCANCODE_LEFT));
    rememberInputs(input);
    clearPressedInputs(input);
    handleKeyDown(input, SDL_SCANCODE_LEFT);
    EXPECT_FALSE(input.keyPressed(SDL_SCANCODE_LEFT)) << "a held key fires once";
    EXPECT_TRUE(input.keyHeld(SDL_SCANCODE_LEFT));
    handleKeyUp(input, SDL_SCANCODE_LEFT);
    EXPECT_FALSE(input.keyHeld(SDL_SCANCODE_LEFT));

    CaptureStdout();
    input.controllerInUse = true;
    handleKeyDown(input, 512);
    handleKeyUp(input, 600);
    EXPECT_EQ(GetCapturedStdout(), "Key 512 too big!\nKey 600 too big!\n");
    EXPECT_FALSE(input.controllerInUse);
    EXPECT_EQ(input.pressedKeys.size(), 1u);
}

TEST(InputEvents, MouseInVirtualPixels) {
    InputState input;
    handleMouseMotion(input, 960, 270, 1920, 1080);
    EXPECT_FLOAT_EQ(input.mouseX, 480.0f);
    EXPECT_FLOAT_EQ(input.mouseY, 135.0f);
    handleMouseButton(input, SDL_BUTTON_RIGHT, true);
    EXPECT_TRUE(input.mouseDown);
    EXPECT_EQ(input.mouseButton, SDL_BUTTON_RIGHT);
    rememberInputs(input);
    handleMouseButton(input, SDL_BUTTON_RIGHT, false);
    EXPECT_TRUE(input.previousMouseDown);
    EXPECT_FALSE(input.mouseDown);
}

TEST(InputEvents, ControllerButtons) {
    InputState input;
    handleControllerButton(input, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.controllerInUse);
    EXPECT_TRUE(input.controllerPressed(SDL_CONTROLLER_BUTTON_A));
    handleControllerButton(input, 21, true);  // beyond the known buttons
    EXPECT_EQ(input.pressedControllerInputs, std::vector<int>{SDL_CONTROLLER_BUTTON_A});
    handleControllerButton(input, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(input.controllerHeld(SDL_CONTROLLER_BUTTON_A));
}

// A tap that goes down and up between two frames (a slow frame, a quick
// finger) is still a press in that frame, though the key is not held: holding
// repeats only what is really held.
TEST(InputEvents, ATapWithinOneFrameIsPressedOnce) {
    InputState input;
    handleKeyDown(input, SDL_SCANCODE_LEFT);
    handleKeyUp(input, SDL_SCANCODE_LEFT);
    handleControllerButton(input, SDL_CONTROLLER_BUTTON_A, true);
    handleControllerButton(input, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(input.keyPressed(SDL_SCANCODE_LEFT));
    EXPECT_FALSE(input.keyHeld(SDL_SCANCODE_LEFT));
    EXPECT_TRUE(input.controllerPressed(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input.controllerHeld(SDL_CONTROLLER_BUTTON_A));
    rememberInputs(input);
    clearPressedInputs(input);
    EXPECT_FALSE(input.keyPressed(SDL_SCANCODE_LEFT));
    EXPECT_FALSE(input.controllerPressed(SDL_CONTROLLER_BUTTON_A));

    // A second tap in the very next frame is a press of its own.
    handleKeyDown(input, SDL_SCANCODE_LEFT);
    handleKeyUp(input, SDL_SCANCODE_LEFT);
    EXPECT_TRUE(input.keyPressed(SDL_SCANCODE_LEFT));
    rememberInputs(input);
    clearPressedInputs(input);

    // Down, up and down again within a frame: pressed, and held after it.
    handleKeyDown(input, SDL_SCANCODE_UP);
    handleKeyUp(input, SDL_SCANCODE_UP);
    handleKeyDown(input, SDL_SCANCODE_UP);
    EXPECT_TRUE(input.keyPressed(SDL_SCANCODE_UP));
    EXPECT_TRUE(input.keyHeld(SDL_SCANCODE_UP));

    // A key held since an earlier frame is let go without a press.
    rememberInputs(input);
    clearPressedInputs(input);
    handleKeyUp(input, SDL_SCANCODE_UP);
    EXPECT_FALSE(input.keyPressed(SDL_SCANCODE_UP));
    EXPECT_FALSE(input.keyHeld(SDL_SCANCODE_UP));
}

TEST(InputEvents, AxesCrossThresholdsOnce) {
    struct Case {
        int axis;
        std::vector<int> values;  // one event each, within one frame
        std::vector<int> pressed;
        std::vector<int> held;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, {20000, 25000}, {29}, {29}},
        {SDL_CONTROLLER_AXIS_LEFTY, {-20000, -30000}, {21}, {21}},
        {SDL_CONTROLLER_AXIS_LEFTY, {20000}, {22}, {22}},
        {SDL_CONTROLLER_AXIS_LEFTX, {-16385, 16384}, {}, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, {-16386, 16385}, {23, 24}, {24}},
        {SDL_CONTROLLER_AXIS_RIGHTX, {30000}, {28}, {28}},
        {SDL_CONTROLLER_AXIS_RIGHTY, {-30000, 0}, {25}, {}},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, {32767, 100, 32767}, {30, 30}, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis);
        InputState input;
        for (int value : c.values) handleControllerAxis(input, c.axis, value);
        EXPECT_EQ(input.pressedControllerInputs, c.pressed);
        for (int pressed : c.pressed) EXPECT_TRUE(input.controllerPressed(pressed)) << pressed;
        std::vector<int> held;
        for (int i = 0; i < CONTROLLER_INPUT_COUNT; i++) {
            if (input.controller[i]) held.push_back(i);
        }
        EXPECT_EQ(held, c.held);
        EXPECT_FALSE(input.controllerInUse);
    }
}
