// The board view: the camera that follows the player while zoomed (smoothed,
// with a dead zone) and the model-view matrix that puts the board into the
// left 540 x 540 square. The matrix always keeps the square covered by the
// board; the result has one local unit per board cell.
#pragma once

#include <cstdint>

// Cells kept between the camera target and the board edge while zoomed.
constexpr float CAMERA_EDGE_MARGIN = 12.0f;

// Where the zoomed camera heads for on one axis: the player's cell, kept at
// least the margin away from both board edges.
float cameraTarget(float playerCell, uint32_t boardCells);

// One frame of smoothing towards (targetX, targetY): outside the dead zone the
// remaining distance shrinks by exp(-dt * speed), but never below the dead
// zone; inside it the camera stays put. dt is in milliseconds.
void stepCamera(float& cameraX, float& cameraY, float targetX, float targetY, float dt, float speed, float deadZone);

// Moves the translation of `m` (m00 m01 m02 / m10 m11 m12, world units) so
// that the board it maps the unit square to covers the whole square [0, 1]^2.
void clampToSquare(float m[6]);

// The board view matrix in cell units for a board of W x H cells: the whole
// board when not zoomed, otherwise zoomed by two around the centre of a
// pw x ph rectangle at the camera position, clamped to the square.
void boardViewMatrix(float m[6], bool zoomed, float cameraX, float cameraY, float pw, float ph, uint32_t W,
                     uint32_t H);
