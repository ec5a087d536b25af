// runeglade-levels: converts room maps (assets/levels/*.map) into the level
// files the game reads, and level files (such as those the editor writes) back
// into maps. Output is deterministic; errors name the file and line and end
// the program with status 1.
#include <filesystem>
#include <iostream>
#include <string>

#include "persistence/level_file.h"
#include "game/room_map.h"
#include "support/files.h"

namespace {

bool makeParentFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code failure;
    if (!parent.empty()) std::filesystem::create_directories(parent, failure);
    if (failure) std::cerr << path << ": can't create its folder: " << failure.message() << "\n";
    return !failure;
}

int mapToLevel(const std::string& mapPath, const std::string& levelPath) {
    if (!std::filesystem::exists(mapPath)) {
        std::cerr << mapPath << ": no such map\n";
        return 1;
    }
    Level level;
    std::string error;
    if (!parseRoomMap(readFile(mapPath), mapPath, level, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (!makeParentFolder(levelPath) || !writeFile(levelPath, levelText(level))) return 1;
    return 0;
}

int levelToMap(const std::string& levelPath, const std::string& mapPath) {
    Level level;
    if (!std::filesystem::exists(levelPath) || !readLevelFile(level, levelPath, false)) {
        std::cerr << levelPath << ": not a readable level file\n";
        return 1;
    }
    if (!makeParentFolder(mapPath) || !writeFile(mapPath, roomMapText(level))) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode == "map-to-level") return mapToLevel(argv[2], argv[3]);
    if (mode == "level-to-map") return levelToMap(argv[2], argv[3]);
    std::cerr << "usage: runeglade-levels map-to-level ROOM.map LEVEL.txt\n"
                 "       runeglade-levels level-to-map LEVEL.txt ROOM.map\n";
    return 2;
}
