/*
 * Checks that every controller input number below CONTROLLER_UNBOUND and its name convert both
 * ways, that numbers outside that range give an empty name, and that name lookup is exact, so a
 * trailing space yields CONTROLLER_UNBOUND.
 */
#include "support/controller_inputs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ControllerInputs, EveryNameReadsBackAsItsNumber) {
    for (int input = 0; input < CONTROLLER_UNBOUND; input++) {
        std::string_view name = controllerInputName(input);
        EXPECT_FALSE(name.empty()) << input;
        EXPECT_EQ(controllerInputFromName(name), input) << name;
    }
    EXPECT_EQ(controllerInputName(11), "dpad up");
    EXPECT_EQ(controllerInputName(21), "left stick up");
    EXPECT_EQ(controllerInputName(CONTROLLER_UNBOUND), "");
    EXPECT_EQ(controllerInputName(-1), "");
    EXPECT_EQ(controllerInputFromName("dpad up "), CONTROLLER_UNBOUND);
}

}  // namespace
