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

// Where the board's cells lie on the target, in pixels: column k spans the
// pixels [columnEdge[k], columnEdge[k + 1]), row r the pixel rows (from the
// top) [rowEdge[r], rowEdge[r + 1]), each clipped to the target. A pixel
// belongs to the cell its centre lies in, as the rasterizer decides.
struct CellPixels {
    bool exact = false;  // false: edges too near pixel centres, or a turned board
    std::vector<int32_t> columnEdge;
    std::vector<int32_t> rowEdge;
};

CellPixels cellPixels;

bool edgeTo(float pixel, int32_t limit, int32_t& edge) {
    const float fromCentre = pixel - 0.5f - std::floor(pixel - 0.5f);
    edge = std::clamp(static_cast<int32_t>(std::ceil(pixel - 0.5f)), 0, limit);
    return fromCentre > EDGE_MARGIN && fromCentre < 1.0f - EDGE_MARGIN;
}

void placeCells(const Level& level, const LayerPicture& picture) {
    const float* m = renderState.modelView;
    cellPixels.exact = m[1] == 0.0f && m[3] == 0.0f && m[0] > 0.0f && m[4] > 0.0f;
    if (!cellPixels.exact) return;
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    cellPixels.columnEdge.resize(level.W + 1);
    cellPixels.rowEdge.resize(level.H + 1);
    for (uint32_t k = 0; k <= level.W; k++) {
        const float x = (m[0] * static_cast<float>(k) + m[2]) / WORLD_WIDTH * w;
        cellPixels.exact &= edgeTo(x, picture.width, cellPixels.columnEdge[k]);
    }
    for (uint32_t r = 0; r <= level.H; r++) {
        const float y = (m[4] * static_cast<float>(r) + m[5]) * h;
        cellPixels.exact &= edgeTo(y, picture.height, cellPixels.rowEdge[r]);
    }
}

// Draws the pixels [x0, x1) x [y0, y1) (rows from the top) of the picture one
// texel per pixel, with the current program and blending.
void drawPixels(const LayerPicture& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (x0 >= x1 || y0 >= y1) return;
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    const float left = static_cast<float>(x0), top = static_cast<float>(y0);
    const float width = static_cast<float>(x1 - x0), height = static_cast<float>(y1 - y0);
    // Texture rows count from the bottom of the target.
    const float region[4] = {left / w, 1.0f - top / h, width / w, -height / h};
    setModelView(width / w * WORLD_WIDTH, 0.0f, left / w * WORLD_WIDTH, 0.0f, height / h, top / h);
    drawTextureRegion(picture.texture, region);
}

// The board's whole rectangle, snapped out to whole pixels.
void drawBoardRect(const LayerPicture& picture, const Level& level) {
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
    drawPixels(picture, static_cast<int32_t>(std::clamp(std::floor(left / WORLD_WIDTH * pw), 0.0f, pw)),
               static_cast<int32_t>(std::clamp(std::floor(top * ph), 0.0f, ph)),
               static_cast<int32_t>(std::clamp(std::ceil(right / WORLD_WIDTH * pw), 0.0f, pw)),
               static_cast<int32_t>(std::clamp(std::ceil(bottom * ph), 0.0f, ph)));
}

// A rectangle of cells, columns [x0, x1) and rows [y0, y1).
struct CellRect {
    uint32_t x0, x1, y0, y1;
};

void drawCellRect(const LayerPicture& picture, const CellRect& r) {
    drawPixels(picture, cellPixels.columnEdge[r.x0], cellPixels.rowEdge[r.y0], cellPixels.columnEdge[r.x1],
               cellPixels.rowEdge[r.y1]);
}

