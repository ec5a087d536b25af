// Small test rooms drawn with the room map characters, and a throw-away data
// folder that holds them the way the game's own data folder does ("build
// data/levels/", with the real settings schema beside them). A small map is
// placed in a 27 x 27 room of walls so that its '@' lies on the home point (13, 13).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// `rows` are ground rows in the room map characters (assets/levels/README.md)
// plus one '@' (empty) on the home point; `texts` are keyed by level cell key.
// Returns the level file text, or an empty string for a map without '@', one
// that does not fit the room, or one the map reader refuses.
std::string roomFileFromMap(const std::vector<std::string>& rows,
                            const std::map<uint32_t, std::string>& texts = {});

// A whole room of open ground inside its outer walls, '@' on the home point.
std::vector<std::string> openRoomMap();

// The level cell key of map cell (column, row) once the map sits in its room.
uint32_t mapCellKey(const std::vector<std::string>& rows, int column, int row);

// A temporary folder laid out like the game's data folder; removed with its
// contents when the object goes. Changes no working directory.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void writeRoom(int number, const std::string& levelText) const;

private:
    std::filesystem::path path_;
};

// Switches the working directory for the lifetime of the object.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};
