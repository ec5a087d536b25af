// The unit and gl tests beyond the rules read key bindings with the keyboard's
// own names, as the game does from start-up on.
#include <gtest/gtest.h>

#include "ui/key_names.h"

namespace {

class KeyboardKeyNames : public testing::Environment {
public:
    void SetUp() override { useKeyboardKeyNames(); }
};

const testing::Environment* const keyboardKeyNames = testing::AddGlobalTestEnvironment(new KeyboardKeyNames);

}  // namespace
