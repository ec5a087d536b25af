#include "render/board_pictures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/level.h"
#include "game/sprite_names.h"
#include "render/board_renderer.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/texture.h"

namespace {

constexpr int GROUND = 0;
constexpr int OVERLAY = 1;
// World units across the target (the projection's 16:9 screen).
constexpr float WORLD_WIDTH = 16.0f / 9.0f;
// A cell edge closer than this to a pixel centre (in pixels) could fall on
// either side once the rasterizer snaps it to its sub-pixel grid.
constexpr float EDGE_MARGIN = 0.02f;

// How an overlay cell covers what lies under it.
enum COVER : uint8_t { COVER_NONE, COVER_PART, COVER_WHOLE };

struct Viewport {
    GLint x, y, width, height;
};

// One layer's picture and what it was drawn from.
struct LayerPicture {
    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool unusable = false;  // the target could not be made: draw directly
    bool drawn = false;
    float modelView[6] = {};
    uint32_t levelW = 0;
    uint32_t levelH = 0;
    bool worldFlipped = false;
    std::vector<uint32_t> spriteIds;  // the layer's ids, one per board cell
    std::vector<uint8_t> cover;       // the overlay's COVER per board cell
};

LayerPicture pictures[2];

Viewport currentViewport() {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[0], v[1], v[2], v[3]};
}

bool showsSameSprites(const LayerPicture& picture, const Level& level, int layer) {
    const size_t cells = static_cast<size_t>(level.W) * level.H;
    if (picture.spriteIds.size() != cells) return false;
    const uint32_t* ids = level.spriteIds.data() + layer;
    for (size_t i = 0; i < cells; i++) {
        if (picture.spriteIds[i] != ids[2 * i]) return false;
    }
    return true;
}

bool isCurrent(const LayerPicture& picture, const Level& level, int layer, bool worldFlipped, const Viewport& target) {
    return picture.drawn && picture.width == target.width && picture.height == target.height &&
           picture.levelW == level.W && picture.levelH == level.H && picture.worldFlipped == worldFlipped &&
           std::memcmp(picture.modelView, renderState.modelView, sizeof(picture.modelView)) == 0 &&
           showsSameSprites(picture, level, layer);
}

COVER coverOf(uint32_t spriteId) {
    if (spriteId == 0) return COVER_NONE;
    const TextureRecord* texture = getTexture(spriteName(spriteId));
    if (!texture || !texture->loaded) return COVER_NONE;
    return texture->opaque ? COVER_WHOLE : COVER_PART;
}

void remember(LayerPicture& picture, const Level& level, int layer, bool worldFlipped) {
    std::memcpy(picture.modelView, renderState.modelView, sizeof(picture.modelView));
    picture.levelW = level.W;
    picture.levelH = level.H;
    picture.worldFlipped = worldFlipped;
    const size_t cells = static_cast<size_t>(level.W) * level.H;
    picture.spriteIds.resize(cells);
    for (size_t i = 0; i < cells; i++) picture.spriteIds[i] = level.spriteIds[2 * i + static_cast<size_t>(layer)];
    if (layer == OVERLAY) {
        picture.cover.resize(cells);
        for (size_t i = 0; i < cells; i++) picture.cover[i] = coverOf(picture.spriteIds[i]);
    }
    picture.drawn = true;
}

// Makes the picture's texture the target's size; false when GL refuses.
bool sizeTarget(LayerPicture& picture, const Viewport& target) {
    if (picture.framebuffer != 0 && picture.width == target.width && picture.height == target.height) return true;
    glDeleteFramebuffers(1, &picture.framebuffer);
    glDeleteTextures(1, &picture.texture);
    picture.width = target.width;
    picture.height = target.height;
    picture.drawn = false;
    // Shown one texel per pixel: nearest sampling copies each texel exactly.
    return createTarget(static_cast<uint32_t>(target.width), static_cast<uint32_t>(target.height), false,
                        picture.framebuffer, picture.texture);
}

// The floor: one quad over the whole board, its image repeated once per level cell.
void drawFloor(const Level& level) {
    pushView();
    float* m = renderState.modelView;
    m[0] *= static_cast<float>(level.W);
    m[3] *= static_cast<float>(level.W);
    m[1] *= static_cast<float>(level.H);
    m[4] *= static_cast<float>(level.H);
    pushShader();
    useShader("Tile");
    setShaderVariable(1, 0.0f);
    setShaderVariable(2, 0.0f);
    setShaderVariable(3, static_cast<float>(level.W / 2));
    setShaderVariable(4, static_cast<float>(level.H / 2));
    drawTexture(getTexture("tile/empty"));
    popShader();
    popView();
}

void drawLayerDirectly(const Level& level, int layer, bool worldFlipped) {
    if (layer == GROUND) drawFloor(level);
    renderTiles(level, layer, true, worldFlipped);
}

