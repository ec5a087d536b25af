// The game manager's side of the save game: which state is saved when, and
// the history read back from the file (persistence/save_game.h holds the
// file's format).
#pragma once

class GameManager;

// Writes the save file. `reset` erases the progress first. In the ending room
// nothing is written; otherwise the file holds a game when the history is not
// empty. A game whose writesSaves is off updates the fields only.
void saveGame(GameManager& game, bool reset);

// Clears the save fields and the history, then reads the save file into them.
void loadGame(GameManager& game);

// Rewrites every history record of an older snapshot version as a current one,
// then restores the newest state.
void upgradeHistory(GameManager& game);
