/*
 * Turns small character maps into level file text by placing each map in a 27 x 27 room of walls,
 * with the map's '@' on the home point. roomFileFromMap and mapCellKey both use mapOffset, so a
 * key computed for a cell matches where that cell ends up in the room. TempDataFolder and
 * WorkingDirectory are scope guards. The first creates a uniquely named data folder and removes it
 * on destruction. The second restores the working directory it found.
 */
#include "support_code/room_maps.h"

#include <atomic>
#include <fstream>
#include <random>

#include "persistence/level_file.h"
#include "game/room_map.h"
#include "support_code/test_paths.h"

namespace {

constexpr int ROOM_SIZE = 27;
constexpr int HOME = 13;

// The offset that puts the map's '@' on the home point; false without one.
bool mapOffset(const std::vector<std::string>& rows, int& dx, int& dy) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::size_t c = rows[r].find('@');
        if (c == std::string::npos) continue;
        // Only the first '@' counts, scanning rows from the top. An '@' at column 2 of row 1 gives
        // dx = 11 and dy = 12.
        dx = HOME - static_cast<int>(c);
        dy = HOME - static_cast<int>(r);
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> openRoomMap() {
    // Each row is a wall, 25 open cells and a wall; the first and last rows are then made all
    // wall.
    std::vector<std::string> rows(27, "#" + std::string(25, '.') + "#");
    rows.front() = rows.back() = std::string(27, '#');
    rows[13][13] = '@';
    return rows;
}

std::string roomFileFromMap(const std::vector<std::string>& rows, const std::map<uint32_t, std::string>& texts) {
    int dx = 0, dy = 0;
    if (!mapOffset(rows, dx, dy)) return "";
    // Cells that the map does not cover stay wall.
    std::vector<std::string> ground(ROOM_SIZE, std::string(ROOM_SIZE, '#'));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            int x = static_cast<int>(c) + dx, y = static_cast<int>(r) + dy;
            // A cell shifted outside the room rejects the whole map rather than being clipped.
            if (x < 0 || y < 0 || x >= ROOM_SIZE || y >= ROOM_SIZE) return "";
            // The '@' only marks the home point; its cell becomes open ground.
            ground[y][x] = rows[r][c] == '@' ? '.' : rows[r][c];
        }
    std::string map = "size 27 27\nground\n";
    for (const std::string& row : ground) map += row + "\n";
    Level level;
    std::string error;
    if (!parseRoomMap(map, "test map", level, error)) return "";
    // Texts are added after parsing, replacing any tile data already stored under the same key.
    for (const auto& [key, value] : texts) level.tileData[key] = value;
    return levelText(level);
}

uint32_t mapCellKey(const std::vector<std::string>& rows, int column, int row) {
    int dx = 0, dy = 0;
    // Without an '@' the offset stays 0, so the cell is keyed where it was written.
    mapOffset(rows, dx, dy);
    // The key is twice the cell's row-major index. With '@' at (13, 13), the offset is 0, and cell
    // (1, 2) gives 2 * (2 * 27 + 1) = 110.
    return static_cast<uint32_t>(2 * ((row + dy) * ROOM_SIZE + (column + dx)));
}

TempDataFolder::TempDataFolder() {
    // A process-wide counter added to a random number keeps names apart when several folders are
    // made.
    static std::atomic<int> counter{0};
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("runeglade_test_" + std::to_string(random()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_ / "build data" / "levels");
    std::filesystem::copy_file(runtimePath("build data/defaultSettings.txt"),
                               path_ / "build data" / "defaultSettings.txt");
}

TempDataFolder::~TempDataFolder() {
    std::error_code ignored;
    // Removal errors are collected rather than thrown, so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

void TempDataFolder::writeRoom(int number, const std::string& levelText) const {
    // Binary mode writes the level text byte for byte.
    std::ofstream file(path_ / "build data" / "levels" / (std::to_string(number) + ".txt"), std::ios::binary);
    file << levelText;
}

// The old directory is captured before the switch, so the destructor can return to it.
WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(previous_); }
