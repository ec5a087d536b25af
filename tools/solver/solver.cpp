// runeglade-solver: proves a room's puzzles by breadth-first search over the
// game's own turns. Every state is the game's snapshot (plus the switch flag,
// which the save game keeps instead); every edge is one input played through
// GameManager::processInput, so the search knows exactly the rules the game
// plays by. It finds the fewest inputs to a goal, or shows that none exists
// when the search runs out of states before its limit.
//
// Spells outside the allowed set must never be shown: such a state is
// dropped. Their secret records are locked for the search, which only removes
// ways of casting them, so a goal proven unreachable stays unreachable in the
// game; a way that is found is checked by replaying it with the spells as
// they really are.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_entry.h"
#include "game/spells.h"
#include "game/tile_kind.h"
#include "game/snapshot.h"
#include "persistence/settings.h"
#include "persistence/snapshot_compression.h"
#include "shell/platform.h"
#include "ui/key_names.h"

using enum GAME_MANAGER_INPUT;

namespace {

// Exit statuses of the tool: 2 for any argument error (badArguments returns it), 1 when the room
// cannot be entered, 4 when a goal was not found; 0 means every goal was found or no goal was
// given.
constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_MISSING_ROOM = 1;
constexpr int EXIT_NOT_FOUND = 4;
// Limit on stored states per goal, checked in Search::find before each node is expanded, so the
// count can end a few states above it.
constexpr std::size_t DEFAULT_MAX_STATES = 2000000;

// The spells a trophy can stand for, by id.
constexpr uint32_t TRACKED_SPELLS[] = {SPELL_KEY, SPELL_FIRE, SPELL_FLIP, SPELL_SIZE,
                                       SPELL_FLOWER, SPELL_BUSH, SPELL_BEE, SPELL_GOAT};

// Printed to standard output for --help and after the message of every argument error on standard
// error.
const char USAGE[] =
    "usage: runeglade-solver --room N [--data DIR] [--start X,Y] [--allow NAMES] [--lock NAMES]\n"
    "                        [--unlock NAMES] [--forget NAMES] [--moves SCRIPT] [--region X0,Y0,X1,Y1]\n"
    "                        [--goal GOAL]... [--max-states N] [--flipped]\n"
    "  --room N        room to enter (as the simulator does: the player at the home point)\n"
    "  --start X,Y     then place the player at board cell (X, Y)\n"
    "  --allow NAMES   comma-separated trophy spells that may be shown (default: all);\n"
    "                  a state showing any other is dropped, and other secret spells are locked\n"
    "  --lock NAMES    spells locked and never to be shown (e.g. Home,Cancel,Fog), to keep the search small\n"
    "  --unlock NAMES  spells known from the start (their orbs taken)\n"
    "  --forget NAMES  spells not known at the start (Home, which the room entry teaches)\n"
    "  --moves SCRIPT  inputs played before the search (u r d l a), like the simulator's\n"
    "  --region ...    keep the player inside level cells X0..X1, Y0..Y1\n"
    "  --goal GOAL     star (one star fewer), star:X,Y (the star of level cell X,Y gone), stars:N (at most N left), orb:NAME (NAME shown),\n"
    "                  cell:X,Y (player at board cell), switch (the switch flipped),\n"
    "                  form:N (0 normal, 1 bee, 2 goat); goals are searched one after another,\n"
    "                  each from where the last ended; GOAL@X0,Y0,X1,Y1 keeps that search inside\n"
    "                  the region, GOAL>X0,Y0,X1,Y1 (before any @) also asks the player to end\n"
    "                  there, and a last ~NAMES leaves those spells uncast during that search (the\n"
    "                  way found must then be replayed to check it). Without a goal the moves\n"
    "                  are only played.\n"
    "  --max-states N  give up after N states per goal (default 2000000)\n"
    "Prints one JSON object: per goal found, length and moves, the whole script, and the\n"
    "state after it. Exit 0 when every goal was found, 4 when one was not.\n";

// One search target. STAR_AT and CELL use both a and b as coordinates, STARS and FORM use only a,
// ORB uses name. Regions are X0,Y0,X1,Y1 in level cells, inclusive on both ends. text keeps the
// argument exactly as given so the JSON output can echo it.
struct Goal {
    enum Kind { STAR, STAR_AT, STARS, ORB, CELL, SWITCH, FORM } kind = STAR;
    int a = 0, b = 0;
    bool hasRegion = false;  // the player stays inside level cells region[0..1] to region[2..3]
    int region[4] = {0, 0, 0, 0};
    std::vector<std::string> muted;  // spells left uncast during this search
    bool hasEnd = false;     // and ends inside level cells end[0..1] to end[2..3]
    int end[4] = {0, 0, 0, 0};
    std::string name;
    std::string text;
};

// Lists given twice are replaced by the later one, while goals accumulate in order. allowAll turns
// false on any --allow, even an empty one, so --allow "" forbids every tracked spell.
struct Options {
    std::string dataFolder;
    int room = -1;
    bool hasStart = false;
    int startX = 0, startY = 0;
    std::vector<std::string> allow, lock, unlock, forget;
    bool allowAll = true;
    std::string moves;
    bool hasRegion = false;
    int region[4] = {0, 0, 0, 0};
    std::vector<Goal> goals;
    std::size_t maxStates = DEFAULT_MAX_STATES;
    bool flipped = false;
};

// Returns the status, so callers can return it straight from parseArguments or main.
int badArguments(const std::string& message) {
    std::fprintf(stderr, "runeglade-solver: %s\n%s", message.c_str(), USAGE);
    return EXIT_BAD_ARGUMENTS;
}

// Empty pieces are dropped: "a,,b" gives {"a","b"} and an empty text gives no parts. The loop runs
// while start <= size so a last piece that reaches the end of the text is still taken.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Each piece must parse completely as a base-10 number, or the call fails. Because split drops
// empty pieces, "1,,2" counts as two numbers, and the exact count check rejects both too few and
// too many.
bool parseInts(const std::string& text, std::vector<int>& out, std::size_t count) {
    out.clear();
    for (const std::string& part : split(text, ',')) {
        char* end = nullptr;
        long value = std::strtol(part.c_str(), &end, 10);
        if (*end != '\0') return false;
        out.push_back(static_cast<int>(value));
    }
    return out.size() == count;
}

// Suffixes are peeled from the right in the order ~, @, >, so "star>1,1,3,3@0,0,5,5~Fire" parses
// fully, while a > placed after @ leaves "0,0,5,5>..." for the region and fails. The exact "star"
// is tested before the prefixes; "stars:3" does not match the "star:" prefix because its fifth
// character is 's'.
bool parseGoal(const std::string& whole, Goal& goal) {
    goal.text = whole;
    std::vector<int> numbers;
    std::string text = whole;
    if (std::size_t at = text.find('~'); at != std::string::npos) {
        goal.muted = split(text.substr(at + 1), ',');
        text = text.substr(0, at);
    }
    if (std::size_t at = text.find('@'); at != std::string::npos) {
        if (!parseInts(text.substr(at + 1), numbers, 4)) return false;
        goal.hasRegion = true;
        for (int k = 0; k < 4; ++k) goal.region[k] = numbers[k];
        text = text.substr(0, at);
    }
    if (std::size_t at = text.find('>'); at != std::string::npos) {
        if (!parseInts(text.substr(at + 1), numbers, 4)) return false;
        goal.hasEnd = true;
        for (int k = 0; k < 4; ++k) goal.end[k] = numbers[k];
        text = text.substr(0, at);
    }
    if (text == "star") {
        goal.kind = Goal::STAR;
    } else if (text == "switch") {
        goal.kind = Goal::SWITCH;
    } else if (text.rfind("form:", 0) == 0 && parseInts(text.substr(5), numbers, 1)) {
        goal.kind = Goal::FORM;
        goal.a = numbers[0];
    } else if (text.rfind("star:", 0) == 0 && parseInts(text.substr(5), numbers, 2)) {
        goal.kind = Goal::STAR_AT;
        goal.a = numbers[0];
        goal.b = numbers[1];
    } else if (text.rfind("stars:", 0) == 0 && parseInts(text.substr(6), numbers, 1)) {
        goal.kind = Goal::STARS;
        goal.a = numbers[0];
    } else if (text.rfind("orb:", 0) == 0 && text.size() > 4) {
        goal.kind = Goal::ORB;
        goal.name = text.substr(4);
    } else if (text.rfind("cell:", 0) == 0 && parseInts(text.substr(5), numbers, 2)) {
        goal.kind = Goal::CELL;
        goal.a = numbers[0];
        goal.b = numbers[1];
    } else {
        return false;
    }
    return true;
}

// Returns 0 on success or the status of badArguments. The value lambda consumes the next argument
// into text and fails when none is left.
int parseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string text;
        auto value = [&]() {
            if (i + 1 >= argc) return false;
            text = argv[++i];
            return true;
        };
        std::vector<int> numbers;
        if (arg == "--data") {
            if (!value()) return badArguments("--data needs a folder");
            options.dataFolder = text;
        } else if (arg == "--room") {
            // The range matches the uint8_t the room number is cast to in main.
            if (!value() || !parseInts(text, numbers, 1) || numbers[0] < 0 || numbers[0] > 255)
                return badArguments("--room needs a room number from 0 to 255");
            options.room = numbers[0];
        } else if (arg == "--start") {
            if (!value() || !parseInts(text, numbers, 2)) return badArguments("--start needs X,Y");
            options.hasStart = true;
            options.startX = numbers[0];
            options.startY = numbers[1];
        } else if (arg == "--allow") {
            if (!value()) return badArguments("--allow needs spell names (may be empty: \"\")");
            options.allow = split(text, ',');
            options.allowAll = false;
        } else if (arg == "--lock") {
            if (!value()) return badArguments("--lock needs spell names");
            options.lock = split(text, ',');
        } else if (arg == "--forget") {
            if (!value()) return badArguments("--forget needs spell names");
            options.forget = split(text, ',');
        } else if (arg == "--unlock") {
            if (!value()) return badArguments("--unlock needs spell names");
            options.unlock = split(text, ',');
        } else if (arg == "--moves") {
            if (!value()) return badArguments("--moves needs a script");
            // Whitespace is stripped so a script may be written spaced or over several lines.
            for (char c : text)
                if (c != ' ' && c != '\n' && c != '\t') options.moves.push_back(c);
        } else if (arg == "--region") {
            if (!value() || !parseInts(text, numbers, 4)) return badArguments("--region needs X0,Y0,X1,Y1");
            options.hasRegion = true;
            for (int k = 0; k < 4; ++k) options.region[k] = numbers[k];
        } else if (arg == "--goal") {
            Goal goal;
            if (!value() || !parseGoal(text, goal)) return badArguments("unknown goal " + text);
            options.goals.push_back(goal);
        } else if (arg == "--max-states") {
            if (!value() || !parseInts(text, numbers, 1) || numbers[0] <= 0)
                return badArguments("--max-states needs a positive number");
            options.maxStates = static_cast<std::size_t>(numbers[0]);
        } else if (arg == "--flipped") {
            options.flipped = true;
        } else if (arg == "--help") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        } else {
            return badArguments("unknown argument " + std::string(arg));
        }
    }
    // Without --room nothing can be entered, so it is the one required argument.
    if (options.room < 0) return badArguments("--room is required");
    return 0;
}

