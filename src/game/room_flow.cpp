/*
 * Moves the game between rooms using the game manager alone. It starts a new or saved game and
 * starts a run in the intro room or the fogged world. It also handles travel to the trophy room or
 * the ending, the end of a run, the timed ending walk, autosave and the choice of music. A room
 * change is made by enterRoom, followed by placing the player and asking the view to move its
 * camera there. Recorded entries push a NONE history record once the board is complete, and travel
 * saves before the room changes, so the save holds the room being left.
 */
#include "game/room_flow.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_entry.h"
#include "game/saved_game.h"
#include "game/sound_requests.h"
#include "game/spells.h"
#include "game/trophy.h"
#include "game/turn_sounds.h"

using enum GAME_MANAGER_INPUT;

namespace {

constexpr int32_t INTRO_START_BELOW_HOME = 18;  // board cells below the home point
constexpr int32_t WORLD_START_X = 4, WORLD_START_Y = 48;
constexpr int32_t ENDING_START_Y = 26;
// Passed to clearFog as a squared radius, so 25 stands for a radius of 5.
constexpr uint32_t START_FOG_RADIUS_SQUARED = 25;
// Milliseconds, the unit in which frameDelta is summed by runAutosaveTimer.
constexpr float AUTOSAVE_INTERVAL = 5000.0f;

// The player was placed somewhere new: the view starts its camera there.
void lookAtPlayer(GameManager& game) { game.viewRequests.cameraToPlayer = true; }

void arriveInTrophyRoom(GameManager& game) {
    enterRoom(game, TROPHY_ROOM, false, false);
    // Player coordinates are twice the home point's, so home (13, 13) puts the player at (26, 26).
    game.player.placeAt(2 * game.homeX, 2 * game.homeY);
}

void newGame(GameManager& game) {
    game.clearHistory();
    game.saveGame->hasGame = false;
    // Seeds std::rand from the current time, once for each new game.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    startRun(game, true);
    // The intro room's welcome note greets a new game.
    game.noteOpen = true;
    game.welcomeNote = true;
}

}  // namespace

void startRun(GameManager& game, bool intro) {
    game.worldFlipped = false;
    Player& player = game.player;
    if (intro) {
        enterRoom(game, INTRO_ROOM, false, true);
        // With home (13, 13) the intro run starts the player at (26, 26 + 18) = (26, 44).
        player.placeAt(2 * game.homeX, 2 * game.homeY + INTRO_START_BELOW_HOME);
    } else {
        enterRoom(game, WORLD_ROOM, true, true);
        player.placeAt(WORLD_START_X, WORLD_START_Y);
        // Only the world run marks the home symbol, after enterRoom has built the level.
        placeHomeSymbol(game.level, game.homeX, game.homeY);
    }
    lookAtPlayer(game);
    game.viewRequests.starCounterScale = 0.0f;  // the counter grows in
    // Fog is cleared around the player's footprint, so the player must be placed first.
    clearFog(game.level, player.x, player.y, player.width(), player.height(), START_FOG_RADIUS_SQUARED);
    game.starsRemaining = game.countStars();
    game.level.tilesDirty = 1;
    // Recorded last, after the fog and star count, so the first history record holds the complete
    // start.
    game.pushHistory(NONE, false, nullptr);
    chooseAmbience(game);
}

void startGame(GameManager& game) {
    game.playTesting = false;
    game.endingMode = game.endingBanner = false;
    game.creditsReached = false;
    if (!game.saveGame->hasGame) {
        newGame(game);
        return;
    }
    buildSpellList(game.player);
    // A history without a readable snapshot cannot be rebuilt: a new game
    // rather than an empty board.
    if (!game.restore()) {
        newGame(game);
        return;
    }
    upgradeHistory(game);
    // Shown progress jumps straight to the restored progress instead of catching up to it.
    for (SpellRecord& spell : game.player.spells) spell.shownProgress = spell.progress;
    lookAtPlayer(game);
    chooseAmbience(game);
}

void travelToTrophyRoom(GameManager& game) {
    // Saved before the room changes, so the save holds the room being left.
    saveGame(game, false);
    arriveInTrophyRoom(game);
    game.pushHistory(NONE, false, nullptr);
    lookAtPlayer(game);
}

void travelToEnding(GameManager& game) {
    saveGame(game, false);
    enterRoom(game, ENDING_ROOM, false, false);
    game.player.placeAt(2 * game.homeX, ENDING_START_Y);
    // Reset so that the first step comes a full interval after arrival.
    game.endingStepTimer = 0;
    game.creditsReached = false;
    lookAtPlayer(game);
}

void completeRun(GameManager& game, bool isRedo) {
    // While replaying, the transition, the history push and the save are skipped; only the
    // trophies and the room change happen.
    if (isRedo) {
        game.saveGame->trophies |= trophiesForRun(game.player);
        arriveInTrophyRoom(game);
        return;
    }
    // Deferred into the transition callback, so the trophies are taken from the player and the
    // room changes when the transition runs.
    game.startTransition([&game] {
        game.saveGame->trophies |= trophiesForRun(game.player);
        arriveInTrophyRoom(game);
        game.pushHistory(NONE, false, nullptr);
        saveGame(game, false);
        lookAtPlayer(game);
    });
}

void runEndingWalk(GameManager& game, float frameDelta) {
    // Once set, later frames do nothing, so the end fires only once.
    if (game.creditsReached) return;
    game.endingStepTimer += frameDelta;
    // Loops so that a long frame takes several steps: with an interval of 100 and 250 ms
    // accumulated, two steps run and 50 remains.
    while (game.endingStepTimer >= game.endingStepInterval) {
        // The walk ends once the player's y reaches the level height, which is below the last row.
        if (game.player.y >= static_cast<int32_t>(game.level.H)) {
            game.creditsReached = true;
            game.startTransition([&game] {
                if (game.hooks.endGame) game.hooks.endGame();
            });
            return;
        }
        // Each step goes through the ordinary input path, and its turn sounds play as they would
        // for a key press.
        game.processInput(DOWN, Player::WALK, false);
        playTurnSounds(game);
        game.endingStepTimer -= game.endingStepInterval;
    }
}

void runAutosaveTimer(GameManager& game, float frameDelta) {
    game.autosaveTimer += frameDelta;
    // The interval must be strictly exceeded; the timer then restarts at zero and drops the
    // excess.
    if (game.autosaveTimer <= AUTOSAVE_INTERVAL) return;
    game.autosaveTimer = 0;
    // The timer resets even when autosave is off, so switching the setting on waits a full
    // interval.
    if (game.setting("autosave") != 0) saveGame(game, false);
}

void chooseAmbience(GameManager& game) {
    // Without a sound system, nothing is requested.
    if (!game.sounds) return;
    const uint8_t room = game.level.levelNumber;
    if (room == INTRO_ROOM || room == ENDING_ROOM)
        game.sounds->requestMusic("");
    else
        game.sounds->requestMusic(room == TROPHY_ROOM ? "ambience2" : "ambience");
}
