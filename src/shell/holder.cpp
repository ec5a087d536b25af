/*
 * Runs the top-level screen machine: update dispatches on screenState to the logo, editor, play or
 * menu screen, then advances the single pending transition, whose callback is what switches
 * screens. createGame wires the shared GameManager to the holder's save fields, settings, sounds
 * and hooks and only then points game at it; until that happens the play and editor screens do
 * nothing. Leaving the editor or a play-test reloads the save with loadGame and startGame, so the
 * player's own game is what returns.
 */
#include "shell/holder.h"

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/level_editor.h"
#include "game/room_entry.h"
#include "game/room_flow.h"
#include "game/saved_game.h"
#include "shell/frame_clock.h"
#include "shell/frame_timing.h"
#include "shell/editor_keys.h"
#include "shell/input_events.h"

using enum GAME_MANAGER_INPUT;

Holder holder;

void Holder::startTransition(std::function<void()> callback) {
    pendingTransition = std::move(callback);
    transitionTimer = 0.0f;
}

// With duration 300 and factor 1.25, input stays blocked while transitionTimer is at least 240,
// which the fade-in's countdown from 300 passes after 60 ms.
void Holder::update() {
    // Blocked during every fade-out and the first 60 ms of the fade-in.
    inputBlocked = static_cast<bool>(pendingTransition) || transitionDuration <= inputBlockFactor * transitionTimer;

    switch (screenState) {
    case SCREEN_LOGO: updateLogo(); break;
    case SCREEN_EDITOR: updateEditorScreen(); break;
    case SCREEN_PLAYING:
        sounds.updateMusic();
        // An open menu takes the frame instead of the game; the editor key is checked only with no
        // menu open and input unblocked, and on the frame the editor opens the game is not
        // updated.
        if (menuHolder.root) {
            menuHolder.update(inputBlocked, frameDelta);
        } else if (game && !inputBlocked && settings.value("developer mode") != 0 && editorKeyPressed(inputState)) {
            openEditor();
        } else if (game) {
            game->update({inputState, frameDelta, frameFraction, frameClock.clockNow, inputBlocked});
        }
        break;
    case SCREEN_MENU:
        sounds.updateMusic();
        menuHolder.update(inputBlocked, frameDelta);
        break;
    default: break;
    }
    advanceTransition();
}

void Holder::updateLogo() {
    // -1 marks the logo's first frame, so the jingle plays once.
    if (logoTimer == -1.0f) {
        sounds.playEffect("logojingle", 0.18f, 1.0f);
        logoTimer = 0.0f;
    }
    logoTimer += frameDelta;
    bool anyPress = !inputState.pressedKeys.empty() || !inputState.pressedControllerInputs.empty();
    // Without the pending check a held or repeated press would call startTransition every frame
    // and keep resetting the fade to 0.
    if (!pendingTransition && (anyPress || logoTimer > logoDuration)) {
        startTransition([this] { openTitleMenu(); });
    }
}

void Holder::createGame() {
    GameManager& manager = gameManager;
    manager.saveGame = &saveGame;
    manager.settings = &settings;
    manager.sounds = &sounds;
    manager.hooks.startTransition = [this](std::function<void()> callback) {
        transitionTimer = 0.0f;
        startTransition(std::move(callback));
    };
    manager.hooks.openPauseMenu = [this] { menuHolder.openMenu(MenuHolder::PAUSE_MENU); };
    manager.hooks.endGame = [this] { showCredits(); };
    loadGame(manager);
    startGame(manager);
    // game is set only after the save has been read and the game started, so update never sees a
    // half-built game.
    game = &manager;
}

void Holder::enterPlay() {
    menuHolder.closeAll();
    if (game) {
        if (game->level.levelNumber == ENDING_ROOM) {
            loadGame(*game);
            if (!saveGame.hasGame) {
                game->clearHistory();
                enterRoom(*game, TROPHY_ROOM, false, false);
                game->player.placeAt(2 * game->homeX, 2 * game->homeY);
                game->pushHistory(NONE, false, nullptr);
                game->level.tilesDirty = 1;
            } else {
                startGame(*game);
            }
        }
        // The note stays open only on the first entry after welcomeNote was set; clearing the flag
        // closes it on every later entry.
        if (!game->welcomeNote) game->noteOpen = false;
        game->welcomeNote = false;
        chooseAmbience(*game);
    }
    screenState = SCREEN_PLAYING;
}

void Holder::showCredits() {
    openTitleMenu();
    // openTitleMenu comes first because it opens the root menu, which the credits submenu is then
    // pushed onto.
    menuHolder.handleOnclick("submenu build data/menus/credits 01.txt");
}

void Holder::saveProgress() {
    // Qualified because the member field saveGame hides the free function inside the class.
    if (game) ::saveGame(*game, false);
}

void Holder::openTitleMenu() {
    sounds.requestMusic("menu");
    menuHolder.openRootMenu(MenuHolder::MAIN_MENU);
    screenState = SCREEN_MENU;
}

void Holder::advanceTransition() {
    if (pendingTransition) {
        transitionTimer += frameDelta;
        if (transitionTimer >= transitionDuration) {
            // Moved out first, so a transition the callback starts stays pending; it
            // then runs on the next frame, the screen being covered already.
            std::function<void()> callback = std::move(pendingTransition);
            pendingTransition = nullptr;
            callback();
            // This also overwrites the 0 that a nested startTransition set, so that transition's
            // timer already equals the duration and fires on the next frame.
            transitionTimer = transitionDuration;
        }
    } else if (transitionTimer != 0.0f) {
        // The fade-in counts down from transitionDuration to 0 frame by frame.
        transitionTimer -= frameDelta;
        if (transitionTimer <= 0.0f) transitionTimer = 0.0f;
    }
}

void Holder::openEditor() {
    // Reached only from the playing screen with game set.
    openRoomInEditor(game->level, game->level.levelNumber, editorConsole);
    screenState = SCREEN_EDITOR;
}

void Holder::updateEditorScreen() {
    if (!game) return;
    switch (updateEditor(game->level, editorInputFrom(inputState), editorConsole)) {
    case EDITOR_BACK_TO_GAME:
        // The player's own game as the save file holds it; a play-test ends here.
        loadGame(*game);
        startGame(*game);
        enterPlay();
        break;
    case EDITOR_PLAY_TEST: playTest(); break;
    case EDITOR_STAY: break;
    }
}

void Holder::endPlayTest() {
    // A no-op outside a play-test, so menu actions can call it unconditionally.
    if (!game || !game->playTesting) return;
    loadGame(*game);
    startGame(*game);
}

void Holder::playTest() {
    // Kept so a failed entry can reopen the same room in the editor.
    const uint8_t room = game->level.levelNumber;
    game->playTesting = true;
    if (!enterRoomForPlayTest(*game, room, false)) {
        // The file could not be read (the reader said why): back to the editor.
        openRoomInEditor(game->level, room, editorConsole);
        return;
    }
    game->pushHistory(NONE, false, nullptr);
    enterPlay();
}
