/*
 * Maps controller input numbers to display names and back through one table indexed by input
 * number, with CONTROLLER_UNBOUND as the bound in both directions.
 */
#include "support/controller_inputs.h"

namespace {

// Entry i is the name of input i, so reordering entries renumbers the inputs that saved bindings
// refer to.
constexpr std::string_view NAMES[CONTROLLER_UNBOUND] = {
    "a",               "b",                "x",                "y",
    "back",            "guide",            "start",            "left stick in",
    "right stick in",  "left shoulder",    "right shoulder",   "dpad up",
    "dpad down",       "dpad left",        "dpad right",       "misc1",
    "paddle1",         "paddle2",          "paddle3",          "paddle4",
    "touchpad",        "left stick up",    "left stick down",  "left stick left",
    "left stick right", "right stick up",  "right stick down", "right stick left",
    "right stick right", "left trigger",   "right trigger",
};

}  // namespace

std::string_view controllerInputName(int input) {
    return input >= 0 && input < CONTROLLER_UNBOUND ? NAMES[input] : std::string_view();
}

int controllerInputFromName(std::string_view name) {
    // Buttons come first in the table, so they are searched first.
    for (int input = 0; input < CONTROLLER_UNBOUND; input++) {
        // The match is exact, so a name differing only in case or spacing finds nothing.
        if (NAMES[input] == name) return input;
    }
    return CONTROLLER_UNBOUND;
}
