// The Holder: the one top-level object that lives for the whole run and owns
// what outlives a screen: the screen state, the settings, the save-game fields
// and the pending screen transition. A transition fades out, runs its callback
// once at the midpoint (after transitionDuration ms), then fades back in.
#pragma once

#include <cstdint>
#include <functional>

#include "game/editor_console.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/screen_state.h"
#include "persistence/save_game.h"
#include "persistence/settings.h"
#include "shell/frame_clock.h"
#include "shell/holder_menu_actions.h"
#include "shell/input_events.h"
#include "sound/audio_engine.h"
#include "sound/game_sounds.h"
#include "ui/menu_holder.h"

class Holder {
public:
    int32_t screenState = SCREEN_STARTING;
    SettingsTable settings;
    // The running game's board and game manager (createGame starts them).
    Level level;
    GameManager gameManager{level};
    // The game in play, drawn while the screen state is playing; null until a
    // game has been created (tests may point it at a game of their own).
    GameManager* game = nullptr;
    SaveGameFields saveGame;

    std::function<void()> pendingTransition;
    float transitionTimer = 0.0f;  // 0 when no transition is visible
    float transitionDuration = 300.0f;
    float inputBlockFactor = 1.25f;
    float logoDuration = 1000.0f;
    float logoTimer = -1.0f;  // -1 until the logo has started
    // Set by update: game and menu input waits while a transition covers the screen.
    bool inputBlocked = false;
    // Cleared by "quit": the main loop ends after this frame.
    bool running = true;

    // Effects and music on the process-wide mixer; the frame clock times the
    // effects' repeat guard.
    GameSounds sounds{audioEngine, settings, [] { return frameClock.clockNow; }};

    // The level editor's messages and typed cell texts.
    StdioConsole editorConsole;

    HolderMenuActions menuActions{*this};
    MenuHolder menuHolder{settings, inputState, menuActions};

    // The per-frame update, run exactly once per main-loop iteration.
    void update();
    // Fades out, runs `callback` once the fade-out has lasted transitionDuration,
    // then fades back in. A newer call replaces a callback still pending.
    void startTransition(std::function<void()> callback);
    // Connects the game manager to the holder (save fields, settings, sounds,
    // transitions, pause menu, credits), reads the save game and starts the
    // game: a new one in the intro room or the saved one rebuilt.
    void createGame();
    // Into play: every menu closes and the game screen shows. After the
    // ending the save is read again (a new start in the trophy room when it
    // holds no game). A new game's welcome note stays open.
    void enterPlay();
    // The ending walk left the room: the title menu with the credits over it.
    void showCredits();
    // Saves the game in progress (nothing in the ending room).
    void saveProgress();
    // The title menu alone on the menu screen, with the menu music.
    void openTitleMenu();
    // From play into the level editor (developer mode only), showing the
    // current room as its file holds it.
    void openEditor();
    // Leaving a play-test through the pause menu: the player's own game comes
    // back as the save file holds it, and saves write again.
    void endPlayTest();

private:
    void updateLogo();
    void updateEditorScreen();
    // Play-testing the editor's room: entered fresh from its file, the player
    // cast home; nothing is saved until a real game starts again.
    void playTest();
    void advanceTransition();
};

extern Holder holder;