// Draws the layer into its picture, exactly as it would land on the target:
// the ground over the target's clear colour, blended as usual; the overlay's
// texels copied as they are (its runs never overlap), so that blending the
// picture later gives what blending each run would have.
bool redraw(LayerPicture& picture, const Level& level, int layer, bool worldFlipped, const Viewport& target) {
    flushSprites();
    GLint destination = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &destination);
    const bool ok = sizeTarget(picture, target);
    if (ok) {
        glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
        glViewport(0, 0, target.width, target.height);
        if (layer == GROUND) {
            glClear(GL_COLOR_BUFFER_BIT);
        } else {
            GLfloat clearColour[4];
            glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
            glDisable(GL_BLEND);
        }
        drawLayerDirectly(level, layer, worldFlipped);
        flushSprites();
        glEnable(GL_BLEND);
        remember(picture, level, layer, worldFlipped);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(destination));
    glViewport(target.x, target.y, target.width, target.height);
    return ok;
}

// A rectangle of target pixels, columns [x0, x1) and rows (from the top) [y0, y1).
struct PixelRect {
    int32_t x0, y0, x1, y1;
};

// Where the pictures go on the target, worked out when one of them is redrawn
// (which every change of sprites, board place or target size brings):
// the ground's rectangles, and the overlay's opaque and translucent ones.
struct PictureLayout {
    std::vector<PixelRect> ground, overlayOpaque, overlayTranslucent;
};

PictureLayout layout;
// Set when the ground was shown from its picture this frame: the overlay's
// picture is then current too, and its rectangles are those of the layout.
bool overlayReady = false;

// Where the board's cells lie on the target, in pixels: column k spans the
// pixels [columnEdge[k], columnEdge[k + 1]), row r the pixel rows (from the
// top) [rowEdge[r], rowEdge[r + 1]), each clipped to the target. A pixel
// belongs to the cell its centre lies in, as the rasterizer decides.
struct CellPixels {
    std::vector<int32_t> columnEdge;
    std::vector<int32_t> rowEdge;
};

CellPixels cellPixels;

bool edgeTo(float pixel, int32_t limit, int32_t& edge) {
    const float fromCentre = pixel - 0.5f - std::floor(pixel - 0.5f);
    edge = std::clamp(static_cast<int32_t>(std::ceil(pixel - 0.5f)), 0, limit);
    return fromCentre > EDGE_MARGIN && fromCentre < 1.0f - EDGE_MARGIN;
}

// Places the cells on the target; false when an edge lies too near a pixel
// centre or the board is turned, so that cells cannot be told apart exactly.
bool placeCells(const Level& level, const LayerPicture& picture) {
    const float* m = renderState.modelView;
    bool exact = m[1] == 0.0f && m[3] == 0.0f && m[0] > 0.0f && m[4] > 0.0f;
    if (!exact) return false;
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    cellPixels.columnEdge.resize(level.W + 1);
    cellPixels.rowEdge.resize(level.H + 1);
    for (uint32_t k = 0; k <= level.W; k++) {
        const float x = (m[0] * static_cast<float>(k) + m[2]) / WORLD_WIDTH * w;
        exact &= edgeTo(x, picture.width, cellPixels.columnEdge[k]);
    }
    for (uint32_t r = 0; r <= level.H; r++) {
        const float y = (m[4] * static_cast<float>(r) + m[5]) * h;
        exact &= edgeTo(y, picture.height, cellPixels.rowEdge[r]);
    }
    return exact;
}

