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

TEST(MenuLoop, SettingsChangedInTheMenusAreSavedAndQuitEndsTheGame) {
    RunningGame game;
    ASSERT_TRUE(game.waitForWindow());
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the logo, then the fade
    keep(game.screenshot(), "1 title menu");

    // Title menu: New game, Settings, Credits, Reset progress, Quit.
    game.press("Down");
    game.press("Return", 800);
    keep(game.screenshot(), "2 settings");
    // Settings: Video, Audio, ...
    game.press("Down");
    game.press("Return", 800);
    // Audio: main volume, music volume, sfx volume: music volume from 75% to 100%.
    game.press("Down");
    game.press("Right");
    keep(game.screenshot(), "3 audio");
    // "Back" (above the first row, round the end) closes the page and writes the settings.
    game.press("Up");
    game.press("Up");
    game.press("Return", 800);
    keep(game.screenshot(), "4 settings again");

    std::string saved;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.saveFolder().root())) {
        if (entry.path().filename() == "settings.txt") saved = readText(entry.path());
    }
    EXPECT_NE(saved.find("\"music volume\":\"i4\","), std::string::npos) << saved;

    // "Audio" is still selected: up twice to "Back", to the title menu, where
    // "Settings" is still selected: up twice to "Quit".
    for (int menu = 0; menu < 2; menu++) {
        game.press("Up");
        game.press("Up");
        game.press("Return", 800);
    }
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}
