#include "game/spells.h"

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/player.h"
#include "game/tile_kind.h"

namespace {

// The walking patterns of the three secret spells. None opens with a repeated
// direction, none holds a run of more than two steps one way, none is a part
// of another, and walking one casts no ordinary spell on the way (no "ll" for
// Cancel, no "lu" for Key, nothing Flip would turn halfway), so ordinary
// walking does not cast them by accident and a known spell never breaks them.
constexpr const char* FOG_PATTERN = "rlddulrrudl";
constexpr const char* BEE_PATTERN = "ulduldudrlrurddu";
constexpr const char* GOAT_PATTERN = "rdududrlrlruuldl";

struct SpellDefinition {
    uint32_t id;
    const char* name;
    const char* sequence;
    bool secret;  // unlocked from the start, hidden until cast, matched leniently
    bool hasIcon;
};

constexpr SpellDefinition SPELL_LIST[] = {
    {SPELL_CANCEL, "Cancel", "ll", false, false},
    {SPELL_HOME, "Home", "urrd", false, true},
    {SPELL_KEY, "Key", "lu", false, true},
    {SPELL_FIRE, "Fire", "radua", false, true},
    {SPELL_FLIP, "Flip", "ulard", false, true},
    {SPELL_FLOWER, "Flower", "llurd", false, true},
    {SPELL_SIZE, "Size", "ddddldddd", false, true},
    {SPELL_BUSH, "Bush", "durllrad", false, true},
    {SPELL_FOG, "Fog", FOG_PATTERN, true, true},
    {SPELL_BEE, "Bee", BEE_PATTERN, true, true},
    {SPELL_GOAT, "Goat", GOAT_PATTERN, true, true},
};

bool isOrbKind(uint8_t kind) { return (kind >= TILE_ORB_HOME && kind <= TILE_ORB_BUSH) || kind == TILE_ORB_CANCEL; }

// Does sequence code `code` accept direction input `input`? Codes 0 to 3 are
// the directions up, right, down, left, one below their inputs. While the
// world is flipped, up and down exchange meaning.
bool codeMatches(uint32_t code, GAME_MANAGER_INPUT input, bool worldFlipped) {
    if (code == CODE_ANY) return true;
    if (worldFlipped && (code == CODE_UP || code == CODE_DOWN)) code ^= 2;
    return code + 1 == inputByte(input);
}

// A spell effect's burst at the middle of the player.
void burstAtPlayer(const GameManager& game, float r, float g, float b) {
    const Player& player = game.player;
    game.emitBurst(player.x + 0.25 * player.width(), player.y + 0.25 * player.height(), 1.0f, 40, r, g, b);
}

// Sets each of the three other cells of (x, y)'s level cell whose layer-0
// kind `matches` accepts to `to`.
void setPartners(Level& level, int x, int y, uint8_t to, bool (*matches)(uint8_t)) {
    const int partners[3][2] = {{x ^ 1, y}, {x, y ^ 1}, {x ^ 1, y ^ 1}};
    for (const auto& cell : partners) {
        if (matches(level.tileAt(cell[0], cell[1], 0))) level.setTile(cell[0], cell[1], 0, to);
    }
}

bool isLockedGate(uint8_t kind) { return kind == TILE_GATE_LOCKED; }
bool isGate(uint8_t kind) { return kind == TILE_GATE_LOCKED || kind == TILE_GATE_OPEN; }
bool anyKind(uint8_t) { return true; }

void castKey(GameManager& game) {
    Level& level = game.level;
    for (int y = 0; y < static_cast<int>(level.H); y += 2) {
        // The ground bytes of the row's level cells, read straight from the
        // board: most are no gate, and this runs over the whole room.
        const uint8_t* ground = level.tiles.data() + 2 * static_cast<std::size_t>(y) * level.W;
        for (int x = 0; x < static_cast<int>(level.W); x += 2) {
            const uint8_t kind = ground[2 * x];
            if (kind != TILE_GATE_LOCKED && kind != TILE_GATE_OPEN) continue;
            uint8_t to;
            if (kind == TILE_GATE_LOCKED) {
                to = TILE_GATE_OPEN;
            } else if (kind == TILE_GATE_OPEN && !game.objectAt(x, y) && !game.objectAt(x, y + 1) &&
                       !game.objectAt(x + 1, y) && !game.objectAt(x + 1, y + 1)) {
                to = TILE_GATE_LOCKED;
            } else {
                continue;
            }
            level.setTile(x, y, 0, to);
            level.setTile(x, y + 1, 0, to);
            level.setTile(x + 1, y, 0, to);
            level.setTile(x + 1, y + 1, 0, to);
            game.emitBurst(x + 0.5, y + 0.5, 0.5f, 40, 1.0f, 0.85f, 0.3f);
        }
    }
}

void castFire(GameManager& game, GAME_MANAGER_INPUT input) {
    const Player& p = game.player;
    int dx = inputDx(input), dy = inputDy(input);
    int sx = dx > 0 ? p.x + p.width() - 1 : p.x;
    int sy = dy > 0 ? p.y + p.height() - 1 : p.y;
    fireBeam(game, sx, sy, dx, dy);
    if (p.tiny) return;
    // A full-size player fires a beam two cells wide.
    if (dy == 0) fireBeam(game, sx, sy + 1, dx, dy);
    else fireBeam(game, sx + 1, sy, dx, dy);
}

void castFlower(GameManager& game) {
    Player& p = game.player;
    Level& level = game.level;
    int w = p.width(), h = p.height();
    int f = game.worldFlipped ? h : 0;
    auto shelters = [](uint8_t kind) {
        return kind == TILE_ROCK || kind == TILE_VOID || kind == TILE_END || kind == TILE_TROPHY ||
               kind == TILE_OUTSIDE;
    };
    for (int cy = p.y - w + f; cy < p.y + w + f; ++cy) {
        for (int cx = p.x - w; cx < p.x + 2 * w; ++cx) {
            uint8_t t = level.tileAt(cx, cy, 0);
            if (shelters(t)) continue;
            if (GameObject* object = game.objectAt(cx, cy)) {
                if (shelters(object->kind)) continue;
                object->removed = 1;
            }
            if (t != TILE_GATE_LOCKED && t != TILE_GATE_OPEN && t != TILE_HOME_SYMBOL) level.setTile(cx, cy, 0, TILE_EMPTY);
            spawnObject(game, TILE_FLOWER, cx, cy);
            game.emitBurst(cx + 0.25, cy + 0.25, 0.25f, 40, 1.0f, 0.6f, 0.9f);
            if (t == TILE_GATE_LOCKED) {
                level.setTile(cx, cy, 0, TILE_GATE_OPEN);
                setPartners(level, cx, cy, TILE_GATE_OPEN, anyKind);
            }
        }
    }
}

void castBush(GameManager& game) {
    const Player& p = game.player;
    int w = p.width(), h = p.height();
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            growBush(game, p.x + i, p.y + j);
            growBush(game, p.x + w + i, p.y + j);
            growBush(game, p.x + i, p.y + h + j);
            growBush(game, p.x - w + i, p.y + j);
            growBush(game, p.x + i, p.y - h + j);
        }
    }
}

}  // namespace

