// The game scene: the board of the room in play drawn into the left 540 x 540
// square of the virtual screen, in a fixed layer order (floor, ground tiles,
// home glyphs and object overlays, object bodies, particles, the overlay tile
// layer, the player), then the note being read and the HUD. The zoomed camera's focus
// (the game manager's cameraX, cameraY) is advanced here, once per drawn frame.
#pragma once

class GameManager;

void renderGameScene(GameManager& game);
