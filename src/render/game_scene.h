// The game scene: the board of the room in play drawn into the left 540 x 540
// square of the virtual screen, in a fixed layer order (floor, ground tiles,
// home glyphs and object overlays, object bodies, particles, the overlay tile
// layer, the player), then the note being read and the HUD. The zoomed
// camera's focus, the hint bar's slide and the star counter's pulse are the
// view's own state, advanced once per drawn frame; the rules only post
// requests (game/view_requests.h), which the view takes.
#pragma once

class GameManager;

// What the game scene keeps from frame to frame that is the view's alone.
struct GameView {
    // The zoomed view's smoothed focus, in board cells; it equals the
    // player's cell while zoom is off, so zooming in starts from there.
    float cameraX = 0, cameraY = 0;
    float hintSlide = 0;  // the HUD's hint bar: -1 fully shown, 0 hidden
    float starCounterPulse = 0;  // the HUD's star counter scale, easing towards 1
};
constexpr float CAMERA_SPEED = 0.003f;    // per millisecond
constexpr float CAMERA_DEAD_ZONE = 0.2f;  // cells

// The view of the game in play.
extern GameView gameView;

void renderGameScene(GameManager& game);