std::vector<uint32_t> sequenceFromText(const std::string& text) {
    std::vector<uint32_t> codes;
    for (char c : text) {
        switch (c) {
        case 'u': codes.push_back(CODE_UP); break;
        case 'r': codes.push_back(CODE_RIGHT); break;
        case 'd': codes.push_back(CODE_DOWN); break;
        case 'l': codes.push_back(CODE_LEFT); break;
        case 'a': codes.push_back(CODE_ANY); break;
        default: break;
        }
    }
    return codes;
}

void buildSpellList(Player& player) {
    player.spells.clear();
    player.spells.reserve(std::size(SPELL_LIST));
    for (const SpellDefinition& definition : SPELL_LIST) {
        SpellRecord record;
        record.id = definition.id;
        record.name = definition.name;
        record.sequence = sequenceFromText(definition.sequence);
        record.hasIcon = definition.hasIcon;
        record.unlocked = definition.secret;
        record.secret = definition.secret;
        if (record.hasIcon) record.icon = "tile/homeSymbol" + record.name;
        player.spells.push_back(std::move(record));
    }
    player.cancelSpell = player.findSpell(SPELL_CANCEL);
    player.tiny = 0;
    player.form = FORM_NORMAL;
    player.sprite = "player/playerF";
}

bool feedSpell(GameManager& game, SpellRecord& record, GAME_MANAGER_INPUT input) {
    if (!record.unlocked) return false;
    const size_t length = record.sequence.size();
    if (record.progress >= length) {
        // Cast on the previous input (or a restored progress beyond the
        // sequence): this input only starts afresh.
        record.progress = 0;
        return false;
    }
    const SpellRecord* cancel = game.player.cancelSpell;
    const bool cancelComplete = cancel && cancel->complete();
    const bool blocked = cancelComplete && (!record.secret || record.progress != 0);
    const bool flipped = game.worldFlipped;
    if (blocked || !codeMatches(record.sequence[record.progress], input, flipped)) {
        record.progress = 0;
        if (!record.secret || length == 0 || !codeMatches(record.sequence[0], input, flipped)) return false;
        // A secret pattern restarts on this input, which also takes the codes
        // right after the first that accept the same direction.
        if (length > 1) {
            size_t j = 0;
            while (true) {
                if (cancelComplete && j != 0) break;
                if (!codeMatches(record.sequence[j + 1], input, flipped)) break;
                j += 1;
                record.progress = static_cast<uint8_t>(j);
                if (j >= length - 1) break;
            }
        }
    }
    record.progress += 1;
    record.lastInputTime = game.clockNow;
    if (record.progress != length) return false;
    castSpell(game, record.id, input);
    record.shown = 1;
    record.secret = 0;
    return true;
}

