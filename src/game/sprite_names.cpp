/*
 * Interns sprite names as small ids: the first request for a name appends it to a table, and later
 * requests return the same id. Id 0 is the empty name, and spriteName maps an id back, giving the
 * empty name for any id never handed out.
 */
#include "game/sprite_names.h"

#include <deque>
#include <unordered_map>

namespace {

struct SpriteTable {
    std::deque<std::string> names{std::string()};  // by id; a deque keeps the keys below in place
    std::unordered_map<std::string_view, uint32_t> ids;
};

SpriteTable& table() {
    static SpriteTable sprites;
    return sprites;
}

}  // namespace

uint32_t spriteId(std::string_view name) {
    if (name.empty()) return 0;
    SpriteTable& sprites = table();
    if (auto found = sprites.ids.find(name); found != sprites.ids.end()) return found->second;
    // The next id is the table's size, so ids count up from 1 in order of first request.
    const uint32_t id = static_cast<uint32_t>(sprites.names.size());
    sprites.ids.emplace(sprites.names.emplace_back(name), id);
    return id;
}

const std::string& spriteName(uint32_t id) {
    const SpriteTable& sprites = table();
    return id < sprites.names.size() ? sprites.names[id] : sprites.names[0];
}
