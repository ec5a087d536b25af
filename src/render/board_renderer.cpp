/*
 * Draws tile layers run by run: tileRunAt finds each run of equal ids, and renderTiles stretches
 * the model-view's x column over it before moving on by the run's width. Rows are stepped with two
 * pushed views, the inner one holding the current row's start. drawHomeGlyph places each
 * home-symbol cell from the matrix it was given.
 */
#include "render/board_renderer.h"

#include "game/level.h"
#include "game/sprite_names.h"
#include "game/tile_kind.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/texture.h"

TileRun tileRunAt(const uint32_t* row, uint32_t stride, uint32_t count, uint32_t start, bool halfResolution) {
    TileRun run;
    run.start = start;
    if (start >= count) return run;
    run.id = row[start * stride];
    uint32_t end = start + 1;
    while (end < count && row[end * stride] == run.id) end++;
    run.length = end - start;
    const float share = halfResolution ? 0.5f : 1.0f;
    // At half resolution, a run from cell 3 with length 2 gets offsetX 0.5 and scaleX 2 * 0.5 = 1.
    run.offsetX = halfResolution && start % 2 == 1 ? 0.5f : 0.0f;
    run.scaleX = static_cast<float>(run.length) * share;
    return run;
}

void renderTiles(const Level& level, int layer, bool halfResolution, bool worldFlipped) {
    if (level.W == 0 || level.H == 0 || level.spriteIds.size() < 2u * level.W * level.H) return;
    const uint32_t keptProgram = renderState.currentProgram;
    useShader("Tile");
    const float share = halfResolution ? 0.5f : 1.0f;
    setShaderVariable(4, worldFlipped ? -share : share);
    // The outer matrix, and under it the start of the current row.
    pushView();
    pushView();
    setShaderVariable(1, 0.0f);
    setShaderVariable(2, 0.0f);
    float* m = renderState.modelView;
    // The matrix's x column at entry spans one cell. Each run stretches it to the run's length and
    // then moves the origin by that span, so the next run starts at its own cell.
    const float cellX = m[0];
    const float cellY = m[3];
    for (uint32_t y = 0; y < level.H; y++) {
        const uint32_t* row = &level.spriteIds[(y * level.W) * 2 + static_cast<uint32_t>(layer)];
        for (uint32_t x = 0; x < level.W;) {
            const TileRun run = tileRunAt(row, 2, level.W, x, halfResolution);
            m[0] = cellX * static_cast<float>(run.length);
            m[3] = cellY * static_cast<float>(run.length);
            if (run.id != 0) {
                setShaderVariable(1, run.offsetX);
                setShaderVariable(3, run.scaleX);
                drawTexture(getTexture(spriteName(run.id)));
            }
            m[2] += m[0];
            m[5] += m[3];
            x += run.length;
        }
        // Popping returns to the row's start, which then moves one row down and is pushed again
        // for the next row; the two pops after the loop restore the caller's matrix.
        popView();
        translateLocal(0.0f, 1.0f);
        pushView();
        // Odd rows show the lower half of their level cell's sprite.
        if (halfResolution) setShaderVariable(2, (y + 1) % 2 == 1 ? 0.5f : 0.0f);
    }
    popView();
    popView();
    // Puts back the program that was current at entry.
    useProgram(keptProgram);
}

void drawHomeGlyph(const Level& level, int32_t x, int32_t y, const TextureRecord* texture) {
    pushView();
    setShaderVariable(3, 0.5f);
    setShaderVariable(4, 0.5f);
    for (int32_t cx = x; cx < x + 2; cx++) {
        for (int32_t cy = y; cy < y + 2; cy++) {
            if (!level.inside(cx, cy) || level.tileAt(cx, cy, 0) != TILE_HOME_SYMBOL) continue;
            translateLocal(static_cast<float>(cx), static_cast<float>(cy));
            // The cell's parity picks its quarter: cell (5, 4) samples from offset (0.5, 0).
            setShaderVariable(1, static_cast<float>(cx % 2) * 0.5f);
            setShaderVariable(2, static_cast<float>(cy % 2) * 0.5f);
            drawTexture(texture);
            // Popping and pushing again undoes this cell's translation, so the next cell is placed
            // from the entry matrix.
            popView();
            pushView();
        }
    }
    popView();
}
