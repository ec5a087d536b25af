// runeglade-sim: plays the game turn by turn without a display and prints the
// outcome as one JSON object, alone on standard output (every other message
// goes to standard error). It loads the data like the game (settings schema
// and settings file, level files) and starts as the game does (the save game
// read, a new or restored game), or enters one room as the editor's play-test
// does; then it plays a script of inputs through the game manager's own turn
// code. With --screenshot it also draws the room through the game's renderer.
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
#include "game/saved_game.h"
#include "game/snapshot.h"
#include "persistence/settings.h"
#include "render/game_scene.h"
#include "shell/platform.h"
#include "ui/key_names.h"
#include "screenshot.h"
#include "undo_soak.h"

using enum GAME_MANAGER_INPUT;

namespace {

// The exit statuses listed at the end of USAGE; main returns them as they are, so the text and
// these values must change together.
constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_MISSING_ROOM = 1;
// Seed given to std::srand when --seed is absent, so two runs with the same arguments make the
// same random choices.
constexpr unsigned DEFAULT_SEED = 1;
// A script step that lets time pass instead of playing an input.
constexpr GAME_MANAGER_INPUT WAIT = static_cast<GAME_MANAGER_INPUT>(0xFF);
constexpr int EXIT_NO_SCREENSHOT = 3;
constexpr int EXIT_UNDO_MISMATCH = 4;
constexpr int EXIT_HELP = -1;  // --help was printed: exit 0
// Time that one 'w' step of the script hands to runEndingWalk; the usage text promises 250 ms, so
// changing it changes what recorded scripts do.
constexpr float ENDING_WAIT_MS = 250.0f;
constexpr long DEFAULT_FRAMES = 60;
// Upper bound of each --size side, passed to parseNumber as its max; the error message quotes the
// same 8192.
constexpr long MAX_PICTURE_SIDE = 8192;

// Printed to stdout by --help and to stderr after every argument error. It lists the JSON keys
// that printOutcome writes, so a new key belongs in both.
const char USAGE[] =
    "usage: runeglade-sim [--room N] [--data DIR] [--fog] [--unlock NAMES] [--moves SCRIPT] [--seed N]\n"
    "                    [--set NAME=VALUE] [--save] [--fuzz N]\n"
    "                    [--screenshot FILE.png [--size WxH] [--frames N] [--zoom] [--unbatched]] [--help]\n"
    "  --data DIR      folder holding \"build data/\" (default: the simulator's own folder)\n"
    "  --room N        room number to enter (0 to 255); without it the game starts as it does:\n"
    "                  the save game is read and continued, or a new game begins in room 4\n"
    "  --fog           cover the room in fog as a run does\n"
    "  --unlock NAMES  comma-separated spell names to unlock and show before the moves\n"
    "  --moves SCRIPT  u r d l (directions), a (action), z (undo), w (250 ms pass: the ending\n"
    "                  walk takes a step); white space ignored\n"
    "  --seed N        seed of the random number generator (default 1)\n"
    "  --set NAME=VALUE  give a setting a value for this run (repeatable)\n"
    "  --save          save as the game does while playing and after the moves (the save folder is\n"
    "                  $APPDATA, else $XDG_DATA_HOME, else ~/.local/share, + \"Quiet Fern Studios/Runeglade/\")\n"
    "  --fuzz N        after the moves, play N frames of the gameplay fuzzer and check that\n"
    "                  every undo gives back the earlier state exactly (exit 4 when one does not)\n"
    "  --screenshot FILE.png  after the moves, render the game scene into FILE.png (needs a display)\n"
    "  --size WxH      window size of the screenshot (default 960x540)\n"
    "  --frames N      frames rendered before the picture is taken (default 60)\n"
    "  --zoom          turn the zoomed camera on before the frames\n"
    "  --unbatched     draw every sprite from a texture of its own in a draw call of its own,\n"
    "                  and every tile each frame (a reference picture for the batched renderer\n"
    "                  and the board's kept layer pictures)\n"
    "  --help          print this text and exit\n"
    "Exit status: 0 done, 1 room missing, 2 bad arguments, 3 no screenshot, 4 an undo mismatch.\n"
    "The JSON keys: room x y form tiny facing worldFlipped starsRemaining spells objects history\n"
    "dropped trophyBits (64 hex characters, byte 0 first) hasGame switchFlipped creditsReached\n"
    "undoMismatches turnsPlayed undosPlayed undosChecked (the --fuzz counts; undos are checked\n"
    "when the state they go back to was recorded during the run) state.\n";

// Everything parseArguments reads; each default here is what a run without that flag gets. room
// stays -1 without --room, which main takes as starting the game the normal way.
struct Options {
    std::string dataFolder;
    int room = -1;
    bool fog = false;
    std::vector<std::string> unlock;
    std::vector<GAME_MANAGER_INPUT> moves;
    unsigned seed = DEFAULT_SEED;
    // Name and value of each --set in command-line order; main applies them in that order, so a
    // later --set of the same name wins.
    std::vector<std::pair<std::string, long>> settings;
    std::string screenshot;
    int width = 960, height = 540;
    int frames = DEFAULT_FRAMES;
    bool zoom = false;
    bool save = false;
    long fuzzFrames = 0;
    bool unbatched = false;
};

// Prints the message and the whole usage to stderr and returns status 2, so every caller can write
// return badArguments(...).
int badArguments(const std::string& message) {
    std::fprintf(stderr, "runeglade-sim: %s\n%s", message.c_str(), USAGE);
    return EXIT_BAD_ARGUMENTS;
}

// Accepts 1 to 10 decimal digits with no sign or spaces, and fails when the result exceeds max.
// value is written even on failure, so callers must not use it then. Example: "300" with max 255
// fails, "0" gives 0.
bool parseNumber(std::string_view text, long max, long& value) {
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= max;
}

// Splits at commas and drops empty pieces: "a,,b," gives a and b, and "" gives nothing. The loop
// runs while start <= size so the piece after the last comma is taken; start then passes size and
// the loop ends.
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
    // Flags may come in any order; a repeated flag overwrites the earlier value, except --set and
    // --moves, which add to what came before.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as this flag's value and moves i past it, so the value is never
        // read as a flag; false when the flag is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        long number = 0;
        if (arg == "--help") {
            std::fputs(USAGE, stdout);
            return EXIT_HELP;
        } else if (arg == "--save") {
            options.save = true;
        } else if (arg == "--fuzz") {
            // Parsed straight into options.fuzzFrames; 0 is allowed and makes runUndoSoak play no
            // frames.
            if (!value(text) || !parseNumber(text, 100000, options.fuzzFrames))
                return badArguments("--fuzz needs a number of frames from 0 to 100000");
        } else if (arg == "--fog") {
            options.fog = true;
        } else if (arg == "--data") {
            if (!value(options.dataFolder)) return badArguments("--data needs a folder");
        } else if (arg == "--room") {
            if (!value(text) || !parseNumber(text, 255, number))
                return badArguments("--room needs a room number from 0 to 255");
            options.room = static_cast<int>(number);
        } else if (arg == "--seed") {
            // 4294967295 is 2^32 - 1, the largest seed the unsigned cast below can hold.
            if (!value(text) || !parseNumber(text, 4294967295L, number))
                return badArguments("--seed needs a non-negative number");
            options.seed = static_cast<unsigned>(number);
        } else if (arg == "--set") {
            // Splits at the first '='. A missing '=', an empty name or a value that is not plain
            // digits fails. Example: fullscreen=0 gives the name fullscreen and the value 0, while
            // =5 fails because equals is 0. The name is checked against the settings only later,
            // in main.
            std::size_t equals = std::string::npos;
            if (value(text)) equals = text.find('=');
            if (equals == std::string::npos || equals == 0 || !parseNumber(text.substr(equals + 1), 2147483647L, number))
                return badArguments("--set needs NAME=VALUE with a non-negative number");
            options.settings.emplace_back(text.substr(0, equals), number);
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot) || options.screenshot.empty())
                return badArguments("--screenshot needs a file name");
        } else if (arg == "--size") {
            // Splits at the first lowercase 'x', and both sides must be from 1 to 8192. Example:
            // 1280x720 gives 1280 and 720, while 1280x0 and 1280X720 fail.
            long width = 0, height = 0;
            std::size_t x = std::string::npos;
            if (value(text)) x = text.find('x');
            if (x == std::string::npos || !parseNumber(text.substr(0, x), MAX_PICTURE_SIDE, width) ||
                !parseNumber(text.substr(x + 1), MAX_PICTURE_SIDE, height) || width == 0 || height == 0)
                return badArguments("--size needs WxH, each from 1 to 8192");
            options.width = static_cast<int>(width);
            options.height = static_cast<int>(height);
        } else if (arg == "--frames") {
            // Zero is refused so that writeScreenshot renders at least one frame before it reads
            // the pixels.
            if (!value(text) || !parseNumber(text, 100000, number) || number == 0)
                return badArguments("--frames needs a number from 1 to 100000");
            options.frames = static_cast<int>(number);
        } else if (arg == "--zoom") {
            options.zoom = true;
        } else if (arg == "--unbatched") {
            options.unbatched = true;
        } else if (arg == "--unlock") {
            if (!value(text)) return badArguments("--unlock needs spell names");
            // Replaces any earlier --unlock; the names are matched against the player's spells in
            // main, after the game has started.
            options.unlock = splitNames(text);
        } else if (arg == "--moves") {
            if (!value(text)) return badArguments("--moves needs a script");
            // Each letter adds one input, with WAIT for 'w'. White space is skipped so scripts can
            // be spaced out; any other character, capitals included, fails the whole parse.
            for (char c : text) {
                switch (c) {
                    case 'u': options.moves.push_back(UP); break;
                    case 'r': options.moves.push_back(RIGHT); break;
                    case 'd': options.moves.push_back(DOWN); break;
                    case 'l': options.moves.push_back(LEFT); break;
                    case 'a': options.moves.push_back(ACTION); break;
                    case 'z': options.moves.push_back(UNDO); break;
                    case 'w': options.moves.push_back(WAIT); break;
                    case ' ': case '\t': case '\n': case '\r': break;
                    default: return badArguments(std::string("unknown move letter '") + c + "' in --moves");
                }
            }
        } else {
            return badArguments("unknown argument " + std::string(arg));
        }
    }
    return 0;
}

