// The Holder's logo screen and screen transitions, driven frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/room_flow.h"
#include "game/saved_game.h"
#include "shell/frame_timing.h"
#include "shell/holder.h"
#include "shell/input_events.h"
#include "support/input_state.h"
#include "support_code/room_maps.h"
#include "support_code/temp_save_folder.h"
#include "support_code/test_room.h"

namespace {

// One frame of `ms` milliseconds, with the given key pressed in it (or none).
void frame(Holder& h, float ms, int key = -1) {
    clearPressedInputs(inputState);
    if (key >= 0) handleKeyDown(inputState, key);
    frameDelta = ms;
    h.update();
    rememberInputs(inputState);
    if (key >= 0) handleKeyUp(inputState, key);
}

}  // namespace

TEST(Holder, LogoTimesOutIntoTheMenuScreen) {
    Holder h;
    h.screenState = SCREEN_LOGO;
    frame(h, 0.0f);
    EXPECT_EQ(h.logoTimer, 0.0f);
    frame(h, 500.0f);
    frame(h, 500.0f);
    EXPECT_FALSE(h.pendingTransition) << "1000 ms of logo are not yet over";
    frame(h, 16.0f);
    ASSERT_TRUE(h.pendingTransition);
    EXPECT_EQ(h.transitionTimer, 16.0f) << "the frame that starts it already fades";
    for (int i = 0; i < 17; i++) frame(h, 16.0f);
    EXPECT_EQ(h.screenState, SCREEN_LOGO);
    frame(h, 16.0f);  // 18 x 16 ms + 16 = 304 ms: the midpoint has passed
    EXPECT_EQ(h.screenState, SCREEN_MENU);
    EXPECT_FALSE(h.pendingTransition);
    EXPECT_EQ(h.transitionTimer, 300.0f);
}

TEST(Holder, KeyPressSkipsTheLogo) {
    struct Case {
        bool controller;
    };
    for (Case c : {Case{false}, Case{true}}) {
        Holder h;
        h.screenState = SCREEN_LOGO;
        frame(h, 16.0f);
        EXPECT_FALSE(h.pendingTransition);
        clearPressedInputs(inputState);
        if (c.controller) {
            handleControllerButton(inputState, 0, true);
        } else {
            handleKeyDown(inputState, 40);
        }
        frameDelta = 16.0f;
        h.update();
        EXPECT_TRUE(h.pendingTransition) << (c.controller ? "button" : "key");
        clearInputFlags(inputState);
        clearPressedInputs(inputState);
    }
}

TEST(Holder, TransitionRunsItsCallbackOnceAndBlocksInput) {
    Holder h;
    h.screenState = SCREEN_MENU;
    int calls = 0;
    h.startTransition([&] { calls++; });
    // Fade-out: blocked throughout; the callback runs when 300 ms have passed.
    frame(h, 100.0f);
    EXPECT_TRUE(h.inputBlocked);
    frame(h, 100.0f);
    frame(h, 100.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.transitionTimer, 300.0f);
    // Fade-in: blocked while the timer is at least 240 ms (300 / 1.25).
    frame(h, 50.0f);
    EXPECT_TRUE(h.inputBlocked) << "timer was 300";
    EXPECT_EQ(h.transitionTimer, 250.0f);
    frame(h, 50.0f);
    EXPECT_TRUE(h.inputBlocked) << "timer was 250";
    frame(h, 50.0f);
    EXPECT_FALSE(h.inputBlocked) << "timer was 200";
    frame(h, 500.0f);
    EXPECT_EQ(h.transitionTimer, 0.0f);
    frame(h, 16.0f);
    EXPECT_FALSE(h.inputBlocked);
    EXPECT_EQ(calls, 1);
}

TEST(Holder, CallbackMayStartTheNextTransition) {
    Holder h;
    int second = 0;
    h.startTransition([&] { h.startTransition([&] { second++; }); });
    frame(h, 300.0f);
    ASSERT_TRUE(h.pendingTransition) << "the chained transition was kept";
    EXPECT_EQ(second, 0);
    frame(h, 16.0f);
    EXPECT_EQ(second, 1);
}

