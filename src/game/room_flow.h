// The flow between rooms: what happens when a run ends, and (as it grows) how
// runs and games start and how the player travels between rooms. Everything
// here works on the game manager alone, so the game and the headless
// simulator share it.
#pragma once

class GameManager;

// The last star of the world room was taken: the player arrives at the home
// point of the trophy room, and the arrival is recorded unless the turn is a
// replay.
void completeRun(GameManager& game, bool isRedo);