// Writes the bytes into text through the snapshot module's hex writer.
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

// Builds the whole object in one string, prints it as a single line and flushes it, so the outcome
// is written out before the screenshot step runs. The keys come in the order USAGE lists them.
void printOutcome(std::FILE* results, GameManager& game, int dropped, const UndoSoakCounts& soak) {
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
    // Counts only the history records that hold snapshot data, while records counts all of them,
    // so the two differ when some records carry no data.
    std::size_t snapshots = 0;
    for (const SnapshotRecord& record : game.history()) snapshots += record.hasData() ? 1 : 0;
    out += "],\"history\":{\"records\":" + std::to_string(game.history().size()) +
           ",\"snapshots\":" + std::to_string(snapshots) + "}";
    out += ",\"dropped\":" + std::to_string(dropped);
    out += ",\"trophyBits\":\"" + trophyBitsHex(game.saveGame->trophies) + "\"";
    out += std::string(",\"hasGame\":") + jsonBool(game.saveGame->hasGame);
    out += std::string(",\"switchFlipped\":") + jsonBool(game.saveGame->switchFlipped);
    out += std::string(",\"creditsReached\":") + jsonBool(game.creditsReached);
    out += ",\"undoMismatches\":" + std::to_string(soak.mismatches);
    out += ",\"turnsPlayed\":" + std::to_string(soak.turns) + ",\"undosPlayed\":" + std::to_string(soak.undos) +
           ",\"undosChecked\":" + std::to_string(soak.undosChecked);
    // The full current snapshot at CURRENT_SNAPSHOT_VERSION in hex, so two runs can be compared
    // byte for byte.
    out += ",\"state\":\"" + hexOf(writeSnapshot(game, CURRENT_SNAPSHOT_VERSION)) + "\"}";
    std::fprintf(results, "%s\n", out.c_str());
    std::fflush(results);
}

}  // namespace