// Linear search by display name; null for an unknown name, which main reports as an argument error
// and the search ignores.
SpellRecord* spellNamed(GameManager& game, const std::string& name) {
    for (SpellRecord& spell : game.player.spells)
        if (spell.name == name) return &spell;
    return nullptr;
}

// Any other letter maps to NONE, which main rejects in --moves.
GAME_MANAGER_INPUT inputOf(char letter) {
    switch (letter) {
        case 'u': return UP;
        case 'r': return RIGHT;
        case 'd': return DOWN;
        case 'l': return LEFT;
        case 'a': return ACTION;
        default: return NONE;
    }
}

// A state's identity: two independent 64-bit hashes of its snapshot bytes
// and the switch flag.
struct StateKey {
    uint64_t a, b;
    bool operator==(const StateKey& other) const { return a == other.a && b == other.b; }
};
struct StateKeyHash {
    // Only picks the bucket; equality compares both 64-bit halves, so two states merge only when
    // both hashes collide.
    std::size_t operator()(const StateKey& key) const { return static_cast<std::size_t>(key.a ^ (key.b << 1)); }
};

// Both hashes take eight bytes per step through memcpy, which needs no alignment, then the
// remaining bytes one at a time. a is seeded with the length and b with the switch flag, so equal
// bytes with a different flag give different keys; the +1 in the tail makes zero bytes still
// change b.
StateKey keyOf(const std::vector<uint8_t>& bytes, bool switchFlipped) {
    uint64_t a = 1469598103934665603ULL ^ bytes.size(), b = 0x9E3779B97F4A7C15ULL + (switchFlipped ? 1 : 0);
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        a = (a ^ word) * 0x100000001B3ULL;
        a ^= a >> 32;
        b = (b + word) * 0xC2B2AE3D27D4EB4FULL;
        b ^= b >> 29;
    }
    for (; i < bytes.size(); ++i) {
        a = (a ^ bytes[i]) * 0x100000001B3ULL;
        b = (b + bytes[i] + 1) * 0xC2B2AE3D27D4EB4FULL;
    }
    return {a, b};
}

