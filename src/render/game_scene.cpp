/*
 * Draws the room in play once per frame. refreshSprites first brings the tile sprite ids and the
 * flame frames up to date. placeCamera then eases gameView's camera and writes the board matrix
 * straight into renderState.modelView, which every later board draw relies on. The board layers
 * follow in a fixed order, then the open note and the HUD, which set their own matrices. View
 * requests posted by the game, such as snapping the camera, are consumed here.
 */
#include "render/game_scene.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string_view>

#include "game/game_manager.h"
#include "game/level.h"
#include "game/note.h"
#include "game/sprite_names.h"
#include "game/tile_kind.h"
#include "persistence/settings.h"
#include "render/board_canvas.h"
#include "render/board_pictures.h"
#include "render/board_renderer.h"
#include "render/camera.h"
#include "render/frame_view.h"
#include "render/hud.h"
#include "render/particle_drawing.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/texture.h"

GameView gameView;

namespace {

// Without a settings table every setting reads 0.
int32_t setting(const GameManager& game, std::string_view name) {
    return game.settings ? game.settings->value(name) : 0;
}

// Rebuilds the sprite ids after tile changes, and picks this frame's picture
// for every flame (two frames of 250 ms) without a rebuild.
void refreshSprites(GameManager& game) {
    Level& level = game.level;
    // Both layers are rebuilt with the same flip flags. Clearing tilesDirty means the next frame
    // skips the rebuild.
    if (level.tilesDirty) {
        const SpriteFlags flags{game.worldFlipped, game.switchFlipped()};
        level.rebuildSprites(0, false, flags);
        level.rebuildSprites(1, false, flags);
        level.tilesDirty = 0;
    }
    // clockNow * 0.004 counts 250 ms steps, and the parity picks the picture. At 600 ms,
    // floor(2.4) = 2 is even, so picture 0 is shown.
    const bool second = static_cast<int64_t>(std::floor(frameView.clockNow * 0.004)) % 2 != 0;
    const char* name = game.player.tiny ? (second ? "tile/flameTiny1" : "tile/flameTiny0")
                                        : (second ? "tile/flame1" : "tile/flame0");
    // The id is looked up once and written into every listed flame cell. Indices past the sprite
    // table are skipped.
    const uint32_t flame = spriteId(name);
    for (const std::vector<uint32_t>& cells : level.flameCells) {
        for (uint32_t index : cells) {
            if (index < level.spriteIds.size()) level.spriteIds[index] = flame;
        }
    }
}

// Follows the player while zoomed and sets the board view (one unit per cell).
void placeCamera(GameManager& game) {
    const Player& player = game.player;
    const Level& level = game.level;
    const float px = static_cast<float>(player.x);
    const float py = static_cast<float>(player.y);
    // The request is consumed so the camera jumps once instead of easing from afar.
    if (game.viewRequests.cameraToPlayer) {
        game.viewRequests.cameraToPlayer = false;
        gameView.cameraX = px;
        gameView.cameraY = py;
    }
    if (game.zoomed) {
        // Each axis is clamped to the edge margin separately, then eased with the frame's delta.
        stepCamera(gameView.cameraX, gameView.cameraY, cameraTarget(px, level.W), cameraTarget(py, level.H),
                   frameView.frameDelta, CAMERA_SPEED, CAMERA_DEAD_ZONE);
    } else {
        gameView.cameraX = px;
        gameView.cameraY = py;
    }
    float* m = renderState.modelView;
    // The player's size shifts the focus to the player's centre.
    boardViewMatrix(m, game.zoomed, gameView.cameraX, gameView.cameraY, static_cast<float>(player.width()),
                    static_cast<float>(player.height()), level.W, level.H);
}

// The open note's picture in a square centred on the board; a bee sees it
// broken up by blue noise.
void drawNoteView(const GameManager& game) {
    // The cast yields null when the player's action object is not a Note, and then nothing is
    // drawn.
    const Note* note = dynamic_cast<const Note*>(game.player.actionObject());
    if (!note) return;
    const float size = setting(game, "big text") != 0 ? 540.0f : 360.0f;
    // With 360 pixels the margin is 90 / 540 = 1/6 of the square on each side.
    const float edge = ((540.0f - size) * 0.5f) / 540.0f;
    setModelView(size / 540.0f, 0.0f, edge, 0.0f, size / 540.0f, edge);
    const TextureRecord* image = getTexture("note/" + note->text, false, true, false);
    const TextureRecord* noise = getTexture("blueNoise", false, false, true);
    const float alpha = setting(game, "post processing") != 0 ? 0.97f : 1.0f;
    pushShader();
    if (game.player.form == FORM_BEE) {
        useShader("Bee");
        setShaderVariable(1, alpha);
        // The ratio of virtual to viewport pixels, 0.5 on a 1920 x 1080 viewport.
        setShaderVariable(2, 960.0f / static_cast<float>(renderState.display.viewportWidth));
        setShaderVariable(3, 540.0f / static_cast<float>(renderState.display.viewportHeight));
    } else {
        useShader("Recolor");
        setShaderVariable(1, alpha);
        setShaderVariable(2, alpha);
        setShaderVariable(3, alpha);
        setShaderVariable(4, 1.0f);
    }
    // The noise goes to texture unit 1 for both programs.
    bindTextureUnit1(noise->texture);
    drawTexture(image);
    popShader();
}

}  // namespace

void renderGameScene(GameManager& game) {
    Level& level = game.level;
    refreshSprites(game);
    // Queued sprites are flushed before the clear so they are not lost or drawn after it.
    flushSprites();
    glClear(GL_COLOR_BUFFER_BIT);
    // Sprites are drawn with the plain textured program.
    useShader("Default");
    placeCamera(game);
    drawBoardGround(level, game.worldFlipped);

    pushShader();
    useShader("Tile");
    for (const SpellRecord& spell : game.player.spells) {
        if (spell.shown && spell.hasIcon)
            drawHomeGlyph(level, 2 * game.homeX, 2 * game.homeY, getTexture(spell.icon));
    }
    RenderCanvas canvas;
    // All overlays are drawn under "Tile" before any body, so bodies sit above every overlay.
    // popShader then returns to "Default".
    for (const auto& object : game.objects) {
        if (object && !object->removed) object->drawOverlay(canvas);
    }
    popShader();
    for (const auto& object : game.objects) {
        if (object && !object->removed) object->draw(canvas, frameView.frameDelta);
    }
    if (setting(game, "particles") != 0) drawParticles();
    drawBoardOverlay(level, game.worldFlipped);
    // The player is drawn after the overlay tile layer, above the whole board.
    game.player.draw(canvas, frameView.frameDelta);

    // The note and HUD set their own matrices, so they come after all board drawing.
    if (game.noteOpen) drawNoteView(game);
    drawHud(game);
}