// Draws the picture over the cells whose overlay cover `wanted` accepts: runs
// of such cells in a row, and a run that repeats the one above it in the row
// above merged into its rectangle. A software renderer pays for each
// triangle, so fewer and larger quads draw faster.
template <typename Wanted>
void drawCells(const LayerPicture& picture, const Level& level, Wanted wanted) {
    const std::vector<uint8_t>& cover = pictures[OVERLAY].cover;
    // The rectangles still growing downwards, left to right, and the next row's.
    static std::vector<CellRect> open, next;
    open.clear();
    for (uint32_t r = 0; r < level.H; r++) {
        next.clear();
        const uint8_t* row = &cover[static_cast<size_t>(r) * level.W];
        size_t above = 0;
        for (uint32_t k = 0; k < level.W;) {
            if (!wanted(row[k])) {
                k++;
                continue;
            }
            uint32_t end = k + 1;
            while (end < level.W && wanted(row[end])) end++;
            while (above < open.size() && open[above].x1 <= k) drawCellRect(picture, open[above++]);
            if (above < open.size() && open[above].x0 == k && open[above].x1 == end) {
                next.push_back(open[above++]);
                next.back().y1 = r + 1;
            } else {
                next.push_back({k, end, r, r + 1});
            }
            k = end;
        }
        while (above < open.size()) drawCellRect(picture, open[above++]);
        open.swap(next);
    }
    for (const CellRect& rect : open) drawCellRect(picture, rect);
}

// Runs `draw` with blending off, so that the picture's pixels replace what
// is on the target. (A framebuffer blit would copy them too, but a software
// renderer then waits for its drawing threads at every rectangle.)
template <typename Draw>
void replacing(Draw draw) {
    setBlending(false);
    draw();
    setBlending(true);
}

// The ground replaces what is under it, except where the overlay will hide
// it whole; the overlay replaces what is under its opaque cells (the cheaper
// way to draw) and blends over the rest.
void show(const Level& level, int layer) {
    const LayerPicture& picture = pictures[layer];
    pushView();
    pushShader();
    useShader("Default");
    if (!cellPixels.exact) {
        if (layer == GROUND) {
            replacing([&] { drawBoardRect(picture, level); });
        } else {
            drawBoardRect(picture, level);
        }
    } else if (layer == GROUND) {
        replacing([&] { drawCells(picture, level, [](uint8_t cover) { return cover != COVER_WHOLE; }); });
    } else {
        replacing([&] { drawCells(picture, level, [](uint8_t cover) { return cover == COVER_WHOLE; }); });
        drawCells(picture, level, [](uint8_t cover) { return cover == COVER_PART; });
    }
    popShader();
    popView();
}

bool canUsePictures(const Level& level) {
    const bool tilesReady = level.W > 0 && level.H > 0 && level.spriteIds.size() >= 2u * level.W * level.H;
    // Unbatched drawing is the reference the pictures are compared with: it draws every tile.
    return tilesReady && renderState.batching && !texturesHeadless() && !pictures[GROUND].unusable &&
           !pictures[OVERLAY].unusable;
}

// Brings the picture up to date; false (and pictures off for good) when GL refuses.
bool refresh(const Level& level, int layer, bool worldFlipped, const Viewport& target) {
    LayerPicture& picture = pictures[layer];
    if (isCurrent(picture, level, layer, worldFlipped, target) || redraw(picture, level, layer, worldFlipped, target))
        return true;
    picture.unusable = true;
    return false;
}

}  // namespace

void drawBoardGround(const Level& level, bool worldFlipped) {
    if (canUsePictures(level)) {
        const Viewport target = currentViewport();
        // The overlay's cover decides where the ground shows, so both are brought up to date now.
        if (refresh(level, GROUND, worldFlipped, target) && refresh(level, OVERLAY, worldFlipped, target)) {
            placeCells(level, pictures[GROUND]);
            show(level, GROUND);
            return;
        }
    }
    drawLayerDirectly(level, GROUND, worldFlipped);
}

void drawBoardOverlay(const Level& level, bool worldFlipped) {
    // The ground set the pictures up this frame; without it, the tiles are drawn.
    if (canUsePictures(level) && isCurrent(pictures[OVERLAY], level, OVERLAY, worldFlipped, currentViewport())) {
        show(level, OVERLAY);
        return;
    }
    drawLayerDirectly(level, OVERLAY, worldFlipped);
}

void forgetBoardPictures() {
    for (LayerPicture& picture : pictures) picture = LayerPicture{};
    cellPixels.exact = false;
}
