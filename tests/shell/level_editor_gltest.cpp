// The level editor in the real game, driven with the mouse and keys as a
// developer would: developer mode on, F2 from play, a wall painted into a
// room that has no file yet, saved, reloaded and play-tested, with the player's
// save game left alone; with developer mode off F2 does nothing. The game runs
// from a copy of its run-time folder, so the build's rooms are never written.
// Screens are written to "level editor/" in the build folder for a look.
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

namespace fs = std::filesystem;

void keep(const Picture& picture, const std::string& name) {
    const fs::path folder = runtimePath("level editor");
    fs::create_directories(folder);
    lodepng::encode((folder / (name + ".png")).string(), picture.pixels, picture.width, picture.height);
}

std::string readText(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The game and its rooms copied into a temporary folder; the images, sounds
// and shaders are linked, never written.
class GameCopy {
public:
    GameCopy() : root_(fs::temp_directory_path() / ("runeglade-editor-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy_file(runtimePath("runeglade"), root_ / "runeglade");
        fs::copy(runtimePath("build data"), root_ / "build data", fs::copy_options::recursive);
        for (const char* folder : {"images", "audio", "shaders"}) fs::create_directory_symlink(runtimePath(folder), root_ / folder);
    }
    ~GameCopy() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string program() const { return (root_ / "runeglade").string(); }
    fs::path level(int room) const { return root_ / "build data" / "levels" / (std::to_string(room) + ".txt"); }

private:
    fs::path root_;
};

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The centre of level cell (x, y) of a 27 x 27 room, in virtual pixels.
float cellCentre(int cell) { return (static_cast<float>(cell) + 0.5f) * 20.0f; }

// Title menu, "New game", play in the intro room.
void startPlaying(RunningGame& game) {
    pause(1500);
    game.waitUntilStill();
    game.pressAndSettle("Return");
    game.waitUntilStill();
}

const char* const DEVELOPER_SETTINGS = "{\"developer mode\":\"i1\",\"text effect\":\"i0\",\"post processing\":\"i0\",}";
const char* const PLAYER_SETTINGS = "{\"text effect\":\"i0\",\"post processing\":\"i0\",}";

}  // namespace

TEST(LevelEditorGame, PaintSaveReloadAndPlayTestARoomWithTheMouseAndKeys) {
    GameCopy copy;
    RunningGame game({}, DEVELOPER_SETTINGS, copy.program());
    ASSERT_TRUE(game.waitForWindow());
    startPlaying(game);
    keep(game.screenshot(), "1 playing");

    ASSERT_TRUE(game.pressAndSettle("F2")) << game.output();
    keep(game.screenshot(), "2 editor");
    // Room 4 is the intro room; "[" goes to room 3, which has no file yet.
    ASSERT_TRUE(game.pressAndSettle("bracketleft")) << game.output();
    ASSERT_FALSE(fs::exists(copy.level(3)));

    // The palette: the wall (kind 1) is the second cell of the first row.
    ASSERT_TRUE(game.pressAndSettle("space"));
    keep(game.screenshot(), "3 palette");
    game.moveMouse(96 + 48, 48);
    game.mouseButton(1, true);
    game.mouseButton(1, false);
    game.waitUntilStill();

    // A wall dragged over cells (5, 5) to (8, 5), then saved.
    game.moveMouse(cellCentre(5), cellCentre(5));
    game.mouseButton(1, true);
    game.moveMouse(cellCentre(8), cellCentre(5));
    game.mouseButton(1, false);
    game.waitUntilStill();
    keep(game.screenshot(), "4 painted");
    game.pressAndSettle("s");
    pause(500);

    std::string expected = "27;27;";
    for (int cell = 0; cell < 27 * 27; cell++) expected += (cell >= 5 * 27 + 5 && cell <= 5 * 27 + 8) ? "1;0;" : "0;0;";
    EXPECT_EQ(readText(copy.level(3)), expected) << game.output();

    // One more wall, not saved: loading the file again drops it.
    game.moveMouse(cellCentre(20), cellCentre(20));
    game.mouseButton(1, true);
    game.mouseButton(1, false);
    game.waitUntilStill();
    keep(game.screenshot(), "5 unsaved wall");
    EXPECT_TRUE(game.pressAndSettle("l")) << "the unsaved wall is gone";
    EXPECT_EQ(readText(copy.level(3)), expected);

    // Play-test: the room is played, and nothing touches the player's save.
    const fs::path save = game.saveData() / "slot0.txt";
    const bool hadSave = fs::exists(save);
    const std::string saveBefore = hadSave ? readText(save) : "";
    ASSERT_TRUE(game.pressAndSettle("p")) << game.output();
    keep(game.screenshot(), "6 play-test");
    game.pressAndSettle("Right");
    pause(6000);  // longer than the autosave interval
    EXPECT_EQ(fs::exists(save), hadSave);
    if (hadSave) {
        EXPECT_EQ(readText(save), saveBefore);
    }

    // Back to the editor, and from there to the game.
    ASSERT_TRUE(game.pressAndSettle("F2"));
    ASSERT_TRUE(game.pressAndSettle("e"));
    keep(game.screenshot(), "7 back in the game");
    EXPECT_NE(game.output().find("Saved level."), std::string::npos) << game.output();
    game.requestClose();
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

TEST(LevelEditorGame, WithoutDeveloperModeTheKeyDoesNothing) {
    GameCopy copy;
    RunningGame game({}, PLAYER_SETTINGS, copy.program());
    ASSERT_TRUE(game.waitForWindow());
    startPlaying(game);
    const Picture before = game.screenshot();
    EXPECT_FALSE(game.pressAndSettle("F2"));
    EXPECT_EQ(game.screenshot().pixels, before.pixels);
    game.requestClose();
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}
