// The whole game driven by key presses as a player would: through the logo
// to the title menu, into the settings to change a volume (written to the
// settings file in its exact form when the page closes), and out by "Quit".
// Screens are written to "menu loop/" in the build folder for a look.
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

}  // namespace

// Menus that keep still between presses, so each press can wait for its answer.
const char* const STILL_SETTINGS = "{\"text effect\":\"i0\",\"post processing\":\"i0\",}";

TEST(MenuLoop, SettingsChangedInTheMenusAreSavedAndQuitEndsTheGame) {
    RunningGame game({}, STILL_SETTINGS);
    ASSERT_TRUE(game.waitForWindow());
    // The logo, then the fade into the title menu.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.waitUntilStill();
    keep(game.screenshot(), "1 title menu");

    // Title menu: New game, Settings, Credits, Reset progress, Quit.
    ASSERT_TRUE(game.pressAndSettle("Down"));
    ASSERT_TRUE(game.pressAndSettle("Return"));
    keep(game.screenshot(), "2 settings");
    // Settings: Video, Audio, ...
    ASSERT_TRUE(game.pressAndSettle("Down"));
    ASSERT_TRUE(game.pressAndSettle("Return"));
    // Audio: main volume, music volume, sfx volume: music volume from 75% to 100%.
    ASSERT_TRUE(game.pressAndSettle("Down"));
    ASSERT_TRUE(game.pressAndSettle("Right"));
    keep(game.screenshot(), "3 audio");
    // "Back" (above the first row, round the end) closes the page and writes the settings.
    ASSERT_TRUE(game.pressAndSettle("Up"));
    ASSERT_TRUE(game.pressAndSettle("Up"));
    ASSERT_TRUE(game.pressAndSettle("Return"));
    keep(game.screenshot(), "4 settings again");

    const std::string saved = readText(game.saveData() / "settings.txt");
    EXPECT_NE(saved.find("\"music volume\":\"i4\","), std::string::npos) << saved;

    // "Audio" is still selected: up twice to "Back", to the title menu, where
    // "Settings" is still selected: up twice to "Quit".
    for (int menu = 0; menu < 2; menu++) {
        ASSERT_TRUE(game.pressAndSettle("Up"));
        ASSERT_TRUE(game.pressAndSettle("Up"));
        game.pressAndSettle("Return");
    }
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}