void castSpell(GameManager& game, uint32_t id, GAME_MANAGER_INPUT input) {
    Player& p = game.player;
    Level& level = game.level;
    switch (id) {
    case SPELL_HOME:
        p.placeAt(2 * game.homeX, 2 * game.homeY);
        clearFog(level, p.x, p.y, p.width(), p.height(), 25);
        game.emitBurst(2 * game.homeX + 0.5, 2 * game.homeY + 0.5, 1.0f, 60, 1.0f, 1.0f, 0.6f);
        game.endingBanner = false;
        break;
    case SPELL_KEY: castKey(game); break;
    case SPELL_FIRE: castFire(game, input); break;
    case SPELL_FLIP:
        game.worldFlipped = !game.worldFlipped;
        burstAtPlayer(game, 0.6f, 0.6f, 1.0f);
        break;
    case SPELL_SIZE:
        p.tiny = !p.tiny;
        p.moveTo(p.x & ~1, p.y & ~1);
        clearFog(level, p.x, p.y, p.width(), p.height(), 25);
        burstAtPlayer(game, 0.8f, 1.0f, 0.8f);
        break;
    case SPELL_FLOWER: castFlower(game); break;
    case SPELL_BUSH: castBush(game); break;
    case SPELL_CANCEL:
        for (SpellRecord& record : p.spells) {
            if (record.id != SPELL_CANCEL) record.progress = 0;
        }
        break;
    case SPELL_FOG: clearFog(level, 0, 0, static_cast<int32_t>(level.W), static_cast<int32_t>(level.H), 0); break;
    case SPELL_BEE:
        if (game.cheatCodeEnabled()) {
            for (SpellRecord& record : p.spells) {
                if (record.id <= SPELL_BUSH) record.unlocked = record.shown = 1;
            }
        }
        p.form = p.form == FORM_BEE ? FORM_NORMAL : FORM_BEE;
        break;
    case SPELL_GOAT: p.form = p.form == FORM_GOAT ? FORM_NORMAL : FORM_GOAT; break;
    default: break;
    }
}

void fireBeam(GameManager& game, int x, int y, int dx, int dy) {
    Level& level = game.level;
    game.clearFlamesNextMove = true;
    while (true) {
        x += dx;
        y += dy;
        // Asked at every cell: a switch the beam burns opens the hidden cells beyond it.
        const bool switchOpen = game.switchFlipped();
        const uint8_t t0 = level.tileAt(x, y, 0);
        uint8_t r;
        if (t0 == TILE_EMPTY || t0 == TILE_BUSH || t0 == TILE_FLOWER || t0 == TILE_FOG || isOrbKind(t0)) {
            r = TILE_EMPTY;
            if (t0 == TILE_BUSH) game.soundFlags.burnt = true;
        } else if (t0 == TILE_GATE_LOCKED || t0 == TILE_GATE_OPEN) {
            r = TILE_GATE_OPEN;
        } else if (t0 == TILE_VOID || t0 == TILE_HOME_SYMBOL || t0 == TILE_TROPHY) {
            r = t0;
        } else if (t0 == TILE_SWITCH_HIDE && switchOpen) {
            r = TILE_EMPTY;
        } else {
            break;
        }
        const uint8_t t1 = level.tileAt(x, y, 1);
        const bool passes = t1 == TILE_EMPTY || t1 == TILE_BUSH || isGate(t1) || t1 == TILE_FLOWER ||
                            t1 == TILE_VOID || t1 == TILE_FOG || t1 == TILE_HOME_SYMBOL || t1 == TILE_TROPHY ||
                            isOrbKind(t1) || (t1 == TILE_SWITCH_HIDE && switchOpen);
        if (!passes) break;
        if (GameObject* object = game.objectAt(x, y); object && !object->burn()) break;
        level.setTile(x, y, 0, r);
        level.setTile(x, y, 1, TILE_FLAME);
        game.emitBurst(x + 0.25, y + 0.25, 0.25f, 30, 1.0f, 0.5f, 0.1f);
        clearFog(level, x, y, 1, 1, 2);
        if (r == TILE_GATE_OPEN) setPartners(level, x, y, TILE_GATE_OPEN, isLockedGate);
    }
    // Sparks where the beam stopped.
    game.emitBurst(x, y, 0.5f, 30, 1.0f, 0.4f, 0.0f);
}

void growBush(GameManager& game, int x, int y) {
    Level& level = game.level;
    if (!level.inside(x, y) || level.tileAt(x, y, 0) == TILE_VOID) return;
    GameObject* object = game.objectAt(x, y);
    if (object && !object->overgrow()) return;
    level.setTile(x, y, 0, TILE_BUSH);
    game.emitBurst(x + 0.25, y + 0.25, 0.25f, 40, 0.2f, 0.8f, 0.3f);
    if (game.player.tiny) setPartners(level, x, y, TILE_EMPTY, isGate);
}
