/*
 * Reads replay files into Replay records and plays them through the simulator in a throw-away data
 * folder. readReplay handles one keyword per line, except inside a map block, whose rows are kept
 * as they are until a line reading "end". playReplay chooses the room source in a fixed order: new
 * game, game room number, room map file, then the drawn map. When it builds a room, it writes that
 * room under a fixed number, then appends the replay's own arguments and its moves. A "text" line
 * is keyed through mapCellKey on the map rows read so far, so it belongs after its map.
 */
#include "support_code/replays.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/level.h"
#include "persistence/level_file.h"
#include "game/room_map.h"
#include "support_code/room_maps.h"
#include "support_code/test_paths.h"

namespace {

// The room number under which a built room is written and started.
constexpr int REPLAY_ROOM = 200;

// Splits on any whitespace: "  a  b " gives {"a", "b"}.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

}  // namespace

std::string readReplay(const std::filesystem::path& path, Replay& replay) {
    std::ifstream file(path);
    bool inMap = false;
    for (std::string line; std::getline(file, line);) {
        // Inside a map block, blank lines and lines starting with '#' are kept as map rows.
        if (inMap) {
            if (line == "end") inMap = false;
            else replay.map.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::size_t space = line.find(' ');
        std::string keyword = line.substr(0, space);
        // A keyword with no space after it, such as "newgame", gets an empty rest.
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (keyword == "map") {
            inMap = true;
        } else if (keyword == "newgame") {
            replay.newGame = true;
        } else if (keyword == "roommap") {
            replay.roomMapFile = rest;
        } else if (keyword == "room") {
            // std::stoi throws on text that is not a number, so a bad "room" or "status" line ends
            // the read with an exception rather than a returned line.
            replay.gameRoom = std::stoi(rest);
        } else if (keyword == "text") {
            std::istringstream in(rest);
            int column = 0, row = 0;
            in >> column >> row;
            std::string text;
            // "text 3 4 Hello there" gives column 3, row 4 and the text "Hello there"; leading
            // whitespace before the text is skipped.
            std::getline(in >> std::ws, text);
            // The key depends on where the map's '@' lies, so the map must already be read.
            replay.texts[mapCellKey(replay.map, column, row)] = text;
        } else if (keyword == "args") {
            for (const std::string& word : words(rest)) replay.arguments.push_back(word);
        } else if (keyword == "moves") {
            // Several "moves" lines are joined with nothing between them.
            replay.moves += rest;
        } else if (keyword == "expect") {
            replay.expected.push_back(rest);
        } else if (keyword == "status") {
            replay.status = std::stoi(rest);
        } else {
            // An unknown keyword ends the read, and the whole line is returned as the error.
            return line;
        }
    }
    // A file that cannot be opened reads no lines and so also returns "".
    return inMap ? "map without end" : "";
}

std::vector<std::string> replayNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fixturePath("replays")))
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting gives the tests a stable order.
    std::sort(names.begin(), names.end());
    return names;
}

ToolRun playReplay(const Replay& replay) {
    TempDataFolder data;
    std::vector<std::string> arguments;
    if (replay.newGame) {
        // A new game uses the build's own data folder, while the empty TempDataFolder still serves
        // as APPDATA through runTool below.
        arguments = {"--data", runtimePath(".")};
    } else if (replay.gameRoom >= 0) {
        arguments = {"--data", runtimePath("."), "--room", std::to_string(replay.gameRoom)};
    } else if (!replay.roomMapFile.empty()) {
        Level level;
        std::string error;
        std::ifstream file(fixturePath("levels/" + replay.roomMapFile));
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // The room map's parse error becomes the run's output, with status -1.
        if (!parseRoomMap(text, replay.roomMapFile, level, error)) return {-1, error};
        data.writeRoom(REPLAY_ROOM, levelText(level));
        arguments = {"--data", data.path().string(), "--room", std::to_string(REPLAY_ROOM)};
    } else {
        const std::string room = roomFileFromMap(replay.map, replay.texts);
        // No simulator is run for a map that cannot be turned into a room.
        if (room.empty()) return {-1, "the map needs an '@' and known characters"};
        data.writeRoom(REPLAY_ROOM, room);
        arguments = {"--data", data.path().string(), "--room", std::to_string(REPLAY_ROOM)};
    }
    arguments.insert(arguments.end(), replay.arguments.begin(), replay.arguments.end());
    // The moves string is passed as a single word, whatever spaces it holds.
    arguments.insert(arguments.end(), {"--moves", replay.moves});
    return runTool(runtimePath("runeglade-sim"), arguments, data.path().string());
}