// A state kept as the bytes where its snapshot differs from the first one.
struct Node {
    // parent is an index into the same deque, UINT32_MAX for the start state. size is the full
    // snapshot length; offsets and values list every byte that differs from root, including all
    // bytes beyond root's length.
    uint32_t parent;
    char move;
    bool switchFlipped;
    uint32_t size;
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> values;
};

// The search owns no copy of the game: it drives the one GameManager in place, restoring each
// node's snapshot before trying inputs from it.
class Search {
public:
    Search(GameManager& game, const Options& options) : game(game), options(options) {}

    // The player's rules allow this input here?
    bool playable(char letter) {
        GAME_MANAGER_INPUT input = inputOf(letter);
        Player::MOVE_TYPE type = game.player.checkMove(input);
        if (type == Player::NONE) return false;
        // Moves need only the player's rule check; actions are narrowed further below.
        if (input != ACTION) return true;
        // Only a switch's action belongs to a puzzle; the travelling objects leave the room.
        const Player& p = game.player;
        // The player covers width by height board cells from (x, y); the first object with an
        // action found under it decides, and only a switch counts.
        for (int i = 0; i < p.width(); ++i)
            for (int j = 0; j < p.height(); ++j) {
                GameObject* object = game.objectAt(p.x + i, p.y + j);
                if (object && object->hasAction()) return object->kind == TILE_SWITCH;
            }
        return false;
    }

