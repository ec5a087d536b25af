// The board's tile layers drawn through pictures kept between frames: the
// floor with the ground layer, and the overlay layer, each redrawn into a
// texture of the current target's size only when its sprites, the board's
// place on the target or the target's size change. A frame then copies the
// ground where the overlay does not hide it and blends the overlay where it
// has something to show: a software renderer pays for every triangle and
// every pixel, and a fogged room has thousands of tiles, mostly under fog.
// The pictures come out the same, pixel for pixel, as drawing the tiles
// straight onto the target.
#pragma once

struct Level;

// The floor and tile layer 0 under the current model-view matrix (one local
// unit per board cell), over a target that was just cleared. Where the
// overlay will cover a cell whole, the ground may be left out.
void drawBoardGround(const Level& level, bool worldFlipped);
// Tile layer 1 (fog, flames, overlays), blended over what is drawn so far.
void drawBoardOverlay(const Level& level, bool worldFlipped);
// Drops the kept pictures without touching GL: a new context starts afresh.
void forgetBoardPictures();
