// Key names for the tests of the rules layers, which run without the
// keyboard's own names: the keys the schemas and tests use, with the codes the
// keyboard gives them (USB usage ids), so a binding read from a schema is the
// key a test presses.
#pragma once

#include <cstdint>

constexpr int32_t TEST_KEY_A = 4;
constexpr int32_t TEST_KEY_U = 24;
constexpr int32_t TEST_KEY_Z = 29;
constexpr int32_t TEST_KEY_RETURN = 40;
constexpr int32_t TEST_KEY_ESCAPE = 41;
constexpr int32_t TEST_KEY_BACKSPACE = 42;
constexpr int32_t TEST_KEY_TAB = 43;
constexpr int32_t TEST_KEY_SPACE = 44;
constexpr int32_t TEST_KEY_RIGHT = 79;
constexpr int32_t TEST_KEY_LEFT = 80;
constexpr int32_t TEST_KEY_DOWN = 81;
constexpr int32_t TEST_KEY_UP = 82;

// Makes the settings read and show key bindings with the test names: the
// letters A to Z and the named keys above.
void useTestKeyNames();
