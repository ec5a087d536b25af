// The whole game driven by key presses as a player would: through the logo
// and the title menu into a new game, a few steps, the pause menu, a volume
// changed in the settings (written to the settings file in its exact form when
// the page closes), back to the title menu, "Continue" into the game where it
// was, and out by "Quit" with status 0. The menus keep still (text effect and
// post-processing off) so each press can wait for its answer; screens are
// written to "menu loop/" in the build folder for a look.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support_code/running_game.h"
#include "support_code/test_paths.h"

namespace {

void keep(const Picture& picture, const std::string& name) {
    const std::filesystem::path folder = runtimePath("menu loop");
    std::filesystem::create_directories(folder);
    lodepng::encode((folder / (name + ".png")).string(), picture.pixels, picture.width, picture.height);
}

std::string readText(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The share of pixels of the board square (the left 540 x 540 of the picture,
// scaled to the window) that differ by more than a little.
double boardDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.width == 0) return 1.0;
    const unsigned side = a.height;
    int differing = 0;
    for (unsigned y = 0; y < side; y++) {
        for (unsigned x = 0; x < side; x++) {
            const auto p = a.at(x, y);
            const auto q = b.at(x, y);
            differing += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
        }
    }
    return static_cast<double>(differing) / (side * side);
}

}  // namespace

TEST(MenuLoop, APlayerGoesFromTheLogoIntoAGameAndBackAndQuits) {
    RunningGame game({}, "{\"text effect\":\"i0\",\"post processing\":\"i0\",\"particles\":\"i0\",\"hold to move\":\"i0\",}");
    ASSERT_TRUE(game.waitForWindow());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.waitUntilStill();
    keep(game.screenshot(), "loop 1 title menu");

    // "New game", into the intro room; a few steps.
    ASSERT_TRUE(game.pressAndSettle("Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    for (const char* step : {"Up", "Up", "Right", "Up"}) game.pressInGame(step);
    const Picture played = game.screenshot();
    keep(played, "loop 2 played");

    // Pause: Resume, Restart run, Settings, Main menu.
    game.pressInGame("Escape");
    game.waitUntilStill();
    keep(game.screenshot(), "loop 3 paused");
    ASSERT_EQ(game.pressEachAndSettle({"Down", "Down", "Return"}), "");
    // Settings, then Audio: the music volume from 75% to 100%, then "Back".
    ASSERT_EQ(game.pressEachAndSettle({"Down", "Return", "Down", "Right"}), "");
    keep(game.screenshot(), "loop 4 audio");
    ASSERT_EQ(game.pressEachAndSettle({"Up", "Up", "Return"}), "");
    const std::string saved = readText(game.saveData() / "settings.txt");
    EXPECT_NE(saved.find("\"music volume\":\"i4\","), std::string::npos) << saved;

    // Settings again ("Audio" selected): up twice to "Back", into the pause
    // menu ("Settings" selected): down to "Main menu".
    ASSERT_EQ(game.pressEachAndSettle({"Up", "Up", "Return", "Down", "Return"}), "");
    keep(game.screenshot(), "loop 5 title menu again");

    // "Continue" leads back to the game where it was.
    ASSERT_TRUE(game.pressAndSettle("Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const Picture continued = game.screenshot();
    keep(continued, "loop 6 continued");
    EXPECT_LT(boardDifference(played, continued), 0.02);

    // Pause, "Main menu", then "Quit" (above "Continue", round the end).
    game.pressInGame("Escape");
    game.waitUntilStill();
    ASSERT_EQ(game.pressEachAndSettle({"Up", "Return", "Up"}), "");
    game.pressAndSettle("Return");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}
