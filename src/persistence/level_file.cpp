#include "persistence/level_file.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "support/files.h"

namespace {

// Moves the cursor just behind the next ";" of the line, or to its end; a "\"
// hides the character after it.
void skipPastSeparator(const std::string& line, size_t& cursor) {
    while (cursor < line.size()) {
        char c = line[cursor++];
        if (c == ';') return;
        if (c == '\\' && cursor < line.size()) cursor++;
    }
}

// Reads an unsigned decimal at the cursor without moving it: leading spaces are
// skipped and reading stops at the first non-digit. Huge values saturate.
bool readUnsigned(const std::string& line, size_t cursor, uint32_t& value) {
    while (cursor < line.size() && (line[cursor] == ' ' || line[cursor] == '\t')) cursor++;
    if (cursor >= line.size() || line[cursor] < '0' || line[cursor] > '9') return false;
    uint64_t result = 0;
    while (cursor < line.size() && line[cursor] >= '0' && line[cursor] <= '9') {
        result = std::min<uint64_t>(result * 10 + (line[cursor++] - '0'), UINT32_MAX);
    }
    value = static_cast<uint32_t>(result);
    return true;
}

// Keys are written in decimal; as a reader of hand-edited files, a 0x prefix
// reads hexadecimal and a leading 0 octal. A line without a number gives 0.
uint32_t parseKey(const std::string& line) {
    return static_cast<uint32_t>(static_cast<int64_t>(std::strtoll(line.c_str(), nullptr, 0)));
}

bool parseTileLine(LevelData& level, const std::string& line, const std::string& source) {
    size_t cursor = 0;
    uint32_t w = 0, h = 0;
    readUnsigned(line, cursor, w);
    skipPastSeparator(line, cursor);
    readUnsigned(line, cursor, h);
    if (w == 0 || h == 0) {
        std::cout << "level file " << source << " has no room size; the room is empty\n";
        level.resizeTiles(0, 0);
        return false;
    }
    if (static_cast<uint64_t>(w) * h > MAX_LEVEL_CELLS) {
        std::cout << "level file " << source << " is too large (" << w << " x " << h << "); the room is empty\n";
        level.resizeTiles(0, 0);
        return false;
    }
    level.resizeTiles(w, h);
    for (uint8_t& tile : level.tiles) {
        uint32_t value = 0;
        skipPastSeparator(line, cursor);
        // A value above 255 keeps its low byte, as a byte store would.
        if (readUnsigned(line, cursor, value)) tile = static_cast<uint8_t>(value);
    }
    return true;
}

}  // namespace

std::string levelPath(uint8_t number) { return "build data/levels/" + std::to_string(number) + ".txt"; }

bool parseLevelLines(LevelData& level, const std::vector<std::string>& lines, bool keepTiles, const std::string& source) {
    bool ok = true;
    if (!keepTiles) {
        if (lines.empty() || lines[0].empty()) {
            std::cout << "level file " << source << " has no tile line; the room is empty\n";
            level.resizeTiles(0, 0);
            ok = false;
        } else {
            ok = parseTileLine(level, lines[0], source);
        }
    }
    level.tileData.clear();
    // A line end may carry a carriage return, which the file cannot tell from
    // one ending the text, so a text never ends in one: what is read is what
    // the next write and read give back.
    for (size_t i = 1; i + 1 < lines.size(); i += 2) {
        std::string text = lines[i + 1];
        while (!text.empty() && text.back() == '\r') text.pop_back();
        level.tileData[parseKey(lines[i])] = std::move(text);
    }
    return ok;
}

std::string levelText(const LevelData& level) {
    std::string text = std::to_string(level.W) + ";" + std::to_string(level.H) + ";";
    text.reserve(text.size() + level.tiles.size() * 3);
    for (uint8_t tile : level.tiles) {
        text += std::to_string(tile);
        text += ';';
    }
    for (const auto& [key, value] : level.tileData) {
        if (value.empty()) continue;
        text += '\n';
        text += std::to_string(key);
        text += '\n';
        text += value;
    }
    return text;
}

bool readLevelFile(LevelData& level, const std::string& path, bool keepTiles) {
    return parseLevelLines(level, readLines(path), keepTiles, path);
}

bool writeLevelFile(const LevelData& level, const std::string& path) { return writeFile(path, levelText(level)); }

void readLevel(LevelData& level, uint8_t number, bool keepTiles) {
    level.levelNumber = number;
    readLevelFile(level, levelPath(number), keepTiles);
}

bool writeLevel(const LevelData& level) { return writeLevelFile(level, levelPath(level.levelNumber)); }