    // Plays one input; false when the outcome breaks the search's rules.
    bool play(char letter) {
        GAME_MANAGER_INPUT input = inputOf(letter);
        // The move type is recomputed here, so play works for callers that did not call playable
        // first, such as the --moves loop.
        game.processInput(input, game.player.checkMove(input), false);
        // Cuts the history back to its two oldest records after every turn, so it does not grow
        // over millions of search steps.
        game.keepOldestRecords(2);
        return allowed();
    }

    // A state fails when any forbidden spell is shown, or when the player leaves the region. A
    // goal's own region replaces the global --region rather than adding to it.
    bool allowed() {
        for (const SpellRecord& spell : game.player.spells)
            if (spell.shown && forbiddenNames.count(spell.name)) return false;
        const int* region = goalRegion ? goalRegion : options.hasRegion ? options.region : nullptr;
        if (region) {
            // Board cells are halved into level cells: a player at x = 7 stands in level column 3.
            int lx = game.player.x / 2, ly = game.player.y / 2;
            if (lx < region[0] || lx > region[2] || ly < region[1] || ly > region[3]) return false;
        }
        return true;
    }

    // startStars is taken when find begins, so STAR means one star fewer than at the start of this
    // goal, not of the run. The end region is tested first and applies to every kind.
    bool reached(const Goal& goal, int startStars) {
        if (goal.hasEnd) {
            int lx = game.player.x / 2, ly = game.player.y / 2;
            if (lx < goal.end[0] || lx > goal.end[2] || ly < goal.end[1] || ly > goal.end[3]) return false;
        }
        switch (goal.kind) {
            case Goal::STAR: return game.starsRemaining < startStars;
            case Goal::STAR_AT: {
                // A star is gone when its level cell, doubled into board cells, holds no object or
                // one of another kind.
                GameObject* object = game.objectAt(2 * goal.a, 2 * goal.b);
                return !object || object->kind != TILE_STAR;
            }
            case Goal::STARS: return game.starsRemaining <= goal.a;
            case Goal::ORB: {
                SpellRecord* spell = spellNamed(game, goal.name);
                return spell && spell->shown;
            }
            // Unlike the regions, CELL compares board coordinates directly.
            case Goal::CELL: return game.player.x == goal.a && game.player.y == goal.b;
            case Goal::SWITCH: return game.saveGame->switchFlipped;
            case Goal::FORM: return static_cast<int>(game.player.form) == goal.a;
        }
        return false;
    }

