// The input state the main loop fills from SDL events each frame and the
// bindings and game rules are handed: current and previous flags for keys (by SDL
// scancode) and controller inputs (0-20 buttons, 21-30 axis directions).
#pragma once

#include <cstdint>
#include <vector>

constexpr int KEY_COUNT = 512;
constexpr int CONTROLLER_INPUT_COUNT = 31;

struct InputState {
    bool keys[KEY_COUNT] = {};
    bool previousKeys[KEY_COUNT] = {};
    bool controller[CONTROLLER_INPUT_COUNT] = {};
    bool previousController[CONTROLLER_INPUT_COUNT] = {};
    // Emptied (not freed) at the start of every frame, in event order.
    std::vector<int> pressedKeys;
    std::vector<int> pressedControllerInputs;
    // Keys and controller inputs that went down and up again within this frame:
    // up now, but pressed this frame all the same (a quick tap on a slow frame).
    bool tappedKeys[KEY_COUNT] = {};
    bool tappedController[CONTROLLER_INPUT_COUNT] = {};
    bool controllerInUse = false;
    // Mouse position in virtual pixels of the 960 x 540 screen.
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    int mouseButton = 0;
    bool mouseDown = false;
    bool previousMouseDown = false;

    bool keyPressed(int scancode) const {
        return scancode >= 0 && scancode < KEY_COUNT &&
               ((keys[scancode] && !previousKeys[scancode]) || tappedKeys[scancode]);
    }
    bool keyHeld(int scancode) const { return scancode >= 0 && scancode < KEY_COUNT && keys[scancode]; }
    bool controllerPressed(int input) const {
        return input >= 0 && input < CONTROLLER_INPUT_COUNT &&
               ((controller[input] && !previousController[input]) || tappedController[input]);
    }
    bool controllerHeld(int input) const {
        return input >= 0 && input < CONTROLLER_INPUT_COUNT && controller[input];
    }
};
