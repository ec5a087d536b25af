// runeglade-sim: plays a room turn by turn without a display and prints the
// outcome as one JSON object. It loads the data like the game (settings schema
// and settings file, level files), enters a room as the editor's play-test
// does, and plays a script of inputs through the game manager's own turn code.
// With --screenshot it also draws the room through the game's renderer.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_entry.h"
#include "game/room_flow.h"
#include "game/snapshot.h"
#include "persistence/settings.h"
#include "render/game_scene.h"
#include "shell/platform.h"
#include "ui/key_names.h"
#include "screenshot.h"

namespace {

constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_MISSING_ROOM = 1;
constexpr unsigned DEFAULT_SEED = 1;
constexpr int EXIT_NO_SCREENSHOT = 3;
constexpr long DEFAULT_FRAMES = 60;
constexpr long MAX_PICTURE_SIDE = 8192;

const char USAGE[] =
    "usage: runeglade-sim --room N [--data DIR] [--fog] [--unlock NAMES] [--moves SCRIPT] [--seed N]\n"
    "                    [--set NAME=VALUE] [--screenshot FILE.png [--size WxH] [--frames N] [--zoom]]\n"
    "  --data DIR      folder holding \"build data/\" (default: the simulator's own folder)\n"
    "  --room N        room number to enter (0 to 255)\n"
    "  --fog           cover the room in fog as a run does\n"
    "  --unlock NAMES  comma-separated spell names to unlock and show before the moves\n"
    "  --moves SCRIPT  u r d l (directions), a (action), z (undo); white space ignored\n"
    "  --seed N        seed of the random number generator (default 1)\n"
    "  --set NAME=VALUE  give a setting a value for this run (repeatable)\n"
    "  --screenshot FILE.png  after the moves, render the game scene into FILE.png (needs a display)\n"
    "  --size WxH      window size of the screenshot (default 960x540)\n"
    "  --frames N      frames rendered before the picture is taken (default 60)\n"
    "  --zoom          turn the zoomed camera on before the frames\n";

struct Options {
    std::string dataFolder;
    int room = -1;
    bool fog = false;
    std::vector<std::string> unlock;
    std::vector<uint8_t> moves;
    unsigned seed = DEFAULT_SEED;
    std::vector<std::pair<std::string, long>> settings;
    std::string screenshot;
    int width = 960, height = 540;
    int frames = DEFAULT_FRAMES;
    bool zoom = false;
};

int badArguments(const std::string& message) {
    std::fprintf(stderr, "runeglade-sim: %s\n%s", message.c_str(), USAGE);
    return EXIT_BAD_ARGUMENTS;
}

bool parseNumber(std::string_view text, long max, long& value) {
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= max;
}

std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) names.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

// Returns 0 on success, otherwise the exit status (after the message).
int parseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        long number = 0;
        if (arg == "--fog") {
            options.fog = true;
        } else if (arg == "--data") {
            if (!value(options.dataFolder)) return badArguments("--data needs a folder");
        } else if (arg == "--room") {
            if (!value(text) || !parseNumber(text, 255, number))
                return badArguments("--room needs a room number from 0 to 255");
            options.room = static_cast<int>(number);
        } else if (arg == "--seed") {
            if (!value(text) || !parseNumber(text, 4294967295L, number))
                return badArguments("--seed needs a non-negative number");
            options.seed = static_cast<unsigned>(number);
        } else if (arg == "--set") {
            std::size_t equals = std::string::npos;
            if (value(text)) equals = text.find('=');
            if (equals == std::string::npos || equals == 0 || !parseNumber(text.substr(equals + 1), 2147483647L, number))
                return badArguments("--set needs NAME=VALUE with a non-negative number");
            options.settings.emplace_back(text.substr(0, equals), number);
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot) || options.screenshot.empty())
                return badArguments("--screenshot needs a file name");
        } else if (arg == "--size") {
            long width = 0, height = 0;
            std::size_t x = std::string::npos;
            if (value(text)) x = text.find('x');
            if (x == std::string::npos || !parseNumber(text.substr(0, x), MAX_PICTURE_SIDE, width) ||
                !parseNumber(text.substr(x + 1), MAX_PICTURE_SIDE, height) || width == 0 || height == 0)
                return badArguments("--size needs WxH, each from 1 to 8192");
            options.width = static_cast<int>(width);
            options.height = static_cast<int>(height);
        } else if (arg == "--frames") {
            if (!value(text) || !parseNumber(text, 100000, number) || number == 0)
                return badArguments("--frames needs a number from 1 to 100000");
            options.frames = static_cast<int>(number);
        } else if (arg == "--zoom") {
            options.zoom = true;
        } else if (arg == "--unlock") {
            if (!value(text)) return badArguments("--unlock needs spell names");
            options.unlock = splitNames(text);
        } else if (arg == "--moves") {
            if (!value(text)) return badArguments("--moves needs a script");
            for (char c : text) {
                switch (c) {
                    case 'u': options.moves.push_back(UP); break;
                    case 'r': options.moves.push_back(RIGHT); break;
                    case 'd': options.moves.push_back(DOWN); break;
                    case 'l': options.moves.push_back(LEFT); break;
                    case 'a': options.moves.push_back(ACTION); break;
                    case 'z': options.moves.push_back(UNDO); break;
                    case ' ': case '\t': case '\n': case '\r': break;
                    default: return badArguments(std::string("unknown move letter '") + c + "' in --moves");
                }
            }
        } else {
            return badArguments("unknown argument " + std::string(arg));
        }
    }
    if (options.room < 0) return badArguments("--room is required");
    return 0;
}