TEST(Holder, OnlyThePlayingScreenRunsTheGameAndNotWhileInputIsBlocked) {
    struct Case {
        const char* name;
        int32_t screen;
        bool transition;   // a transition callback is pending
        float fadeIn;      // transitionTimer left from a finished fade-out
        int expectedRuns;  // unblocked game updates seen through a per-frame hook
    };
    const Case cases[] = {
        {"playing", SCREEN_PLAYING, false, 0.0f, 1},
        {"playing during a fade-out", SCREEN_PLAYING, true, 0.0f, 0},
        {"playing early in a fade-in", SCREEN_PLAYING, false, 280.0f, 0},
        {"playing late in a fade-in", SCREEN_PLAYING, false, 200.0f, 1},
        {"menu screen", SCREEN_MENU, false, 0.0f, 0},
        {"logo", SCREEN_LOGO, false, 0.0f, 0},
    };
    for (const Case& c : cases) {
        TestRoom room({"@.."});
        Holder h;
        h.game = &room.game;
        h.screenState = c.screen;
        h.logoTimer = 0.0f;
        if (c.transition) h.startTransition([] {});
        h.transitionTimer = c.fadeIn;
        frame(h, 1.0f);
        // The autosave timer runs once per unblocked game update.
        EXPECT_EQ(room.game.autosaveTimer > 0 ? 1 : 0, c.expectedRuns) << c.name;
    }
}

TEST(Holder, GoingToTheTitleMenuClosesEveryMenuBeneathIt) {
    Holder h;
    h.settings.loadSchema();
    h.screenState = SCREEN_PLAYING;
    h.menuHolder.openMenu(MenuHolder::PAUSE_MENU);
    h.menuHolder.handleOnclick("submenu build data/menus/settings.txt");
    h.menuHolder.handleOnclick("submenu build data/menus/settings audio.txt");
    ASSERT_EQ(h.menuHolder.menuStack.size(), 2u);

    h.menuHolder.handleOnclick("mainmenu");
    ASSERT_TRUE(h.pendingTransition);
    for (int i = 0; i < 20 && h.pendingTransition; i++) frame(h, 16.0f);
    EXPECT_EQ(h.screenState, SCREEN_MENU);
    EXPECT_TRUE(h.menuHolder.menuStack.empty());
    EXPECT_TRUE(h.menuHolder.selectionStack.empty());
    ASSERT_TRUE(h.menuHolder.root);
    EXPECT_EQ(dynamic_cast<UIText*>(h.menuHolder.selection)->text, "New game");
}

// The game the holder creates: a new game's welcome note stays open when play
// begins; after the ending, play begins again from the save, in the trophy
// room when the save holds no game.
TEST(Holder, CreatesTheGameKeepsTheWelcomeNoteAndComesBackFromTheEnding) {
    TempSaveFolder saves;
    TempDataFolder data;
    for (int room : {1, 4, 5}) data.writeRoom(room, roomFileFromMap(openRoomMap()));
    WorkingDirectory inData(data.path());
    Holder h;
    h.settings.loadSchema();
    h.createGame();
    ASSERT_EQ(h.game, &h.gameManager);
    EXPECT_EQ(h.level.levelNumber, 4);
    EXPECT_EQ(h.gameManager.saveGame, &h.saveGame);
    h.enterPlay();
    EXPECT_TRUE(h.gameManager.noteOpen) << "the welcome note of a new game";
    h.enterPlay();
    EXPECT_FALSE(h.gameManager.noteOpen) << "play begun again closes a note";

    travelToEnding(h.gameManager);
    ASSERT_EQ(h.level.levelNumber, 5);
    h.enterPlay();
    EXPECT_EQ(h.level.levelNumber, 4) << "the exit saved the game: it is continued";
    EXPECT_FALSE(h.gameManager.endingMode);

    travelToEnding(h.gameManager);
    saveGame(h.gameManager, true);
    h.enterPlay();
    EXPECT_EQ(h.level.levelNumber, 1) << "no game in the save: play goes on in the trophy room";
    EXPECT_EQ(h.gameManager.player.x, 26);
    EXPECT_EQ(h.gameManager.history().size(), 1u);
}

