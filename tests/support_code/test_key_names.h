// Key names for the tests of the rules layers, which run without the
// keyboard's own names: the keys the schemas and tests use, with the codes the
// keyboard gives them (USB usage ids), so a binding read from a schema is the
// key a test presses.
#pragma once

#include <cstdint>

// Runs of neighbouring codes follow the keyboard's own order.
enum TestKey : int32_t {
    TEST_KEY_A = 4, TEST_KEY_U = 24, TEST_KEY_Z = 29,
    TEST_KEY_RETURN = 40, TEST_KEY_ESCAPE, TEST_KEY_BACKSPACE, TEST_KEY_TAB, TEST_KEY_SPACE,
    TEST_KEY_RIGHT = 79, TEST_KEY_LEFT, TEST_KEY_DOWN, TEST_KEY_UP,
};

// Makes the settings read and show key bindings with the test names: the
// letters A to Z and the named keys above.
void useTestKeyNames();
