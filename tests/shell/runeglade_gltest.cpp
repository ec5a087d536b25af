// The real game under the test's display: it opens its window, and closing
// the window the way a window manager does ends it with status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support_code/running_game.h"

TEST(Runeglade, OpensItsWindowAndEndsCleanlyWhenClosed) {
    RunningGame game;
    ASSERT_TRUE(game.waitForWindow()) << "no window titled Runeglade appeared";
    // Let it reach the main loop and run past the logo into the menu screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.requestClose();
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.output().rfind("OpenGL version: ", 0), 0u) << game.output();
}