// F2 opens the level editor from play in developer mode only; P there
// play-tests the room from its file, and E goes back to the game.
TEST(Holder, TheEditorKeyWorksOnlyInDeveloperMode) {
    for (int developer : {0, 1}) {
        TempSaveFolder saves;
        const std::filesystem::path slot = saves.root() / "Quiet Fern Studios" / "Runeglade" / "slot0.txt";
        std::filesystem::create_directories(slot.parent_path());
        const std::string playersSave = "the player's own save\n";
        std::ofstream(slot, std::ios::binary) << playersSave;
        TestRoom room({"@.."});
        room.level.levelNumber = 4;  // the shipped intro room, only read
        Holder h;
        h.settings.insert("developer mode", Setting{SETTING_BOOL, developer, 0, 0});
        h.settings.insert("autosave", Setting{SETTING_BOOL, 1, 1, 0});
        room.game.settings = &h.settings;
        h.game = &room.game;
        h.screenState = SCREEN_PLAYING;
        frame(h, 16.0f);  // lets go of the previous case's keys
        testing::internal::CaptureStdout();
        frame(h, 16.0f, SDL_SCANCODE_F2);
        testing::internal::GetCapturedStdout();
        if (!developer) {
            EXPECT_EQ(h.screenState, SCREEN_PLAYING);
            EXPECT_EQ(room.level.W, 6u) << "the room in play is untouched";
            continue;
        }
        ASSERT_EQ(h.screenState, SCREEN_EDITOR);
        EXPECT_EQ(room.level.W, 27u) << "the editor shows the room at level resolution";

        frame(h, 16.0f, SDL_SCANCODE_P);
        EXPECT_EQ(h.screenState, SCREEN_PLAYING);
        EXPECT_TRUE(room.game.playTesting);
        EXPECT_EQ(room.level.W, 54u) << "the room is played expanded";
        EXPECT_EQ(room.game.player.x, 26) << "cast home";
        EXPECT_EQ(room.game.history().size(), 1u);
        // Neither the autosave nor any other save writes while play-testing.
        for (int second = 0; second < 12; second++) frame(h, 1000.0f, second % 2 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT);
        h.saveProgress();
        std::stringstream saved;
        saved << std::ifstream(slot, std::ios::binary).rdbuf();
        EXPECT_EQ(saved.str(), playersSave) << "the save file is untouched after a play-test";

        frame(h, 16.0f, SDL_SCANCODE_F2);
        ASSERT_EQ(h.screenState, SCREEN_EDITOR);
        frame(h, 16.0f, SDL_SCANCODE_E);
        EXPECT_EQ(h.screenState, SCREEN_PLAYING);
        EXPECT_FALSE(room.game.playTesting);
        EXPECT_EQ(room.level.W, 54u) << "the game starts again from the save game";
    }
}

// A play-test left through the pause menu ("Restart run", "Reset progress" or
// "Main menu") brings the player's own game back, so saves write again.
TEST(Holder, LeavingAPlayTestByThePauseMenuLetsTheGameSaveAgain) {
    struct Case {
        const char* onclick;
        int room;  // where the player's game goes on
    };
    for (Case c : {Case{"restartrun", 0}, Case{"resetProgress", 4}, Case{"mainmenu", 4}}) {
        SCOPED_TRACE(c.onclick);
        TempSaveFolder saves;
        TempDataFolder data;
        for (int room : {0, 1, 4, 5}) data.writeRoom(room, roomFileFromMap(openRoomMap()));
        WorkingDirectory inData(data.path());
        const std::filesystem::path slot = saves.root() / "Quiet Fern Studios" / "Runeglade" / "slot0.txt";
        Holder h;
        h.settings.loadSchema();
        h.settings.lookup("developer mode")->value = 1;
        h.createGame();
        h.enterPlay();
        h.saveProgress();
        ASSERT_TRUE(std::filesystem::exists(slot));

        testing::internal::CaptureStdout();
        frame(h, 16.0f);  // lets go of the previous case's keys
        frame(h, 16.0f, SDL_SCANCODE_F2);
        frame(h, 16.0f, SDL_SCANCODE_P);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(h.gameManager.playTesting);
        frame(h, 16.0f, SDL_SCANCODE_RIGHT);

        h.menuHolder.openMenu(MenuHolder::PAUSE_MENU);
        h.menuHolder.handleOnclick(c.onclick);
        for (int i = 0; i < 40 && h.pendingTransition; i++) frame(h, 16.0f);
        EXPECT_FALSE(h.gameManager.playTesting);
        EXPECT_EQ(h.level.levelNumber, c.room);

        std::filesystem::remove(slot);
        h.saveProgress();
        EXPECT_TRUE(std::filesystem::exists(slot)) << "the game saves again";
    }
}