// The order matters: arguments are parsed first, so --help and usage errors print before anything
// is loaded. Then the results stream is taken, the data folder entered, settings loaded, the
// optional window opened, the game started, the script and fuzzer played, and the outcome printed
// before any screenshot.
int main(int argc, char** argv) {
    Options options;
    if (int status = parseArguments(argc, argv, options)) return status == EXIT_HELP ? 0 : status;
    std::FILE* results = divertStandardOutput();
    std::string folder = options.dataFolder.empty() ? executableFolder() : options.dataFolder;
    // Entered before anything is loaded; an empty folder skips the change.
    if (!folder.empty() && !enterFolder(folder)) return badArguments("cannot enter the data folder " + folder);
    std::srand(options.seed);

    // settings lives for the whole run, since game.settings and, with --screenshot,
    // frameView.settings keep pointers to it.
    static SettingsTable settings;
    useKeyboardKeyNames();
    settings.loadSchema();
    settings.loadFile();
    // Applied after loadFile, so --set overrides the settings file for this run only. An unknown
    // name ends the run with status 2. A --set of fullscreen is overridden again when the
    // screenshot window turns that setting off.
    for (const auto& [name, number] : options.settings) {
        Setting* setting = settings.lookup(name);
        if (!setting) return badArguments("unknown setting " + name + " in --set");
        // parseNumber capped the value at 2147483647, so the cast to int32_t keeps it.
        setting->value = static_cast<int32_t>(number);
    }
    // The window comes first: every image the room asks for then lands in its context.
    if (!options.screenshot.empty() && !openScreenshotWindow(options.width, options.height, settings, !options.unbatched))
        return EXIT_NO_SCREENSHOT;
    static Level level;
    static GameManager game(level);
    game.settings = &settings;
    // The game saves as it travels; the simulator writes only when asked.
    game.writesSaves = options.save;

    // With --room the room is entered as for a play-test; a room that cannot be entered ends the
    // run with status 1.
    if (options.room >= 0) {
        if (!enterRoomForPlayTest(game, static_cast<uint8_t>(options.room), options.fog)) return EXIT_MISSING_ROOM;
    } else {
        loadGame(game);
        startGame(game);
        // A new game seeds with the time; the simulator stays reproducible.
        std::srand(options.seed);
    }
    for (const std::string& name : options.unlock) {
        SpellRecord* spell = nullptr;
        for (SpellRecord& s : game.player.spells)
            if (s.name == name) spell = &s;
        if (!spell) return badArguments("unknown spell name " + name + " in --unlock");
        spell->unlocked = 1;
        spell->shown = 1;
    }
    // Only the --room path pushes a record here, and it comes after the unlocks, so the record is
    // taken with them applied.
    if (options.room >= 0) game.pushHistory(NONE, false, nullptr);

    // Counts script inputs that checkMove refused: they play no turn and are reported as
    // "dropped". WAIT steps are never counted, and outside the ending they do nothing.
    int dropped = 0;
    for (GAME_MANAGER_INPUT input : options.moves) {
        if (input == WAIT) {
            if (game.endingMode) runEndingWalk(game, ENDING_WAIT_MS);
            continue;
        }
        Player::MOVE_TYPE moveType = game.player.checkMove(input);
        if (moveType == Player::NONE) {
            ++dropped;
            continue;
        }
        game.processInput(input, moveType, false);
    }
    // Runs even without --fuzz; with 0 frames it plays nothing and every count stays 0.
    const UndoSoakCounts soak = runUndoSoak(game, options.fuzzFrames);
    // Saved after the fuzz frames, so the save holds the state the JSON reports.
    if (options.save) saveGame(game, false);
    // Printed before the screenshot, whose frames run game.update and could change the state the
    // JSON reports.
    printOutcome(results, game, dropped, soak);
    if (!options.screenshot.empty()) {
        if (options.zoom) {
            // Zooming in starts from the player, as after an unzoomed frame.
            game.zoomed = true;
            gameView.cameraX = static_cast<float>(game.player.x);
            gameView.cameraY = static_cast<float>(game.player.y);
        }
        if (!writeScreenshot(game, options.screenshot, options.frames)) return EXIT_NO_SCREENSHOT;
    }
    // A mismatch gives status 4 only after the JSON and any screenshot have been written; a failed
    // screenshot returns 3 first.
    return soak.mismatches ? EXIT_UNDO_MISMATCH : 0;
}
