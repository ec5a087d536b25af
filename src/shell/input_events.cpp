/*
 * Keeps three parallel flag arrays for keys and for controller inputs (current, previous and
 * tapped) plus pressed lists that record each press in the order it arrived. Event handlers set
 * current flags and append to the lists, and release turns a press and release within one frame
 * into a tap. rememberInputs copies current into previous, which is how release tells a fresh
 * press from one held since the last frame.
 */
#include "shell/input_events.h"

#include <algorithm>
#include <cstdio>

namespace {

void reportBigKey(int scancode) { std::printf("Key %d too big!\n", scancode); }

// Lets an input go. One that went down in this very frame is remembered as
// tapped, so the press is seen even though it is already up again.
void release(bool* flags, const bool* previous, bool* tapped, int index) {
    // A key pressed and released in the same frame has previous false, so it is marked tapped; one
    // held from an earlier frame has previous true and is not.
    if (flags[index] && !previous[index]) tapped[index] = true;
    flags[index] = false;
}

}  // namespace

bool axisInputs(int axis, int& negativeInput, int& positiveInput) {
    switch (axis) {
    // Axis inputs follow the 21 buttons: the sticks use 21 to 28, and each trigger maps both
    // directions to one input, 29 or 30.
    case SDL_CONTROLLER_AXIS_LEFTX: negativeInput = 23; positiveInput = 24; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: negativeInput = 21; positiveInput = 22; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: negativeInput = 27; positiveInput = 28; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: negativeInput = 25; positiveInput = 26; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: negativeInput = positiveInput = 29; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: negativeInput = positiveInput = 30; return true;
    default: return false;
    }
}

void handleKeyDown(InputState& input, int scancode) {
    // Any key event, even an out-of-range one, marks the keyboard as in use before the range
    // check.
    input.controllerInUse = false;
    if (scancode < 0 || scancode >= KEY_COUNT) {
        reportBigKey(scancode);
        return;
    }
    input.keys[scancode] = true;
    input.pressedKeys.push_back(scancode);
}

void handleKeyUp(InputState& input, int scancode) {
    if (scancode < 0 || scancode >= KEY_COUNT) {
        reportBigKey(scancode);
        return;
    }
    release(input.keys, input.previousKeys, input.tappedKeys, scancode);
}

void handleMouseMotion(InputState& input, int x, int y, int windowWidth, int windowHeight) {
    // A zero or negative size would divide by zero, so the old position is kept instead.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // Scaled to the 960 x 540 virtual screen: x = 480 in a 1920-pixel-wide window gives 240.
    input.mouseX = static_cast<float>(x) / static_cast<float>(windowWidth) * 960.0f;
    input.mouseY = static_cast<float>(y) / static_cast<float>(windowHeight) * 540.0f;
}

void handleMouseButton(InputState& input, int button, bool down) {
    input.mouseButton = button;
    input.mouseDown = down;
}

void handleControllerAxis(InputState& input, int axis, int value) {
    int negative = 0;
    int positive = 0;
    if (!axisInputs(axis, negative, positive)) return;
    // Appended only while the flag is still clear, so values of 20000 and then 25000 add one
    // press; the flag is set below.
    if (!input.controller[positive] && value > AXIS_POSITIVE_THRESHOLD) {
        input.pressedControllerInputs.push_back(positive);
    }
    if (!input.controller[negative] && value < AXIS_NEGATIVE_THRESHOLD) {
        input.pressedControllerInputs.push_back(negative);
    }
    const auto setDirection = [&](int direction, bool pushed) {
        if (pushed) {
            input.controller[direction] = true;
        } else {
            release(input.controller, input.previousController, input.tappedController, direction);
        }
    };
    // A trigger's single input is pushed past either threshold and released inside both.
    if (negative == positive) {
        setDirection(positive, value > AXIS_POSITIVE_THRESHOLD || value < AXIS_NEGATIVE_THRESHOLD);
    } else {
        setDirection(positive, value > AXIS_POSITIVE_THRESHOLD);
        setDirection(negative, value < AXIS_NEGATIVE_THRESHOLD);
    }
}

void handleControllerButton(InputState& input, int button, bool down) {
    // Button ids outside 0 to 20 are ignored; only a button press, not an axis, marks the
    // controller as in use.
    if (button < 0 || button >= CONTROLLER_BUTTON_COUNT) return;
    if (down) {
        input.controller[button] = true;
        input.pressedControllerInputs.push_back(button);
        input.controllerInUse = true;
    } else {
        release(input.controller, input.previousController, input.tappedController, button);
    }
}

void clearPressedInputs(InputState& input) {
    input.pressedKeys.clear();
    input.pressedControllerInputs.clear();
    // Tapped flags are cleared here, so a tap lasts exactly one frame.
    std::fill(std::begin(input.tappedKeys), std::end(input.tappedKeys), false);
    std::fill(std::begin(input.tappedController), std::end(input.tappedController), false);
}

void rememberInputs(InputState& input) {
    std::copy(std::begin(input.keys), std::end(input.keys), std::begin(input.previousKeys));
    std::copy(std::begin(input.controller), std::end(input.controller), std::begin(input.previousController));
    // Kept so the editor and menus can tell the frame a mouse button went down.
    input.previousMouseDown = input.mouseDown;
}

void clearInputFlags(InputState& input) {
    std::fill(std::begin(input.keys), std::end(input.keys), false);
    std::fill(std::begin(input.tappedKeys), std::end(input.tappedKeys), false);
    // The pressed lists and previous arrays are left untouched.
    clearControllerFlags(input);
}

void clearControllerFlags(InputState& input) {
    std::fill(std::begin(input.controller), std::end(input.controller), false);
    std::fill(std::begin(input.tappedController), std::end(input.tappedController), false);
}
