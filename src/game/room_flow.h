// The flow between rooms: how a game and a run start, where the travelling
// objects take the player, what happens when the last star of the world is
// taken, the ending walk and the autosave. Everything works on the game
// manager alone, so the game and the headless simulator share it; screen
// transitions and the credits are reached through the manager's hooks.
#pragma once

#include <cstdint>

class GameManager;

constexpr uint8_t WORLD_ROOM = 0;
constexpr uint8_t TROPHY_ROOM = 1;
constexpr uint8_t INTRO_ROOM = 4;
constexpr uint8_t ENDING_ROOM = 5;

// A new run: the intro room (a new game) or the world under fog, the player
// at the run's start, the entry recorded in the history.
void startRun(GameManager& game, bool intro);

// The start of play: a new game in the intro room with the welcome note open
// when the save holds no game (or none that can be rebuilt), otherwise the
// saved game rebuilt from its history.
void startGame(GameManager& game);

// The travelling objects' callbacks: to the trophy room's home point (saved
// first, the entry recorded), and to the ending (saved first, not recorded).
void travelToTrophyRoom(GameManager& game);
void travelToEnding(GameManager& game);

// The last star of the world was taken. The trophy bits of the run are set
// and the player arrives in the trophy room: at once while replaying
// (nothing recorded), otherwise through a transition that records the
// arrival and saves. The history is kept, so undo leads back into the world.
void completeRun(GameManager& game, bool isRedo);

// The ending room walks the player down one step every endingStepInterval ms;
// once it has left the board the game ends (the endGame hook) once.
void runEndingWalk(GameManager& game, float frameDelta);

// Saves every 5 s of play while the setting "autosave" is on.
void runAutosaveTimer(GameManager& game, float frameDelta);

// The music of the current room: none in the intro and ending rooms,
// "ambience2" in the trophy room, "ambience" elsewhere.
void chooseAmbience(GameManager& game);
