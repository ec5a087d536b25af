/*
 * Converts between a Level and its text room map. parseRoomMap splits the text into lines and
 * walks them with a Cursor. A size line must come first, followed in any order by one ground grid,
 * at most one overlay grid, text and key lines for tileData, and raw lines for bytes that have no
 * map character. Grids use one character per kind and layer, looked up through the character
 * tables, and each '!' cell must pair with exactly one raw line. roomMapText writes the same form
 * back and puts the raw lines last.
 */
#include "game/room_map.h"

#include <charconv>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "game/tile_kind.h"
#include "persistence/level_file.h"

namespace {

// One character per kind and layer; the orbs use the digit of their spell.
// 0 marks the overlay kinds, which have no ground character.
constexpr char GROUND_CHARS[TILE_KIND_COUNT] = {
    '.', '#', 'b', 'G', 'g', 'R', 'f', 0,    // empty wall bush gateLocked gateOpen rock flower (flame)
    '0', '1', '2', '3', '4', '5', '6', 'v',  // orbHome to orbBush, void
    0,   'h', '*', 'E', 'T', '7', 'n', 'x',  // (fog) homeSymbol star end trophy orbCancel note wallCrack
    's', 0,   'e', 'o', 'O', 'W', '~', ',',  // switch (switchHide) exit stone compactStone trophyWarp water sand
};
// Overlay characters and their kinds share an index across these two arrays; kindOfChar and
// roomMapChar both rely on that pairing.
constexpr const char* OVERLAY_KINDS = ".^?H";  // empty, flame, fog, switchHide
constexpr uint8_t OVERLAY_KIND_VALUES[] = {TILE_EMPTY, TILE_FLAME, TILE_FOG, TILE_SWITCH_HIDE};
// '!' appears in neither table, so in a grid it can only mean a raw cell.
constexpr char RAW_CHAR = '!';  // a byte with no character, given by a "raw" line

// Reading state shared by parseRoomMap and readGrid: lines are consumed in order through next, and
// errors go into the caller's string.
struct Cursor {
    const std::string& source;
    std::vector<std::string> lines;
    size_t next = 0;  // index of the next unread line
    std::string& error;

