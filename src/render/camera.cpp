/*
 * Keeps the zoomed board view on the player. cameraTarget clamps a player coordinate away from the
 * board edges. stepCamera eases the caller's camera position toward that target each frame.
 * boardViewMatrix turns the position into a 2x3 matrix, and clampToSquare stops its translation
 * from uncovering the square.
 */
#include "render/camera.h"

#include <algorithm>
#include <cmath>

float cameraTarget(float playerCell, uint32_t boardCells) {
    // With 40 cells, a player at cell 5 gets max(12, 5) = 12 and min(28, 12) = 12. On a board
    // under 24 cells the outer min wins, so a 20-cell board always yields 8.
    return std::min(static_cast<float>(boardCells) - CAMERA_EDGE_MARGIN, std::max(CAMERA_EDGE_MARGIN, playerCell));
}

void stepCamera(float& cameraX, float& cameraY, float targetX, float targetY, float dt, float speed, float deadZone) {
    float dx = targetX - cameraX;
    float dy = targetY - cameraY;
    float d = std::sqrt(dx * dx + dy * dy);
    // The negated test also returns when d is NaN, so a bad position never gets written back.
    if (!(d > deadZone)) return;
    // This equals d * exp(-dt * speed). For d = 2, dt = 16 and speed 0.003, remaining is about
    // 1.906. The floor makes the camera stop exactly at the dead-zone distance.
    float remaining = std::max(deadZone, std::exp(std::log(d) - dt * speed));
    // This is the share of the offset covered this frame, about 0.047 in the example. It is
    // positive because remaining never exceeds d here.
    float moved = 1.0f - remaining / d;
    cameraX += dx * moved;
    cameraY += dy * moved;
}

void clampToSquare(float m[6]) {
    if (m[2] > 0.0f) m[2] = 0.0f;
    if (m[5] > 0.0f) m[5] = 0.0f;
    // The right and top edges sit at translation plus scale. With m[0] = 2 and m[2] = -1.3 the
    // edge lands at 0.7, so m[2] becomes -1.
    if (m[2] + m[0] < 1.0f) m[2] = 1.0f - m[0];
    if (m[5] + m[4] < 1.0f) m[5] = 1.0f - m[4];
}

void boardViewMatrix(float m[6], bool zoomed, float cameraX, float cameraY, float pw, float ph, uint32_t W,
                     uint32_t H) {
    const float w = static_cast<float>(W);
    const float h = static_cast<float>(H);
    const float identity[6] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    std::copy(identity, identity + 6, m);
    if (zoomed && W > 0 && H > 0) {
        // Twice the size, then the camera focus moved to the middle of the square.
        const float twice[6] = {2.0f, 0.0f, 0.5f, 0.0f, 2.0f, 0.5f};
        std::copy(twice, twice + 6, m);
        // The negated rectangle centre as a fraction of the board. With W = 40, cameraX = 20 and
        // pw = 1, dx = -0.5125 and m[2] becomes 0.5 - 1.025 = -0.525.
        const float dx = -(cameraX + pw * 0.5f) / w;
        const float dy = -(cameraY + ph * 0.5f) / h;
        m[2] += dx * m[0] + dy * m[1];
        m[5] += dx * m[3] + dy * m[4];
    }
    clampToSquare(m);
    // An empty board keeps the unit-square matrix rather than dividing by zero.
    if (W == 0 || H == 0) return;
    // Dividing the x and y columns by the board size makes one local unit one cell.
    m[0] /= w;
    m[3] /= w;
    m[1] /= h;
    m[4] /= h;
}
