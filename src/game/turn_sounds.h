// The sounds after a frame's turns: one effect chosen from what the turns did
// (the game manager's soundFlags), plus the undo sound. Played through the
// game's SoundRequests; silent without one.
#pragma once

class GameManager;

void playTurnSounds(GameManager& game);