// The board's whole rectangle, snapped out to whole pixels.
PixelRect boardRect(const LayerPicture& picture, const Level& level) {
    const float* m = renderState.modelView;
    const float w = static_cast<float>(level.W), h = static_cast<float>(level.H);
    const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (const auto& c : corners) {
        const float x = m[0] * c[0] + m[1] * c[1] + m[2];
        const float y = m[3] * c[0] + m[4] * c[1] + m[5];
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    const float pw = static_cast<float>(picture.width), ph = static_cast<float>(picture.height);
    return {static_cast<int32_t>(std::clamp(std::floor(left / WORLD_WIDTH * pw), 0.0f, pw)),
            static_cast<int32_t>(std::clamp(std::floor(top * ph), 0.0f, ph)),
            static_cast<int32_t>(std::clamp(std::ceil(right / WORLD_WIDTH * pw), 0.0f, pw)),
            static_cast<int32_t>(std::clamp(std::ceil(bottom * ph), 0.0f, ph))};
}

// The pixel rectangles over the cells whose overlay cover `wanted` accepts:
// runs of such cells in a row, and a run that repeats the one above it in the
// row above merged into its rectangle. A software renderer pays for each
// triangle, so fewer and larger quads draw faster.
template <typename Wanted>
void cellRects(const Level& level, Wanted wanted, std::vector<PixelRect>& rects) {
    const std::vector<uint8_t>& cover = pictures[OVERLAY].cover;
    const std::vector<int32_t>& column = cellPixels.columnEdge;
    const std::vector<int32_t>& row = cellPixels.rowEdge;
    rects.clear();
    // Indices into `rects` of the rectangles still growing downwards, left to
    // right, and the next row's.
    static std::vector<size_t> open, next;
    open.clear();
    for (uint32_t r = 0; r < level.H; r++) {
        next.clear();
        const uint8_t* cells = &cover[static_cast<size_t>(r) * level.W];
        size_t above = 0;
        for (uint32_t k = 0; k < level.W;) {
            if (!wanted(cells[k])) {
                k++;
                continue;
            }
            uint32_t end = k + 1;
            while (end < level.W && wanted(cells[end])) end++;
            while (above < open.size() && rects[open[above]].x1 <= column[k]) above++;
            if (above < open.size() && rects[open[above]].x0 == column[k] && rects[open[above]].x1 == column[end]) {
                rects[open[above]].y1 = row[r + 1];
                next.push_back(open[above++]);
            } else {
                next.push_back(rects.size());
                rects.push_back({column[k], row[r], column[end], row[r + 1]});
            }
            k = end;
        }
        open.swap(next);
    }
    // Cells clipped away at the target's edges leave empty rectangles.
    std::erase_if(rects, [](const PixelRect& rect) { return rect.x0 >= rect.x1 || rect.y0 >= rect.y1; });
}

void placePictures(const Level& level) {
    if (placeCells(level, pictures[GROUND])) {
        cellRects(level, [](uint8_t cover) { return cover != COVER_WHOLE; }, layout.ground);
        cellRects(level, [](uint8_t cover) { return cover == COVER_WHOLE; }, layout.overlayOpaque);
        cellRects(level, [](uint8_t cover) { return cover == COVER_PART; }, layout.overlayTranslucent);
    } else {
        const PixelRect board = boardRect(pictures[GROUND], level);
        layout.ground.assign(1, board);
        layout.overlayOpaque.clear();
        layout.overlayTranslucent.assign(1, board);
    }
}

// Draws the rectangles of the picture one texel per pixel with the "Default"
// program; with `replace`, blending is off and the picture's pixels replace
// what is on the target (a framebuffer blit would copy them too, but a
// software renderer then waits for its drawing threads at every rectangle).
void drawRects(const LayerPicture& picture, const std::vector<PixelRect>& rects, bool replace) {
    if (rects.empty()) return;
    pushView();
    pushShader();
    useShader("Default");
    if (replace) setBlending(false);
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    for (const PixelRect& r : rects) {
        const float left = static_cast<float>(r.x0), top = static_cast<float>(r.y0);
        const float width = static_cast<float>(r.x1 - r.x0), height = static_cast<float>(r.y1 - r.y0);
        // Texture rows count from the bottom of the target.
        const float region[4] = {left / w, 1.0f - top / h, width / w, -height / h};
        setModelView(width / w * WORLD_WIDTH, 0.0f, left / w * WORLD_WIDTH, 0.0f, height / h, top / h);
        drawTextureRegion(picture.texture, region);
    }
    if (replace) setBlending(true);
    popShader();
    popView();
}

bool canUsePictures(const Level& level) {
    const bool tilesReady = level.W > 0 && level.H > 0 && level.spriteIds.size() >= 2u * level.W * level.H;
    // Unbatched drawing is the reference the pictures are compared with: it draws every tile.
    return tilesReady && renderState.batching && !texturesHeadless() && !pictures[GROUND].unusable &&
           !pictures[OVERLAY].unusable;
}

// Brings the picture up to date, telling through `redrawn` whether it had to
// be drawn again; false (and pictures off for good) when GL refuses.
bool refresh(const Level& level, int layer, bool worldFlipped, const Viewport& target, bool& redrawn) {
    LayerPicture& picture = pictures[layer];
    if (isCurrent(picture, level, layer, worldFlipped, target)) return true;
    redrawn = true;
    if (redraw(picture, level, layer, worldFlipped, target)) return true;
    picture.unusable = true;
    return false;
}

}  // namespace

void drawBoardGround(const Level& level, bool worldFlipped) {
    overlayReady = false;
    if (canUsePictures(level)) {
        const Viewport target = currentViewport();
        // The overlay's cover decides where the ground shows, so both are brought up to date now.
        bool redrawn = false;
        if (refresh(level, GROUND, worldFlipped, target, redrawn) &&
            refresh(level, OVERLAY, worldFlipped, target, redrawn)) {
            if (redrawn) placePictures(level);
            drawRects(pictures[GROUND], layout.ground, true);
            overlayReady = true;
            return;
        }
    }
    drawLayerDirectly(level, GROUND, worldFlipped);
}

void drawBoardOverlay(const Level& level, bool worldFlipped) {
    // Without the ground's picture this frame, the tiles are drawn.
    if (!overlayReady) {
        drawLayerDirectly(level, OVERLAY, worldFlipped);
        return;
    }
    overlayReady = false;
    drawRects(pictures[OVERLAY], layout.overlayOpaque, true);
    drawRects(pictures[OVERLAY], layout.overlayTranslucent, false);
}

void forgetBoardPictures() {
    for (LayerPicture& picture : pictures) picture = LayerPicture{};
    overlayReady = false;
}