    // Reports 1-based line numbers and always returns false, so callers can return its result
    // directly.
    bool fail(size_t lineIndex, const std::string& problem) {
        error = source + ":" + std::to_string(lineIndex + 1) + ": " + problem;
        return false;
    }
};

// Lines end at line feeds. A map saved with CR LF line ends (every line feed
// preceded by a carriage return) loses one carriage return per line; in any
// other map a carriage return is part of its line, so a text ending in one
// keeps it.
std::vector<std::string> splitLines(const std::string& text) {
    // CR LF handling applies only when every line feed follows a carriage return: with 3 line
    // feeds and only 2 CR LF pairs, every carriage return is kept.
    size_t lineFeeds = 0, crlfs = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\n') continue;
        lineFeeds++;
        if (i > 0 && text[i - 1] == '\r') crlfs++;
    }
    const bool crlf = lineFeeds > 0 && crlfs == lineFeeds;
    std::vector<std::string> lines;
    std::string line;
    std::istringstream stream(text);
    // getline yields no empty last piece for text ending in a line feed, so no empty final line is
    // added.
    while (std::getline(stream, line)) {
        if (crlf && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Splits off the first space-separated word of `rest`.
std::string takeWord(std::string& rest) {
    // Leading spaces are skipped, but only the one space after the word is consumed, so a text
    // value keeps any further spaces: "text 3 2  hi" leaves " hi".
    size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) {
        rest.clear();
        return {};
    }
    size_t end = rest.find(' ', start);
    std::string word = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return word;
}

bool toNumber(const std::string& word, uint64_t& value) {
    if (word.empty()) return false;
    // The whole word must be consumed, so "12x", "-1" and "+1" fail, as does a number too large
    // for 64 bits.
    auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
    return problem == std::errc() && end == word.data() + word.size();
}

uint8_t kindOfChar(int layer, char c, bool& known) {
    known = true;
    if (layer == 0) {
        // The c != 0 test keeps a zero character from matching the 0 entries of the overlay kinds.
        for (int kind = 0; kind < TILE_KIND_COUNT; kind++)
            if (c != 0 && GROUND_CHARS[kind] == c) return static_cast<uint8_t>(kind);
    } else {
        for (int i = 0; i < 4; i++)
            if (OVERLAY_KINDS[i] == c) return OVERLAY_KIND_VALUES[i];
    }
    // Unknown characters give kind 0 with known false, so callers must check known and not the
    // kind.
    known = false;
    return 0;
}

bool readGrid(Cursor& in, Level& level, int layer, std::set<std::pair<uint32_t, int>>& rawCells) {
    const char* name = layer == 0 ? "ground" : "overlay";
    for (uint32_t y = 0; y < level.H; y++) {
        // Running out of lines in the middle of a grid is reported against the last line of the
        // text.
        if (in.next >= in.lines.size())
            return in.fail(in.lines.size() - 1, std::string(name) + " grid ends after " + std::to_string(y) + " of " +
                                                    std::to_string(level.H) + " rows");
        const size_t lineIndex = in.next++;
        const std::string& row = in.lines[lineIndex];
        // Rows must be exactly W characters long; trailing spaces count toward the length.
        if (row.size() != level.W)
            return in.fail(lineIndex, std::string(name) + " row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                                          " characters, the room is " + std::to_string(level.W) + " wide");
        for (uint32_t x = 0; x < level.W; x++) {
            // '!' cells are only recorded here; their byte comes from the matching raw line, which
            // this loop never overwrites.
            if (row[x] == RAW_CHAR) {
                rawCells.insert({y * level.W + x, layer});
                continue;
            }
            bool known = false;
            uint8_t kind = kindOfChar(layer, row[x], known);
            if (!known)
                return in.fail(lineIndex, "unknown " + std::string(name) + " character '" + std::string(1, row[x]) +
                                              "' in column " + std::to_string(x + 1));
            level.setTile(static_cast<int32_t>(x), static_cast<int32_t>(y), layer, kind);
        }
    }
    return true;
}

}  // namespace

bool roomMapCell(char c, uint8_t& ground, uint8_t& overlay) {
    bool known = false;
    // Ground is tried first, so '.' reads as empty ground under an empty overlay.
    ground = kindOfChar(0, c, known);
    overlay = TILE_EMPTY;
    if (known) return true;
    overlay = kindOfChar(1, c, known);
    return known;
}

char roomMapChar(int layer, uint8_t kind) {
    // Kinds beyond the table, and the kinds that exist only as overlays, have no ground character.
    if (layer == 0) return kind < TILE_KIND_COUNT ? GROUND_CHARS[kind] : 0;
    for (int i = 0; i < 4; i++)
        if (OVERLAY_KIND_VALUES[i] == kind) return OVERLAY_KINDS[i];
    return 0;
}

bool parseRoomMap(const std::string& text, const std::string& source, Level& level, std::string& error) {
    Cursor in{source, splitLines(text), 0, error};
    bool sized = false, hasGround = false, hasOverlay = false;
    std::set<std::pair<uint32_t, int>> rawCells;   // (cell, layer) marked with the raw character
    std::set<std::pair<uint32_t, int>> rawGiven;   // (cell, layer) given by a raw line
    // Size and tileData are cleared first, so nothing of the previous level survives the parse.
    level.resize(0, 0);
    level.tileData.clear();
    while (in.next < in.lines.size()) {
        const size_t lineIndex = in.next++;
        std::string rest = in.lines[lineIndex];
        // Comment lines and blank or all-space lines are skipped between statements, but not
        // inside a grid, whose rows readGrid takes as they come.
        if (rest.rfind("//", 0) == 0 || rest.find_first_not_of(' ') == std::string::npos) continue;
        const std::string word = takeWord(rest);
        // Any other line before the size line fails, because grids and coordinates need the size.
        if (word != "size" && !sized) return in.fail(lineIndex, "\"" + word + "\" before the room's size line");
        if (word == "size") {
            uint64_t w = 0, h = 0;
            if (sized) return in.fail(lineIndex, "a second size line");
            if (!toNumber(takeWord(rest), w) || !toNumber(takeWord(rest), h) || !rest.empty() || w == 0 || h == 0)
                return in.fail(lineIndex, "size needs a width and a height above 0");
            // Each side is bounded first, so the product cannot wrap.
            if (w > MAX_LEVEL_CELLS || h > MAX_LEVEL_CELLS || w * h > MAX_LEVEL_CELLS) return in.fail(lineIndex, "the room is too large");
            level.resize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
            sized = true;
        } else if (word == "ground" || word == "overlay") {
            bool& seen = word == "ground" ? hasGround : hasOverlay;
            if (seen) return in.fail(lineIndex, "a second " + word + " grid");
            if (!rest.empty()) return in.fail(lineIndex, word + " takes no value");
            seen = true;
            // readGrid consumes the next H lines directly, advancing the shared cursor.
            if (!readGrid(in, level, word == "ground" ? 0 : 1, rawCells)) return false;
        } else if (word == "text" || word == "key") {
            uint64_t x = 0, y = 0, key = 0;
            if (word == "text") {
                if (!toNumber(takeWord(rest), x) || !toNumber(takeWord(rest), y))
                    return in.fail(lineIndex, "text needs the cell's x and y, then its text");
                if (x >= level.W || y >= level.H) return in.fail(lineIndex, "text for a cell outside the room");
                // Text keys are twice the cell index: in a 10-wide room, cell (3, 2) gets key 2 *
                // (2 * 10 + 3) = 46.
                key = 2 * (y * level.W + x);
            } else if (!toNumber(takeWord(rest), key) || key > UINT32_MAX) {
                return in.fail(lineIndex, "key needs a number up to 4294967295, then its text");
            }
            // An empty text is refused here, which is why roomMapText skips empty values.
            if (rest.empty()) return in.fail(lineIndex, word + " without its text");
            // emplace fails on a key already present, whether it came from a text line or a key
            // line.
            if (!level.tileData.emplace(static_cast<uint32_t>(key), rest).second)
                return in.fail(lineIndex, "a second text for key " + std::to_string(key));
        } else if (word == "raw") {
            uint64_t x = 0, y = 0, layer = 0, value = 0;
            if (!toNumber(takeWord(rest), x) || !toNumber(takeWord(rest), y) || !toNumber(takeWord(rest), layer) ||
                !toNumber(takeWord(rest), value) || !rest.empty() || layer > 1 || value > 255)
                return in.fail(lineIndex, "raw needs x, y, a layer (0 or 1) and a byte value");
            if (x >= level.W || y >= level.H) return in.fail(lineIndex, "raw for a cell outside the room");
            const std::pair<uint32_t, int> cell{static_cast<uint32_t>(y * level.W + x), static_cast<int>(layer)};
            if (!rawGiven.insert(cell).second) return in.fail(lineIndex, "a second raw value for the same cell and layer");
            // A raw line may come before its grid, because the grid skips '!' cells and so leaves
            // the raw byte in place.
            level.setTile(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int>(layer), static_cast<uint8_t>(value));
        } else {
            return in.fail(lineIndex, "unknown line \"" + word + "\"");
        }
    }
    if (!sized) return in.fail(in.lines.empty() ? 0 : in.lines.size() - 1, "the map has no size line");
    if (!hasGround) return in.fail(in.lines.size() - 1, "the map has no ground grid");
    // The two sets must match exactly: a '!' without a raw line, or a raw line whose cell is not
    // '!' in that layer, fails.
    if (rawCells != rawGiven) {
        error = source + ": every '!' in a grid needs exactly one raw line for its cell and layer, and each raw line a '!'";
        return false;
    }
    return true;
}

std::string roomMapText(const Level& level) {
    std::string text = "// Room map, format in assets/levels/README.md\nsize " + std::to_string(level.W) + " " +
                       std::to_string(level.H) + "\n";
    std::string raws;
    for (int layer = 0; layer < 2; layer++) {
        text += layer == 0 ? "ground\n" : "overlay\n";
        for (uint32_t y = 0; y < level.H; y++) {
            for (uint32_t x = 0; x < level.W; x++) {
                const uint8_t kind = level.tileAt(static_cast<int32_t>(x), static_cast<int32_t>(y), layer);
                const char c = roomMapChar(layer, kind);
                // A kind without a character is written as '!', and its raw line is collected for
                // the end.
                text += c ? c : RAW_CHAR;
                if (!c)
                    raws += "raw " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(layer) + " " +
                            std::to_string(kind) + "\n";
            }
            text += '\n';
        }
    }
    for (const auto& [key, value] : level.tileData) {
        // Skipped because parseRoomMap refuses a text line without its text.
        if (value.empty()) continue;
        // Computed in 64 bits, so W * H cannot wrap.
        const uint64_t cells = static_cast<uint64_t>(level.W) * level.H;
        // Even keys inside the room are written as a text line, so key 46 in a 10-wide room gives
        // "text 3 2"; other keys stay as key lines.
        if (key % 2 == 0 && key / 2 < cells)
            text += "text " + std::to_string(key / 2 % level.W) + " " + std::to_string(key / 2 / level.W) + " " + value + "\n";
        else
            text += "key " + std::to_string(key) + " " + value + "\n";
    }
    // Raw lines go after the grids; the parser accepts them anywhere after the size line.
    return text + raws;
}