std::string hexOf(std::vector<uint8_t> bytes) {
    std::string text;
    SnapshotStream stream = hexWritingStream(text);
    writeHex(stream, bytes.data(), bytes.size());
    return text;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

const char* jsonBool(bool value) { return value ? "true" : "false"; }

void printOutcome(GameManager& game, int dropped) {
    const Player& p = game.player;
    std::string out = "{";
    out += "\"room\":" + std::to_string(game.level.levelNumber);
    out += ",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y);
    out += ",\"form\":" + std::to_string(p.form) + ",\"tiny\":" + std::to_string(p.tiny);
    out += ",\"facing\":" + std::to_string(p.facing);
    out += std::string(",\"worldFlipped\":") + jsonBool(game.worldFlipped);
    out += ",\"starsRemaining\":" + std::to_string(game.starsRemaining);
    out += ",\"spells\":[";
    for (std::size_t i = 0; i < p.spells.size(); ++i) {
        const SpellRecord& s = p.spells[i];
        if (i) out += ",";
        out += "{\"name\":" + jsonString(s.name) + ",\"unlocked\":" + jsonBool(s.unlocked) +
               ",\"shown\":" + jsonBool(s.shown) + ",\"secret\":" + jsonBool(s.secret) +
               ",\"progress\":" + std::to_string(s.progress) + "}";
    }
    out += "],\"objects\":[";
    for (std::size_t i = 0; i < game.objects.size(); ++i) {
        const GameObject& o = *game.objects[i];
        if (i) out += ",";
        out += "{\"kind\":" + std::to_string(o.kind) + ",\"x\":" + std::to_string(o.x) +
               ",\"y\":" + std::to_string(o.y) + "}";
    }
    std::size_t snapshots = 0;
    for (const SnapshotRecord& record : game.history()) snapshots += record.hasData() ? 1 : 0;
    out += "],\"history\":{\"records\":" + std::to_string(game.history().size()) +
           ",\"snapshots\":" + std::to_string(snapshots) + "}";
    out += ",\"dropped\":" + std::to_string(dropped);
    out += ",\"state\":\"" + hexOf(writeSnapshot(game, CURRENT_SNAPSHOT_VERSION)) + "\"}";
    std::printf("%s\n", out.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int status = parseArguments(argc, argv, options)) return status;
    std::string folder = options.dataFolder.empty() ? executableFolder() : options.dataFolder;
    if (!folder.empty() && !enterFolder(folder)) return badArguments("cannot enter the data folder " + folder);
    std::srand(options.seed);

    static SettingsTable settings;
    useKeyboardKeyNames();
    settings.loadSchema();
    settings.loadFile();
    for (const auto& [name, number] : options.settings) {
        Setting* setting = settings.lookup(name);
        if (!setting) return badArguments("unknown setting " + name + " in --set");
        setting->value = static_cast<int32_t>(number);
    }
    // The window comes first: every image the room asks for then lands in its context.
    if (!options.screenshot.empty() && !openScreenshotWindow(options.width, options.height, settings))
        return EXIT_NO_SCREENSHOT;
    static Level level;
    static GameManager game(level);
    game.settings = &settings;
    game.hooks.completeRun = [&](bool isRedo) { completeRun(game, isRedo); };

    if (!enterRoomForPlayTest(game, static_cast<uint8_t>(options.room), options.fog)) return EXIT_MISSING_ROOM;
    for (const std::string& name : options.unlock) {
        SpellRecord* spell = nullptr;
        for (SpellRecord& s : game.player.spells)
            if (s.name == name) spell = &s;
        if (!spell) return badArguments("unknown spell name " + name + " in --unlock");
        spell->unlocked = 1;
        spell->shown = 1;
    }
    game.pushHistory(NONE, false, nullptr);

    int dropped = 0;
    for (uint8_t input : options.moves) {
        Player::MOVE_TYPE moveType = game.player.checkMove(input);
        if (moveType == Player::NONE) {
            ++dropped;
            continue;
        }
        game.processInput(input, moveType, false);
    }
    printOutcome(game, dropped);
    if (!options.screenshot.empty()) {
        if (options.zoom) {
            // Zooming in starts from the player, as after an unzoomed frame.
            game.zoomed = true;
            gameView.cameraX = static_cast<float>(game.player.x);
            gameView.cameraY = static_cast<float>(game.player.y);
        }
        std::fflush(stdout);
        if (!writeScreenshot(game, options.screenshot, options.frames)) return EXIT_NO_SCREENSHOT;
    }
    return 0;
}
