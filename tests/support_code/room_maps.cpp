#include "support_code/room_maps.h"

#include <atomic>
#include <fstream>
#include <random>

#include "support_code/test_paths.h"

namespace {

constexpr int ROOM_SIZE = 27;
constexpr int HOME = 13;

struct Cell {
    uint8_t ground;
    uint8_t overlay;
};

bool cellOf(char c, Cell& cell) {
    static const std::map<char, Cell> legend = {
        {'#', {1, 0}},  {'.', {0, 0}},  {'@', {0, 0}},  {'B', {2, 0}},  {'G', {3, 0}},  {'g', {4, 0}},
        {'R', {5, 0}},  {'f', {6, 0}},  {'h', {8, 0}},  {'k', {9, 0}},  {'F', {10, 0}}, {'L', {11, 0}},
        {'z', {12, 0}}, {'w', {13, 0}}, {'b', {14, 0}}, {'V', {15, 0}}, {'*', {18, 0}}, {'c', {21, 0}},
        {'N', {22, 0}}, {'C', {23, 0}}, {'S', {24, 0}}, {'H', {0, 25}}, {'s', {27, 0}}, {'=', {30, 0}},
        {':', {31, 0}}, {'~', {0, 16}},
    };
    auto found = legend.find(c);
    if (found == legend.end()) return false;
    cell = found->second;
    return true;
}

// The offset that puts the map's '@' on the home point; false without one.
bool mapOffset(const std::vector<std::string>& rows, int& dx, int& dy) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::size_t c = rows[r].find('@');
        if (c == std::string::npos) continue;
        dx = HOME - static_cast<int>(c);
        dy = HOME - static_cast<int>(r);
        return true;
    }
    return false;
}

}  // namespace

std::string roomFileFromMap(const std::vector<std::string>& rows, const std::map<uint32_t, std::string>& texts) {
    int dx = 0, dy = 0;
    if (!mapOffset(rows, dx, dy)) return "";
    std::vector<Cell> cells(ROOM_SIZE * ROOM_SIZE, Cell{1, 0});
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            Cell cell{};
            if (!cellOf(rows[r][c], cell)) return "";
            int x = static_cast<int>(c) + dx, y = static_cast<int>(r) + dy;
            if (x < 0 || y < 0 || x >= ROOM_SIZE || y >= ROOM_SIZE) return "";
            cells[y * ROOM_SIZE + x] = cell;
        }
    std::string text = std::to_string(ROOM_SIZE) + ";" + std::to_string(ROOM_SIZE) + ";";
    for (const Cell& cell : cells) text += std::to_string(cell.ground) + ";" + std::to_string(cell.overlay) + ";";
    for (const auto& [key, value] : texts) text += "\n" + std::to_string(key) + "\n" + value;
    return text;
}

uint32_t mapCellKey(const std::vector<std::string>& rows, int column, int row) {
    int dx = 0, dy = 0;
    mapOffset(rows, dx, dy);
    return static_cast<uint32_t>(2 * ((row + dy) * ROOM_SIZE + (column + dx)));
}

TempDataFolder::TempDataFolder() {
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
    std::filesystem::remove_all(path_, ignored);
}

void TempDataFolder::writeRoom(int number, const std::string& levelText) const {
    std::ofstream file(path_ / "build data" / "levels" / (std::to_string(number) + ".txt"), std::ios::binary);
    file << levelText;
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(previous_); }
