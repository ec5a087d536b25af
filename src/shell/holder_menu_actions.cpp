/*
 * Carries out menu requests on the holder it was built with. Play, main menu and restart do their
 * switch inside a transition callback, so it happens while the screen is covered; resetProgress,
 * quit and the settings calls act at once. Each path that leaves play calls endPlayTest, which
 * does nothing outside a play-test.
 */
#include "shell/holder_menu_actions.h"

#include "game/room_flow.h"
#include "game/saved_game.h"
#include "render/render_state.h"
#include "shell/holder.h"

void HolderMenuActions::play() {
    holder_.startTransition([this] { holder_.enterPlay(); });
}

void HolderMenuActions::mainMenu() {
    // Saved before the fade starts, while the game in progress is still the one loaded.
    holder_.saveProgress();
    holder_.startTransition([this] {
        holder_.endPlayTest();
        holder_.openTitleMenu();
    });
}

void HolderMenuActions::restartRun() {
    holder_.startTransition([this] {
        holder_.endPlayTest();
        // After endPlayTest the restart runs on the player's own game.
        if (holder_.game) startRun(*holder_.game, false);
        holder_.enterPlay();
    });
}

void HolderMenuActions::resetProgress() {
    holder_.endPlayTest();
    if (holder_.game) {
        saveGame(*holder_.game, true);
        startGame(*holder_.game);
    }
    holder_.openTitleMenu();
}

// Only clears the flag; the main loop ends after the current frame.
void HolderMenuActions::quit() { holder_.running = false; }

bool HolderMenuActions::running() const { return holder_.running; }

void HolderMenuActions::saveSettings() { holder_.settings.saveFile(); }

void HolderMenuActions::applyDisplaySettings() { applyDisplayMode(false); }

bool HolderMenuActions::hasSaveGame() const { return holder_.saveGame.hasGame; }