    // Breadth-first search from the current state; on success the game is
    // left in the goal state and `path` holds the inputs.
    bool find(const Goal& goal, std::string& path, std::size_t& explored, bool& exhausted) {
        const int startStars = game.starsRemaining;
        // Muted spells get unlocked = 0 so the game refuses to cast them during this goal.
        goalRegion = goal.hasRegion ? goal.region : nullptr;
        for (const std::string& name : goal.muted)
            if (SpellRecord* spell = spellNamed(game, name)) spell->unlocked = 0;
        // The destructor runs on every return path and sets unlocked back to 1 only for muted
        // spells that are shown, so a spell that was never known stays locked.
        struct Unmute {
            GameManager& game;
            const Goal& goal;
            ~Unmute() {
                for (const std::string& name : goal.muted)
                    if (SpellRecord* spell = spellNamed(game, name); spell && spell->shown) spell->unlocked = 1;
            }
        } unmute{game, goal};
        std::deque<Node> nodes;
        std::unordered_set<StateKey, StateKeyHash> seen;
        // Each goal takes a new root, and every node of this search stores its bytes as
        // differences from it.
        root = writeSnapshot(game);
        // Returns false for a state already seen, so each state is stored and expanded once; the
        // first path to reach a state is kept, which in breadth-first order is one of the
        // shortest.
        auto record = [&](uint32_t parent, char move) {
            std::vector<uint8_t> bytes = writeSnapshot(game);
            if (!seen.insert(keyOf(bytes, game.saveGame->switchFlipped)).second) return false;
            Node node{parent, move, game.saveGame->switchFlipped, static_cast<uint32_t>(bytes.size()), {}, {}};
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                if (i < root.size() && bytes[i] == root[i]) continue;
                node.offsets.push_back(static_cast<uint32_t>(i));
                node.values.push_back(bytes[i]);
            }
            nodes.push_back(std::move(node));
            return true;
        };
        // The start state is recorded even when it already meets the goal, so explored is 1 on
        // that early return.
        record(UINT32_MAX, 0);
        if (reached(goal, startStars)) {
            path.clear();
            explored = 1;
            exhausted = false;
            return true;
        }
        static const char LETTERS[] = {'u', 'r', 'd', 'l', 'a'};
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            if (nodes.size() >= options.maxStates) {
                explored = nodes.size();
                exhausted = false;
                return false;
            }
            // playable does not change the game, so after a refused letter the state is still
            // current and the next letter needs no restore; after play it is changed and must be
            // restored.
            bool current = false;  // the game holds this node's state
            for (char letter : LETTERS) {
                if (!current) restore(nodes[index]);
                current = true;
                if (!playable(letter)) continue;
                current = false;
                // A turn that breaks the rules is not recorded, so its state is never expanded.
                if (!play(letter)) continue;
                if (!record(static_cast<uint32_t>(index), letter)) continue;
                if (reached(goal, startStars)) {
                    path.clear();
                    // Walks parent links from the newest node back to the root, prepending each
                    // move, so path reads from the start of this goal.
                    for (uint32_t at = static_cast<uint32_t>(nodes.size() - 1); nodes[at].parent != UINT32_MAX;
                         at = nodes[at].parent)
                        path.insert(path.begin(), nodes[at].move);
                    explored = nodes.size();
                    exhausted = false;
                    // The game is set once more from the stored snapshot and switch flag, so it
                    // holds exactly the recorded goal state for the next goal.
                    restore(nodes.back());
                    return true;
                }
            }
        }
        explored = nodes.size();
        exhausted = true;
        return false;
    }

    // Filled by main with the tracked spells outside --allow and with every --lock spell; allowed
    // rejects any state where one is shown.
    std::unordered_set<std::string> forbiddenNames;  // spells that must never be shown

