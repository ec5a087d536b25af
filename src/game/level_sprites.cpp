// The sprite choice of Level::rebuildSprites: every cell's texture by its kind
// and neighbours (auto-tiled walls, void edges, fog and stone patterns), kept
// apart from the board model.
#include "game/level.h"
#include "game/tile_kind.h"
#include "game/sprite_names.h"

namespace {

// Every sprite a rebuild may store, looked up once per rebuild.
struct SpriteSet {
    uint32_t byKind[TILE_KIND_COUNT];
    uint32_t crack, crackFlipped;
    uint32_t wallInterior, wallHorizontal, wallVertical;
    uint32_t voidBelowTerrain, voidFake;
    uint32_t fog[2];
    uint32_t homeSymbolGravity;
    uint32_t compactStone[3];
};

uint32_t spriteOf(const char* name) { return name ? spriteId(name) : 0; }

SpriteSet lookUpSprites() {
    SpriteSet set;
    for (int kind = 0; kind < TILE_KIND_COUNT; kind++) set.byKind[kind] = spriteOf(tileKindInfo(kind)->defaultSprite);
    set.crack = spriteId("tile/crack");
    set.crackFlipped = spriteId("tile/crackFlipped");
    set.wallInterior = spriteId("tile/wallInterior");
    set.wallHorizontal = spriteId("tile/wallHorizontal");
    set.wallVertical = spriteId("tile/wallVertical");
    set.voidBelowTerrain = spriteId("tile/voidBelowTerrain");
    set.voidFake = spriteId("tile/voidFake");
    set.fog[0] = spriteId("tile/fog0");
    set.fog[1] = spriteId("tile/fog1");
    set.homeSymbolGravity = spriteId("tile/homeSymbolGravity");
    for (int i = 0; i < 3; i++) set.compactStone[i] = spriteId("tile/compactStone" + std::to_string(i));
    return set;
}

bool isWallLike(uint8_t kind) { return kind == TILE_WALL || kind == TILE_WALL_CRACK; }

}  // namespace

void Level::rebuildSprites(int layer, bool forEditor, const SpriteFlags& flags) {
    if (layer < 0 || layer > 1) return;
    static const SpriteSet sprites = lookUpSprites();  // ids never change during a run
    spriteIds.resize(tiles.size());
    flameCells[layer].clear();
    for (uint32_t uy = 0; uy < H; uy++) {
        for (uint32_t ux = 0; ux < W; ux++) {
            const int32_t x = static_cast<int32_t>(ux), y = static_cast<int32_t>(uy);
            const uint32_t index = (uy * W + ux) * 2 + layer;
            const uint8_t kind = tiles[index];
            uint32_t sprite = kind < TILE_KIND_COUNT ? sprites.byKind[kind] : 0;
            switch (kind) {
                case TILE_EMPTY:
                    // A cracked wall shows its crack through the empty overlay above it.
                    if (layer == 1 && tileAt(x, y, 0) == TILE_WALL_CRACK)
                        sprite = flags.worldFlipped ? sprites.crackFlipped : sprites.crack;
                    break;
                case TILE_WALL:
                case TILE_WALL_CRACK: {
                    // Each board cell is one quarter of a level cell; it joins the
                    // neighbours that lie outside its own level cell.
                    bool across = isWallLike(tileAt(x % 2 == 0 ? x - 1 : x + 1, y, layer));
                    bool upDown = isWallLike(tileAt(x, y % 2 == 0 ? y - 1 : y + 1, layer));
                    if (across && upDown) sprite = sprites.wallInterior;
                    else if (across) sprite = sprites.wallHorizontal;
                    else if (upDown) sprite = sprites.wallVertical;
                    else sprite = sprites.byKind[TILE_WALL];
                    break;
                }
                case TILE_FLAME:
                    flameCells[layer].push_back(index);
                    break;
                case TILE_VOID: {
                    // Void shows the edge of the terrain above it, "above" being against gravity.
                    int32_t aboveY = flags.worldFlipped ? y + 1 : y - 1;
                    uint8_t above = tileAt(x, aboveY, layer);
                    bool hiddenAbove = !flags.switchFlipped && tileAt(x, aboveY, 1) == TILE_SWITCH_HIDE;
                    if (above != TILE_VOID && above != TILE_OUTSIDE && !hiddenAbove) sprite = sprites.voidBelowTerrain;
                    break;
                }
                case TILE_FOG:
                    sprite = sprites.fog[((y / 5 + y + x / 3 + x) & 2) / 2];
                    break;
                case TILE_HOME_SYMBOL:
                    if (flags.worldFlipped) sprite = sprites.homeSymbolGravity;
                    break;
                case TILE_SWITCH_HIDE:
                    if (!forEditor) sprite = flags.switchFlipped ? 0 : sprites.voidFake;
                    break;
                case TILE_COMPACT_STONE:
                    sprite = sprites.compactStone[(x / 2) % 3];
                    break;
                default:
                    break;
            }
            spriteIds[index] = sprite;
        }
    }
}
