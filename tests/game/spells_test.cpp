/*
 * Tests the spell list, how spell patterns match input letters, and what each spell does to a
 * small test room. Every test builds a TestRoom from a text map. The helpers feed letters to the
 * player's spells through feedSpell, or call castSpell directly to skip matching. Each level
 * character covers a 2x2 block of board cells, so '@' in the middle of OPEN_ROOM puts the player
 * on board cells 4..5 by 4..5. The table-driven cases use gtest value-parameterised suites, and
 * PrintTo names each case by its description.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>

#include "game/flower.h"
#include "game/game_input.h"
#include "game/tile_kind.h"
#include "persistence/settings.h"
#include "support_code/test_room.h"

using enum GAME_MANAGER_INPUT;

namespace {

// A 5x5 map with the player at level (2, 2), which is board (4, 4). It has an empty border of at
// least one level cell on every side, so beams, flowers and bushes cast here have room to spread.
const std::vector<std::string> OPEN_ROOM = {
    ".....",
    ".....",
    "..@..",
    ".....",
    ".....",
};

// Any letter other than 'u', 'r' or 'd' becomes LEFT, so 'l' and any stray letter give the same
// input.
GAME_MANAGER_INPUT inputOf(char c) { return c == 'u' ? UP : c == 'r' ? RIGHT : c == 'd' ? DOWN : LEFT; }

// Feeds each letter to every spell as a move would, without moving the
// player; returns the names of the spells cast, in order.
std::vector<std::string> feed(TestRoom& room, const std::string& inputs) {
    // One input goes to all spells in list order before the next input, so Cancel, first in the
    // list, reacts before the others. A spell is named once per input that completes it, which is
    // why one letter string can list the same spell twice.
    std::vector<std::string> cast;
    for (char c : inputs) {
        for (SpellRecord& record : room.player().spells) {
            if (feedSpell(room.game, record, inputOf(c))) cast.push_back(record.name);
        }
    }
    return cast;
}

std::string codesAsText(const std::vector<uint32_t>& codes) {
    std::string text;
    // Indexes by code: 0..4 give u, r, d, l and the 'a' any-direction code. It assumes sequences
    // hold only those codes, as sequenceFromText produces.
    for (uint32_t code : codes) text += "urdla"[code];
    return text;
}

TEST(SpellList, FixedOrderWithSecretSpellsUnlockedFromTheStart) {
    // Tiny and goat form are set before buildSpellList so that the test can see it reset them to
    // normal size and form.
    TestRoom room(OPEN_ROOM);
    room.player().tiny = 1;
    room.player().form = FORM_GOAT;
    buildSpellList(room.player());
    struct Expected {
        uint32_t id;
        const char* name;
        const char* sequence;  // nullptr: a secret pattern of `length` codes
        size_t length;
    };
    // The list order differs from the id order: Cancel (id 7) comes first. The three secret spells
    // give only their pattern length, so their patterns are not written out here.
    const Expected expected[] = {
        {7, "Cancel", "ll", 2},      {0, "Home", "urrd", 4},     {1, "Key", "lu", 2},
        {2, "Fire", "radua", 5},     {3, "Flip", "ulard", 5},    {5, "Flower", "llurd", 5},
        {4, "Size", "ddddldddd", 9}, {6, "Bush", "durllrad", 8}, {8, "Fog", nullptr, 11},
        {9, "Bee", nullptr, 16},     {10, "Goat", nullptr, 16},
    };
    const auto& spells = room.player().spells;
    ASSERT_EQ(spells.size(), std::size(expected));
    for (size_t i = 0; i < spells.size(); ++i) {
        const SpellRecord& s = spells[i];
        const bool secret = expected[i].sequence == nullptr;
        EXPECT_EQ(s.id, expected[i].id);
        EXPECT_EQ(s.name, expected[i].name);
        EXPECT_EQ(s.sequence.size(), expected[i].length) << s.name;
        // A secret spell is expected to start unlocked and secret, and an ordinary one to start
        // locked.
        if (!secret) { EXPECT_EQ(codesAsText(s.sequence), expected[i].sequence); }
        EXPECT_EQ(s.unlocked, secret) << s.name;
        EXPECT_EQ(s.secret, secret) << s.name;
        EXPECT_FALSE(s.shown) << s.name;
        EXPECT_EQ(s.progress, 0) << s.name;
        // Every spell but Cancel has an icon, named from the spell's own name.
        EXPECT_EQ(s.hasIcon, s.id != SPELL_CANCEL) << s.name;
        if (s.hasIcon) { EXPECT_EQ(s.icon, "tile/homeSymbol" + s.name); }
    }
    // cancelSpell has to point into the spells vector itself, at its first entry.
    EXPECT_EQ(room.player().cancelSpell, &room.player().spells[0]);
    EXPECT_EQ(room.player().tiny, 0);
    EXPECT_EQ(room.player().form, FORM_NORMAL);
    EXPECT_EQ(spriteName(room.player()), "player/playerF");
}

// Checks each secret pattern for walking by accident. No 'a' code, since that would accept any
// direction. The first two directions differ, and no direction runs three times. No pattern
// contains another, so walking one can never finish a second.
TEST(SpellList, SecretPatternsAreHardToWalkByAccident) {
    TestRoom room(OPEN_ROOM);
    std::vector<std::string> patterns;
    for (const char* name : {"Fog", "Bee", "Goat"}) {
        const std::string text = codesAsText(room.spell(name).sequence);
        EXPECT_EQ(text.find('a'), std::string::npos) << name;
        EXPECT_NE(text[0], text[1]) << name << " opens with a repeated direction";
        for (size_t i = 0; i + 2 < text.size(); ++i) {
            EXPECT_FALSE(text[i] == text[i + 1] && text[i] == text[i + 2]) << name << " has a run of three";
        }
        patterns.push_back(text);
    }
    for (const std::string& a : patterns) {
        for (const std::string& b : patterns) {
            if (a != b) { EXPECT_EQ(a.find(b), std::string::npos); }
        }
    }
    // Walking straight never casts any of them.
    for (const char* walk : {"uuuuuuuuuuuuuuuu", "rrrrrrrrrrrrrrrr", "dddddddddddddddd", "llllllllllllllll"}) {
        EXPECT_TRUE(feed(room, walk).empty()) << walk;
    }
    EXPECT_EQ(room.player().form, FORM_NORMAL);
}

TEST(SpellList, SequenceTextSkipsUnknownLetters) {
    // Only u, r, d, l and a are kept, as codes 0..4; spaces, punctuation and every other letter
    // are dropped. A string with none of the five gives an empty sequence.
    EXPECT_EQ(sequenceFromText("u-r d!l a?x"), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(sequenceFromText("ehingxpkmv").empty());
}

// One matching scenario: the spells to unlock by name, whether the world is flipped, the letters
// fed, and the names expected to be cast, in order.
struct MatchCase {
    const char* what;
    std::vector<const char*> unlocked;
    bool flipped;
    const char* inputs;
    std::vector<std::string> cast;
};

// Key is "lu". In "lulu" the third letter only resets Key's finished progress, and the lone 'u'
// then matches nothing, so Key is cast once. In "lululu" the fifth and sixth letters cast it
// again. In "llu" the second 'l' breaks the match and does not start a new one, so 'u' finds Key
// at progress 0.
const MatchCase MATCH_CASES[] = {
    {"locked spells never match", {}, false, "lu", {}},
    {"Key", {"Key"}, false, "lu", {"Key"}},
    {"the input after a cast only resets", {"Key"}, false, "lulu", {"Key"}},
    {"and the one after that starts again", {"Key"}, false, "lululu", {"Key", "Key"}},
    {"Fire's any codes take any direction", {"Fire"}, false, "rudul", {"Fire"}},
    {"Flower without Cancel", {"Flower"}, false, "llurd", {"Flower"}},
    {"Cancel blocks the others on its last input", {"Cancel", "Flower"}, false, "llurd", {"Cancel"}},
    {"Cancel drops progress made before it", {"Cancel", "Home"}, false, "urrllrd", {"Cancel"}},
    {"Cancel and Key share their first input", {"Cancel", "Key"}, false, "llu", {"Cancel"}},
    {"Home while flipped is walked down, right, right, up", {"Home"}, true, "drru", {"Home"}},
    {"Home as written does nothing while flipped", {"Home"}, true, "urrd", {}},
    {"a wrong input resets an ordinary spell and is not reused", {"Key"}, false, "llu", {}},
};

// Names each case in test listings by its description rather than its bytes.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.what; }

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTest, InputsCastTheExpectedSpells) {
    const MatchCase& c = GetParam();
    TestRoom room(OPEN_ROOM);
    // Spells left out of c.unlocked keep the lock buildSpellList gave them, so only the listed
    // ones can match.
    for (const char* name : c.unlocked) room.unlock(name);
    room.game.worldFlipped = c.flipped;
    EXPECT_EQ(feed(room, c.inputs), c.cast) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Sequences, MatchTest, ::testing::ValuesIn(MATCH_CASES));

TEST(SpellMatch, CastShowsTheSpellAndEndsItsSecrecy) {
    TestRoom room(OPEN_ROOM);
    room.unlock("Key");
    // shown is cleared first so that the cast is seen setting it.
    room.spell("Key").shown = 0;
    EXPECT_EQ(feed(room, "lu"), (std::vector<std::string>{"Key"}));
    EXPECT_TRUE(room.spell("Key").shown);
    // After a cast, progress equals the sequence length (two for Key) until the next input resets
    // it.
    EXPECT_EQ(room.spell("Key").progress, 2);
    EXPECT_GT(room.spell("Key").lastInputTime, -999);
    // Through a real move the cast raises the spellAdvanced flag.
    TestRoom walked(OPEN_ROOM);
    walked.unlock("Key");
    walked.walk("lu");
    EXPECT_TRUE(walked.game.soundFlags.spellAdvanced);
}

TEST(SpellMatch, ProgressBeyondTheSequenceOnlyResets) {
    // A damaged save may restore any progress byte.
    TestRoom room(OPEN_ROOM);
    room.unlock("Key");
    // 200 is far past Key's two codes. The next input must only reset progress to 0, and a clean
    // "lu" afterwards still casts.
    room.spell("Key").progress = 200;
    EXPECT_TRUE(feed(room, "l").empty());
    EXPECT_EQ(room.spell("Key").progress, 0);
    EXPECT_EQ(feed(room, "lu"), (std::vector<std::string>{"Key"}));
}

struct RestartCase {
    const char* what;
    bool secret;
    const char* inputs;
    bool casts;
};

// The pattern under test is "llrd". A secret spell whose match breaks on a repeat of its opening
// direction keeps the run of lefts: in "lllrd" the third 'l' leaves progress at 2, and 'r', 'd'
// finish it. An ordinary spell falls back to 0 there. In "lrlrd" the first 'r' breaks the match
// with a direction that is not the opening one, so nothing restarts.
const RestartCase RESTART_CASES[] = {
    {"exact pattern", false, "llrd", true},
    {"exact pattern, secret", true, "llrd", true},
    {"an extra left breaks an ordinary spell", false, "lllrd", false},
    {"a secret restart takes both lefts with one input", true, "lllrd", true},
    {"any run of lefts restarts a secret", true, "llllrd", true},
    {"an ordinary spell stumbles over the extra lefts", false, "llllrd", false},
    {"a direct match does not look ahead", true, "lrlrd", false},
};

// Names each case in test listings by its description rather than its bytes.
void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.what; }

class RestartTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartTest, SecretRestartConsumesRepeatedOpeningDirections) {
    const RestartCase& c = GetParam();
    TestRoom room(OPEN_ROOM);
    // The record is built by hand from "llrd" rather than taken from the list. This way the
    // restart rule is tested apart from the real secret patterns.
    SpellRecord record;
    record.id = SPELL_FOG;
    record.name = "Test";
    record.sequence = sequenceFromText("llrd");
    record.unlocked = 1;
    record.secret = c.secret;
    bool cast = false;
    // Only the result of the last input is kept; every casting case completes on its final 'd'.
    for (const char* p = c.inputs; *p; ++p) cast = feedSpell(room.game, record, inputOf(*p));
    EXPECT_EQ(cast, c.casts) << c.what;
    // A successful cast clears the secret flag as well.
    if (c.casts) { EXPECT_FALSE(record.secret); }
}

INSTANTIATE_TEST_SUITE_P(Secret, RestartTest, ::testing::ValuesIn(RESTART_CASES));

TEST(SecretSpells, WalkingEachPatternCastsIt) {
    // Fog: all fog of the room goes.
    TestRoom fogged({"?????", "?????", "??@??", "?????", "?????"});
    EXPECT_EQ(feed(fogged, codesAsText(fogged.spell("Fog").sequence)), (std::vector<std::string>{"Fog"}));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) { EXPECT_EQ(fogged.overlay(x, y), TILE_EMPTY) << x << "," << y; }
    }
    EXPECT_TRUE(fogged.spell("Fog").shown);
    EXPECT_FALSE(fogged.spell("Fog").secret);

    TestRoom room(OPEN_ROOM);
    feed(room, codesAsText(room.spell("Bee").sequence));
    EXPECT_EQ(room.player().form, FORM_BEE);
    // Bee's progress sits at its full length after the cast; this letter spends the reset the next
    // input makes.
    feed(room, "l");  // resets Bee's finished progress
    feed(room, codesAsText(room.spell("Goat").sequence));
    EXPECT_EQ(room.player().form, FORM_GOAT);
}

TEST(SecretSpells, EachPatternCastsOnlyItselfLateInARun) {
    // Late in a run every ordinary spell is known: walking a secret pattern
    // must neither cast one of them on the way (Cancel would reset the secret,
    // Flip would turn the remaining steps) nor be broken by them. While the
    // world is flipped the pattern is walked with up and down exchanged.
    for (const char* name : {"Fog", "Bee", "Goat"}) {
        for (bool flipped : {false, true}) {
            TestRoom room(OPEN_ROOM);
            for (const char* ordinary : {"Cancel", "Home", "Key", "Fire", "Flip", "Flower", "Size", "Bush"})
                room.unlock(ordinary);
            room.game.worldFlipped = flipped;
            std::string walk = codesAsText(room.spell(name).sequence);
            if (flipped) {
                // Up and down are swapped while flipped; left and right stay as they are.
                for (char& c : walk) c = c == 'u' ? 'd' : c == 'd' ? 'u' : c;
            }
            EXPECT_EQ(feed(room, walk), (std::vector<std::string>{name})) << name << (flipped ? " flipped" : "");
            // worldFlipped being unchanged shows that Flip was not cast on the way through the
            // secret pattern.
            EXPECT_EQ(room.game.worldFlipped, flipped) << name;
        }
    }
}

TEST(SecretSpells, TwoStepsUpDoNotMakeAGoat) {
    TestRoom room(OPEN_ROOM);
    EXPECT_TRUE(feed(room, "uu").empty());
    EXPECT_EQ(room.player().form, FORM_NORMAL);
    EXPECT_FALSE(room.spell("Goat").shown);
}

TEST(FormSpells, BeeAndGoatToggleTheirFormAgainstNormal) {
    struct Case {
        uint32_t id, before, after;
    };
    // Each spell turns the normal form into its own and its own back to normal. From the other
    // special form it goes to its own form, not to normal.
    const Case cases[] = {
        {SPELL_BEE, FORM_NORMAL, FORM_BEE}, {SPELL_BEE, FORM_BEE, FORM_NORMAL}, {SPELL_BEE, FORM_GOAT, FORM_BEE},
        {SPELL_GOAT, FORM_NORMAL, FORM_GOAT}, {SPELL_GOAT, FORM_GOAT, FORM_NORMAL}, {SPELL_GOAT, FORM_BEE, FORM_GOAT},
    };
    for (const Case& c : cases) {
        TestRoom room(OPEN_ROOM);
        room.player().form = c.before;
        castSpell(room.game, c.id, UP);
        EXPECT_EQ(room.player().form, c.after) << c.id << " from " << c.before;
    }
}

TEST(FormSpells, BeeUnlocksTheOrdinarySpellsOnlyWithTheCheatCodeSetting) {
    for (int32_t cheat : {0, 1}) {
        TestRoom room(OPEN_ROOM);
        SettingsTable settings;
        // The setting's value is the cheat flag, 0 or 1. The other two Setting fields are left at
        // zero.
        settings.insert("diagetic cheat code", Setting{SETTING_BOOL, cheat, 0, 0});
        room.game.settings = &settings;
        castSpell(room.game, SPELL_BEE, UP);
        EXPECT_EQ(room.player().form, FORM_BEE);
        for (const SpellRecord& s : room.player().spells) {
            const bool ordinary = s.id <= SPELL_BUSH;
            // Ids up to SPELL_BUSH count as ordinary and follow the setting. Other spells are
            // expected unlocked only from SPELL_FOG up, as buildSpellList left them.
            EXPECT_EQ(s.unlocked != 0, ordinary ? cheat != 0 : s.id >= SPELL_FOG) << s.name;
            EXPECT_EQ(s.shown != 0, ordinary && cheat != 0) << s.name;
        }
    }
}

TEST(HomeSpell, PlacesThePlayerAtHomeClearsFogAndTheBanner) {
    // The player starts at level (7, 4), far from home, in a room that is all fog.
    TestRoom room({"????????", "????????", "????????", "????????", "???????@"});
    room.game.homeX = 2;
    room.game.homeY = 1;
    room.game.endingBanner = true;
    castSpell(room.game, SPELL_HOME, UP);
    // Home at level (2, 1) is board (4, 2): the level coordinates are doubled.
    EXPECT_EQ(room.player().x, 4);
    EXPECT_EQ(room.player().y, 2);
    EXPECT_EQ(room.player().progress, 1.0f);  // snapped, not animated
    EXPECT_EQ(room.player().targetX, 4.0f);
    EXPECT_FALSE(room.game.endingBanner);
    EXPECT_EQ(room.overlay(4, 2), TILE_EMPTY);
    // The player's right column is board x 5, so x 9 is four columns past it.
    EXPECT_EQ(room.overlay(9, 2), TILE_EMPTY);   // offset 4 from the player's right column
    EXPECT_EQ(room.overlay(11, 2), TILE_FOG);    // offset 6
}

TEST(KeySpell, TogglesEveryGateButLeavesAGateWithARockOpen) {
    // A locked gate at board x 0..1, an open gate at 4..5 and another open gate at 8..9, all in
    // board rows 0..1.
    TestRoom room({
        "G.g.g",
        "..@..",
        ".....",
    });
    spawnObject(room.game, TILE_ROCK, 8, 0);  // a rock inside the right-hand open gate
    castSpell(room.game, SPELL_KEY, UP);
    // Each gate is a 2x2 block, so all four cells of every gate are checked.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(room.tile(0 + i, j), TILE_GATE_OPEN);
            EXPECT_EQ(room.tile(4 + i, j), TILE_GATE_LOCKED);
            EXPECT_EQ(room.tile(8 + i, j), TILE_GATE_OPEN);
        }
    }
}

struct FireCase {
    const char* what;
    // The player stands in the first level column of row 1. The path's characters follow it to the
    // right, and a trailing '.' pads the row.
    const char* path;     // level cells right of the player, which stands at board (0, 2)
    int burntLevelCells;  // level cells the beam leaves flames on
};

// burntLevelCells counts level cells before the beam stops. For example, "..R..#" burns two, the
// rock's cell is not burnt, and ".x...#" burns only the cell before the cracked wall.
const FireCase FIRE_CASES[] = {
    {"open floor to a wall", ".....#", 5},
    {"through bushes", "bb...#", 5},
    {"stops at a rock", "..R..#", 2},
    {"stops at a rock next to the player", "R....#", 0},
    {"through a switch, flipping it", "s....#", 5},
    {"through a switch into the hidden cells it opens", "sHH..#", 5},
    {"through a locked gate, opening it", "G....#", 5},
    {"burns an orb", "1....#", 5},
    {"burns a star", "*....#", 5},
    {"burns a note", "n....#", 5},
    {"burns a flower", "f....#", 5},
    {"over void", "v....#", 5},
    {"through fog", "?????#", 5},
    {"stops at stone", "o....#", 0},
    {"stops at water", "..~..#", 2},
    {"stops at a cracked wall", ".x...#", 1},
    {"stops at a closed switch-hidden cell", ".H...#", 1},
};

// Names each case in test listings by its description rather than its bytes.
void PrintTo(const FireCase& c, std::ostream* out) { *out << c.what; }

class FireTest : public ::testing::TestWithParam<FireCase> {};

TEST_P(FireTest, BeamBurnsUntilSomethingStopsIt) {
    const FireCase& c = GetParam();
    // The path sits in level row 1, board rows 2..3. The beam starts at board x 2, right of the
    // player's cells at x 0..1.
    TestRoom room({"........", std::string("@") + c.path + ".", "........"});
    castSpell(room.game, SPELL_FIRE, RIGHT);
    EXPECT_TRUE(room.game.clearFlamesNextMove);
    // Each level cell is two board columns. Five burnt cells give flames on x 2..11 and none at x
    // 12, and zero burnt cells give end 2, with no flame at all.
    const int end = 2 + 2 * c.burntLevelCells;
    for (int y = 2; y < 4; ++y) {
        for (int x = 2; x < end; ++x) { EXPECT_EQ(room.overlay(x, y), TILE_FLAME) << c.what << " at " << x << "," << y; }
        EXPECT_NE(room.overlay(end, y), TILE_FLAME) << c.what << " at " << end << "," << y;
        EXPECT_NE(room.overlay(1, y), TILE_FLAME) << c.what << ": the player's own cells";
    }
    // Nothing but the rocks survives in the burnt cells.
    for (const auto& object : room.game.objects) {
        // An object whose x lies in the burnt columns must be marked removed, unless it is a
        // switch.
        if (object->x >= 2 && object->x < end) { EXPECT_TRUE(object->removed || object->kind == TILE_SWITCH) << c.what; }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FireTest, ::testing::ValuesIn(FIRE_CASES));

TEST(FireSpell, LeavesOpenGatesEmptyBushesAndAFlippedSwitch) {
    // The locked gate is at board x 2..3, the bush at 4..5 and the switch at 6..7.
    TestRoom gates({"........", "@Gbs...#", "........"});
    castSpell(gates.game, SPELL_FIRE, RIGHT);
    for (int y = 2; y < 4; ++y) {
        EXPECT_EQ(gates.tile(2, y), TILE_GATE_OPEN);
        EXPECT_EQ(gates.tile(3, y), TILE_GATE_OPEN);
        // The bush's cells are burnt down to empty floor.
        EXPECT_EQ(gates.tile(4, y), TILE_EMPTY);
    }
    EXPECT_TRUE(gates.game.soundFlags.burnt);
    EXPECT_TRUE(gates.game.saveGame->switchFlipped);
    EXPECT_TRUE(gates.game.soundFlags.switched);
}

TEST(FireSpell, TinyBeamOpensTheWholeGateOfOneCell) {
    TestRoom room({"........", ".G.....#", "........"});
    room.player().tiny = 1;
    // Board (1, 2) is the right-hand top cell of level (0, 1). The one-cell beam then runs along
    // board row 2 into the gate's top-left cell at (2, 2).
    room.player().placeAt(1, 2);
    castSpell(room.game, SPELL_FIRE, RIGHT);
    EXPECT_EQ(room.overlay(2, 2), TILE_FLAME);
    EXPECT_NE(room.overlay(2, 3), TILE_FLAME);  // a tiny player's beam is one cell wide
    EXPECT_EQ(room.tile(3, 3), TILE_GATE_OPEN); // the partners open with the cell it burnt
}

TEST(FireSpell, StartsFromTheSideFacingTheBeam) {
    struct Case {
        GAME_MANAGER_INPUT input;
        int firstX[2], firstY[2];
    };
    // The player covers board 4..5 by 4..5. The first flamed pair is the column or row just past
    // the side facing the cast direction, for example x 6 at y 4 and 5 for RIGHT.
    const Case cases[] = {
        {RIGHT, {6, 6}, {4, 5}},
        {LEFT, {3, 3}, {4, 5}},
        {UP, {4, 5}, {3, 3}},
        {DOWN, {4, 5}, {6, 6}},
    };
    for (const Case& c : cases) {
        TestRoom room(OPEN_ROOM);
        castSpell(room.game, SPELL_FIRE, c.input);
        for (int k = 0; k < 2; ++k) { EXPECT_EQ(room.overlay(c.firstX[k], c.firstY[k]), TILE_FLAME) << int(c.input); }
        // The player's own four cells are never flamed.
        for (int i = 4; i < 6; ++i) {
            for (int j = 4; j < 6; ++j) { EXPECT_NE(room.overlay(i, j), TILE_FLAME) << int(c.input); }
        }
    }
}

std::set<std::pair<int, int>> flowerCells(TestRoom& room) {
    // Only flowers not marked removed are counted, because removed objects stay in the list until
    // they are swept.
    std::set<std::pair<int, int>> cells;
    for (const auto& object : room.game.objects) {
        if (object->kind == TILE_FLOWER && !object->removed) cells.insert({object->x, object->y});
    }
    return cells;
}

// A half-open rectangle: x from x0 up to x1 - 1, y from y0 up to y1 - 1.
std::set<std::pair<int, int>> rectangle(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> cells;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) cells.insert({x, y});
    }
    return cells;
}

TEST(FlowerSpell, FillsTheRowsAboveThePlayerOrBelowItWhileFlipped) {
    for (bool flipped : {false, true}) {
        TestRoom room(OPEN_ROOM);
        room.game.worldFlipped = flipped;
        castSpell(room.game, SPELL_FLOWER, DOWN);
        // Not flipped: board rows 2..5, the player's rows and the two above. Flipped: rows 4..7,
        // the player's rows and the two below. Both span x 2..7, one level cell to each side of
        // the player.
        EXPECT_EQ(flowerCells(room), flipped ? rectangle(2, 4, 8, 8) : rectangle(2, 2, 8, 6)) << flipped;
    }
}

TEST(FlowerSpell, SparesRocksAndVoidReplacesOtherObjectsAndOpensGates) {
    // The rock covers board 2..3 by 2..3, the gate 4..5 by 2..3 and the star 6..7 by 2..3. The
    // player stands on 4..5 by 4..5, and the void set below covers 6..7 by 4..5.
    TestRoom room({
        ".....",
        ".RG*.",
        "..@..",
        ".....",
    });
    room.setLevelCell(6, 4, 0, TILE_VOID);
    castSpell(room.game, SPELL_FLOWER, DOWN);
    auto expected = rectangle(2, 2, 8, 6);
    for (const auto& cell : rectangle(2, 2, 4, 4)) expected.erase(cell);  // the rock
    for (const auto& cell : rectangle(6, 4, 8, 6)) expected.erase(cell);  // the void
    EXPECT_EQ(flowerCells(room), expected);
    // The star is already replaced by flowers but still counts until sweepRemoved drops removed
    // objects.
    EXPECT_EQ(room.game.countStars(), 1);  // marked removed, swept at turn end
    room.game.sweepRemoved();
    EXPECT_EQ(room.game.countStars(), 0);
    for (const auto& cell : rectangle(4, 2, 6, 4)) { EXPECT_EQ(room.tile(cell.first, cell.second), TILE_GATE_OPEN); }
    // Only the gate's lower half lay in the flower rows; its upper half opens with it.
    for (const auto& cell : rectangle(4, 0, 6, 2)) { EXPECT_EQ(room.tile(cell.first, cell.second), TILE_EMPTY); }
}

TEST(BushSpell, GrowsAroundThePlayerExceptOnRocksAndVoid) {
    // The rock covers board 4..5 by 2..3, above the player; the void covers 2..3 by 4..5, to its
    // left.
    TestRoom room({
        ".....",
        "..R..",
        ".v@..",
        ".....",
    });
    castSpell(room.game, SPELL_BUSH, DOWN);
    // The bush covers the player's own block and the level cells to its right and below. The void
    // is not overgrown, and the rock's floor is left empty.
    for (const auto& cell : rectangle(4, 4, 6, 6)) EXPECT_EQ(room.tile(cell.first, cell.second), TILE_BUSH);  // own
    for (const auto& cell : rectangle(6, 4, 8, 6)) EXPECT_EQ(room.tile(cell.first, cell.second), TILE_BUSH);  // right
    for (const auto& cell : rectangle(4, 6, 6, 8)) EXPECT_EQ(room.tile(cell.first, cell.second), TILE_BUSH);  // below
    for (const auto& cell : rectangle(2, 4, 4, 6)) EXPECT_EQ(room.tile(cell.first, cell.second), TILE_VOID);  // left
    for (const auto& cell : rectangle(4, 2, 6, 4)) EXPECT_EQ(room.tile(cell.first, cell.second), TILE_EMPTY); // rock
    // The rock is the only object in the room, and it must not be removed.
    EXPECT_FALSE(room.game.objects.at(0)->removed);
    // x 8 is two level cells to the right, beyond the bush's reach.
    EXPECT_EQ(room.tile(8, 4), TILE_EMPTY);
    EXPECT_TRUE(room.player().isSolid());  // the player now stands in its own bush
}

TEST(BushSpell, TinyPlayerNextToAGateRemovesTheGatesOtherCells) {
    for (uint8_t gate : {TILE_GATE_LOCKED, TILE_GATE_OPEN}) {
        TestRoom room(OPEN_ROOM);
        // The gate is a 2x2 block at board 6..7 by 4..5. The tiny player at (5, 4) touches only
        // its top-left cell.
        room.setLevelCell(6, 4, 0, gate);
        room.player().tiny = 1;
        room.player().placeAt(5, 4);
        castSpell(room.game, SPELL_BUSH, DOWN);
        // Whether the gate is locked or open, only the touched cell becomes bush, and the gate's
        // other three cells turn to empty floor.
        EXPECT_EQ(room.tile(6, 4), TILE_BUSH) << int(gate);
        EXPECT_EQ(room.tile(7, 4), TILE_EMPTY) << int(gate);
        EXPECT_EQ(room.tile(6, 5), TILE_EMPTY) << int(gate);
        EXPECT_EQ(room.tile(7, 5), TILE_EMPTY) << int(gate);
    }
    TestRoom full(OPEN_ROOM);
    full.setLevelCell(6, 4, 0, TILE_GATE_LOCKED);
    castSpell(full.game, SPELL_BUSH, DOWN);
    // A full-size player covers the whole gate with bush, and the bush ends at x 8.
    for (const auto& cell : rectangle(6, 4, 8, 6)) { EXPECT_EQ(full.tile(cell.first, cell.second), TILE_BUSH); }
    EXPECT_EQ(full.tile(8, 4), TILE_EMPTY);
}

TEST(SizeSpell, TogglesTinyAndSnapsToTheEvenCellUpAndLeft) {
    struct Case {
        bool tiny;
        int x, y, endX, endY;
    };
    // A tiny player at (5, 7) grows to normal size at (4, 6): each odd coordinate drops to the
    // even one below it. Even coordinates stay put, and a normal player shrinking in place keeps
    // its cell.
    for (const Case c : {Case{true, 5, 7, 4, 6}, Case{true, 4, 6, 4, 6}, Case{false, 4, 6, 4, 6}}) {
        TestRoom room({"??????", "??????", "??????", "??????", "??????", "??????"});
        room.player().tiny = c.tiny;
        room.player().placeAt(c.x, c.y);
        castSpell(room.game, SPELL_SIZE, LEFT);
        EXPECT_EQ(room.player().tiny, c.tiny ? 0 : 1);
        EXPECT_EQ(room.player().x, c.endX);
        EXPECT_EQ(room.player().y, c.endY);
        // The all-fog room shows that the fog is cleared where the player ends up.
        EXPECT_EQ(room.overlay(c.endX, c.endY), TILE_EMPTY);
    }
}

TEST(FlipSpell, TogglesGravity) {
    TestRoom room(OPEN_ROOM);
    castSpell(room.game, SPELL_FLIP, UP);
    EXPECT_TRUE(room.game.worldFlipped);
    castSpell(room.game, SPELL_FLIP, UP);
    EXPECT_FALSE(room.game.worldFlipped);
}

}  // namespace
