// Loads the real palette and sprite sources from assets/ for the sprite tool tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sprite_source.h"
#include "support_code/test_paths.h"

// Binary mode passes the bytes to the parsers unchanged, carriage returns included. A file that
// cannot be opened gives an empty string.
inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds every sprite of assets/sprites; errors land in `errors`.
inline std::map<std::string, Image> buildAssetSprites(std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    const fs::path assets = sourcePath("assets");
    // The palette is parsed on the first call only and reused later, so palette errors reach only
    // the first caller's errors.
    static Palette palette;
    static bool parsed = false;
    if (!parsed) palette.parse("palette.txt", readWholeFile(assets / "palette.txt"), errors);
    parsed = true;
    SpriteSet set(palette);
    for (const auto& entry : fs::recursive_directory_iterator(assets / "sprites")) {
        if (entry.path().extension() != ".txt") continue;
        // Turns a path into a name relative to assets/sprites, with no extension and forward
        // slashes, so tile/wall.txt becomes "tile/wall".
        const std::string name = entry.path().lexically_relative(assets / "sprites").replace_extension().generic_string();
        set.add(name, entry.path().string(), readWholeFile(entry.path()));
    }
    // The result of build is ignored; callers check errors instead.
    set.build(errors);
    return set.images();
}