private:
    // The switch flag is set apart from the snapshot because the save game keeps it. The bytes are
    // rebuilt from root, resized to the node's length, and overwritten at the stored offsets
    // before deltaFilter and readSnapshot.
    void restore(const Node& node) {
        game.saveGame->switchFlipped = node.switchFlipped;
        SnapshotRecord record;
        record.data = root;
        record.data.resize(node.size);
        for (std::size_t i = 0; i < node.offsets.size(); ++i) record.data[node.offsets[i]] = node.values[i];
        deltaFilter(record.data);
        readSnapshot(game, record);
    }

    std::vector<uint8_t> root;  // the snapshot the search started from
    const int* goalRegion = nullptr;

    GameManager& game;
    const Options& options;
};

// One JSON object with the player's board cell, stars left, both flip flags and the names of the
// shown spells in spell-list order.
std::string jsonState(GameManager& game) {
    std::string out = "{\"x\":" + std::to_string(game.player.x) + ",\"y\":" + std::to_string(game.player.y) +
                      ",\"starsRemaining\":" + std::to_string(game.starsRemaining) +
                      ",\"worldFlipped\":" + (game.worldFlipped ? "true" : "false") +
                      ",\"switchFlipped\":" + (game.saveGame->switchFlipped ? "true" : "false") + ",\"shown\":[";
    bool first = true;
    for (const SpellRecord& spell : game.player.spells) {
        if (!spell.shown) continue;
        out += std::string(first ? "" : ",") + "\"" + spell.name + "\"";
        first = false;
    }
    return out + "]}";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int status = parseArguments(argc, argv, options)) return status;
    // Without --data the executable's folder is used; an empty folder name means the current
    // folder is kept.
    std::string folder = options.dataFolder.empty() ? executableFolder() : options.dataFolder;
    if (!folder.empty() && !enterFolder(folder)) return badArguments("cannot enter the data folder " + folder);
    // A fixed seed for the C random generator, so any draws from it repeat from run to run.
    std::srand(1);
    static SettingsTable settings;
    useKeyboardKeyNames();
    settings.loadSchema();
    settings.loadFile();

    static Level level;
    static GameManager game(level);
    game.settings = &settings;
    // The room is entered the way the simulator does, with the player at the home point; --start
    // then moves the player.
    if (!enterRoomForPlayTest(game, static_cast<uint8_t>(options.room), false)) return EXIT_MISSING_ROOM;
    if (options.hasStart) game.player.placeAt(options.startX, options.startY);
    if (options.flipped) game.worldFlipped = true;
    // Fog hides but never blocks: the search clears it so it tells no states apart.
    clearFog(level, 0, 0, static_cast<int32_t>(level.W), static_cast<int32_t>(level.H), 0);

    Search search(game, options);
    // Tracked spells outside the allowed set become forbidden, and the secret ones are also
    // locked, which only removes ways of casting them.
    for (uint32_t id : TRACKED_SPELLS) {
        SpellRecord* spell = game.player.findSpell(id);
        if (!spell || options.allowAll ||
            std::find(options.allow.begin(), options.allow.end(), spell->name) != options.allow.end())
            continue;
        search.forbiddenNames.insert(spell->name);
        if (spell->secret) spell->unlocked = 0;
    }
    // Unlock, forget and lock run in this order, so a name given to several of them ends as the
    // last one leaves it: a spell both unlocked and locked ends locked and forbidden.
    for (const std::string& name : options.unlock) {
        SpellRecord* spell = spellNamed(game, name);
        if (!spell) return badArguments("unknown spell name " + name);
        spell->unlocked = spell->shown = 1;
    }
    for (const std::string& name : options.forget) {
        SpellRecord* spell = spellNamed(game, name);
        if (!spell) return badArguments("unknown spell name " + name);
        spell->unlocked = spell->shown = 0;
    }
    for (const std::string& name : options.lock) {
        SpellRecord* spell = spellNamed(game, name);
        if (!spell) return badArguments("unknown spell name " + name);
        spell->unlocked = spell->shown = 0;
        search.forbiddenNames.insert(name);
    }
    // Two records, the newer with data: every later turn then records only its input.
    game.clearHistory();
    game.pushHistory(NONE, true, nullptr);
    game.pushHistory(NONE, true, nullptr);
    game.redoing = true;  // no animations or particles while searching

    std::string script;
    // Moves the player's rules refuse are skipped and left out of the script, so the printed
    // script holds only inputs that were played; a prefix move that breaks the search rules is
    // still kept.
    for (char letter : options.moves) {
        if (inputOf(letter) == NONE) return badArguments(std::string("unknown move letter '") + letter + "'");
        if (game.player.checkMove(inputOf(letter)) == Player::NONE) continue;
        search.play(letter);
        script += letter;
    }
    // prefix is the number of inputs played before the first goal's search.
    std::string out = "{\"prefix\":" + std::to_string(script.size()) + ",\"goals\":[";
    bool allFound = true;
    // Each goal starts from the state the previous find left, and its path is appended to the
    // script, so the script replays all goals in one go. The first failure stops the run, and
    // later goals are not reported.
    for (std::size_t g = 0; g < options.goals.size(); ++g) {
        std::string path;
        std::size_t explored = 0;
        bool exhausted = false;
        bool found = search.find(options.goals[g], path, explored, exhausted);
        out += std::string(g ? "," : "") + "{\"goal\":\"" + options.goals[g].text + "\",\"found\":" +
               (found ? "true" : "false") + ",\"states\":" + std::to_string(explored);
        if (found) {
            out += ",\"length\":" + std::to_string(path.size()) + ",\"moves\":\"" + path + "\"";
            script += path;
        } else {
            out += std::string(",\"exhausted\":") + (exhausted ? "true" : "false");
            allFound = false;
        }
        out += "}";
        if (!found) break;
    }
    out += "],\"script\":\"" + script + "\",\"length\":" + std::to_string(script.size()) +
           ",\"state\":" + jsonState(game) + "}";
    std::printf("%s\n", out.c_str());
    return allFound ? 0 : EXIT_NOT_FOUND;
}
