/*
 * Checks the game objects made from tile kinds: which kinds `spawnObject` turns into objects and
 * with what size, pushability, action and sprite, and how room loading turns text markers into
 * objects. It also covers how removed objects leave the grid and the list, how `moveTo` and
 * `advanceAnimation` shape a slide, and the rules of switches, notes, burning and overgrowing.
 * Each test builds a `TestRoom` from text rows. Each text cell spans two game units per axis, so a
 * marker in column 2 stands at x 4. Objects are read back through the room's `objects` list and
 * `objectAt` grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/flower.h"
#include "game/game_input.h"
#include "game/note.h"
#include "game/orb.h"
#include "game/tile_kind.h"
#include "persistence/snapshot_stream.h"
#include "support_code/test_room.h"

using enum GAME_MANAGER_INPUT;

namespace {

// Each case spawns one kind at (2, 4) in a fresh room; a kind that is not an object must return
// null and leave the list empty.
TEST(SpawnObject, KnownKindsMakeTheirClassOthersNothing) {
    struct Case {
        uint8_t kind;
        int size;  // 0: nothing is spawned
        bool pushable, action;
    };
    const Case cases[] = {
        {TILE_EMPTY, 0, false, false},   {TILE_WALL, 0, false, false},      {TILE_HOME_SYMBOL, 0, false, false},
        {TILE_SAND, 0, false, false},    {TILE_FLAME, 0, false, false},     {TILE_SWITCH_HIDE, 0, false, false},
        {TILE_ROCK, 2, true, false},     {TILE_FLOWER, 1, false, false},    {TILE_ORB_HOME, 2, true, false},
        {TILE_ORB_BUSH, 2, true, false}, {TILE_ORB_CANCEL, 2, true, false}, {TILE_STAR, 2, true, false},
        {TILE_NOTE, 2, true, true},      {TILE_SWITCH, 2, true, true},
    };
    // A new room per case keeps the object list empty before each spawn, so `objects.back()` is
    // the spawned one.
    for (const Case& c : cases) {
        TestRoom room(OPEN_ROOM);
        GameObject* object = spawnObject(room.game, c.kind, 2, 4);
        if (c.size == 0) {
            EXPECT_EQ(object, nullptr) << int(c.kind);
            EXPECT_TRUE(room.game.objects.empty());
            continue;
        }
        ASSERT_NE(object, nullptr) << int(c.kind);
        EXPECT_EQ(object->kind, c.kind);
        EXPECT_EQ(object->width(), c.size);
        EXPECT_EQ(object->height(), c.size);
        EXPECT_EQ(object->isPushable(), c.pushable) << int(c.kind);
        EXPECT_EQ(object->hasAction(), c.action) << int(c.kind);
        EXPECT_EQ(room.game.objects.back().get(), object);
        // The far corner of the footprint, (3, 5) for a size 2 object, already answers with the
        // object, so spawning registers the whole block in the grid.
        EXPECT_EQ(room.game.objectAt(2 + c.size - 1, 4 + c.size - 1), object);  // in the grid at once
        // The sprite at spawn is the kind's default sprite from the tile kind table.
        EXPECT_EQ(spriteName(*object), tileKindInfo(c.kind)->defaultSprite);
    }
}

// The kinds are listed in spell order, so the orb spawned from `kinds[i]` must carry spell number
// `i`.
TEST(SpawnObject, OrbsCarryTheSpellOfTheirKind) {
    TestRoom room(OPEN_ROOM);
    const uint8_t kinds[] = {TILE_ORB_HOME, TILE_ORB_KEY,    TILE_ORB_FIRE, TILE_ORB_FLIP,
                             TILE_ORB_SIZE, TILE_ORB_FLOWER, TILE_ORB_BUSH, TILE_ORB_CANCEL};
    for (uint32_t spell = 0; spell < 8; ++spell) {
        // `dynamic_cast` gives null when the spawned object is not an `Orb`, which the next
        // assertion catches.
        auto* orb = dynamic_cast<Orb*>(spawnObject(room.game, kinds[spell], 0, 0));
        ASSERT_NE(orb, nullptr);
        EXPECT_EQ(orb->spell, spell);
    }
}

TEST(RoomObjects, MarkersBecomeObjectsInRowMajorOrderAndAreCleared) {
    TestRoom room({
        "*.R",
        "1n.",
    });
    std::vector<std::pair<int, int>> order;
    // Packing the position as x * 100 + y makes (4, 0) read as 400 and (2, 2) as 202.
    for (const auto& object : room.game.objects) order.push_back({object->kind, object->x * 100 + object->y});
    // Row 0's star and rock come before row 1's orb and note, each at twice its text column and
    // row.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{
                         {TILE_STAR, 0}, {TILE_ROCK, 400}, {TILE_ORB_KEY, 2}, {TILE_NOTE, 202}}));
    // The 3 x 2 text grid covers 6 x 4 units, and every one of them is empty once the markers have
    // become objects.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(room.tile(x, y), TILE_EMPTY) << x << "," << y;
    }
}

TEST(RoomObjects, StarClearsFogAroundItselfAfterLoading) {
    // The star in text cell (2, 2) stands at (4, 4); fog clears where the squared offsets from it
    // add up to at most 4.
    TestRoom room({"??????", "??????", "??*???", "??????", "??????", "??????"});
    EXPECT_EQ(room.overlay(4, 4), TILE_EMPTY);
    EXPECT_EQ(room.overlay(2, 4), TILE_EMPTY);  // offsets 2 and 0: 4 <= 4
    EXPECT_EQ(room.overlay(3, 3), TILE_EMPTY);  // offsets 1 and 1
    EXPECT_EQ(room.overlay(2, 3), TILE_FOG);    // offsets 2 and 1: 5 > 4
    EXPECT_EQ(room.overlay(8, 5), TILE_FOG);
}

TEST(RoomObjects, SweepDeletesRemovedObjectsAndKeepsTheGridTrue) {
    // Three stars stand at x 0, 2 and 4; the middle one is marked removed.
    TestRoom room({"***", "..."});
    room.game.objects.at(1)->removed = 1;
    EXPECT_EQ(room.game.objectAt(2, 0), nullptr);  // invisible at once
    EXPECT_EQ(room.game.objects.size(), 3u);       // but still listed
    // `sweepRemoved` deletes the marked object but keeps the order of the rest, which the next
    // checks rely on.
    room.game.sweepRemoved();
    ASSERT_EQ(room.game.objects.size(), 2u);
    EXPECT_EQ(room.game.objects[0]->x, 0);
    EXPECT_EQ(room.game.objects[1]->x, 4);
    EXPECT_EQ(room.game.objectAt(4, 0), room.game.objects[1].get());
    // After `deleteObjects` the grid no longer answers for any cell.
    room.game.deleteObjects();
    EXPECT_EQ(room.game.objectAt(0, 0), nullptr);
}

TEST(Animation, MoveAfterArrivalSlidesInAStraightLine) {
    TestRoom room(OPEN_ROOM);
    GameObject* rock = spawnObject(room.game, TILE_ROCK, 0, 0);
    // `moveTo` sets the logical position and the grid at once; only the drawn position lags behind
    // through `progress`.
    rock->moveTo(2, 0);
    EXPECT_EQ(rock->x, 2);
    EXPECT_EQ(room.game.objectAt(3, 0), rock);
    EXPECT_EQ(room.game.objectAt(0, 0), nullptr);
    EXPECT_EQ(rock->fromX, 0.0f);
    EXPECT_EQ(rock->controlX, 0.0f);  // from equals control: no correction
    EXPECT_EQ(rock->progress, 0.0f);
    rock->progress = 0.5f;
    // The slide is a quadratic curve from 0 through control 0 to 2: at t 0.5 that gives 0.25 * 2 =
    // 0.5, slower than a linear 1.
    EXPECT_FLOAT_EQ(rock->animatedX(), 0.5f);  // a straight line eases in along the curve
    EXPECT_FLOAT_EQ(rock->animatedY(), 0.0f);
}

TEST(Animation, MoveStraightBackPullsTheControlPointBack) {
    TestRoom room(OPEN_ROOM);
    GameObject* rock = spawnObject(room.game, TILE_ROCK, 0, 0);
    rock->moveTo(4, 0);
    rock->progress = 0.5f;  // on the line from 0 to 4 through control 0: at 1
    ASSERT_FLOAT_EQ(rock->animatedX(), 1.0f);
    // Turning back mid-slide starts the new curve at the drawn position, 1, and not at the old
    // start or target.
    rock->moveTo(0, 0);
    EXPECT_FLOAT_EQ(rock->fromX, 1.0f);
    // a = from - control = -3, b = target - control = -4, d = 1: control 4 + 0.25 * 7.
    EXPECT_FLOAT_EQ(rock->controlX, 5.75f);
    EXPECT_FLOAT_EQ(rock->targetX, 0.0f);
}

TEST(Animation, ReplayAndSnapsArriveAtOnce) {
    TestRoom room(OPEN_ROOM);
    GameObject* rock = spawnObject(room.game, TILE_ROCK, 0, 0);
    // While `redoing` is set, `moveTo` finishes the slide at once so replayed turns show no
    // animation.
    room.game.redoing = true;
    rock->moveTo(2, 2);
    room.game.redoing = false;
    EXPECT_EQ(rock->progress, 1.0f);
    EXPECT_EQ(rock->animatedX(), 2.0f);
    // A `true` third argument snaps the object to the new target with no slide.
    rock->startAnimation(6, 2, true);
    EXPECT_EQ(rock->animatedX(), 6.0f);
}

TEST(Animation, ProgressEasesOutAndArrivesWithinASecond) {
    TestRoom room(OPEN_ROOM);
    GameObject* rock = spawnObject(room.game, TILE_ROCK, 0, 0);
    rock->moveTo(2, 0);
    rock->advanceAnimation(0);
    EXPECT_EQ(rock->progress, 0.0f);
    // A 20 ms step from 0 gives 1 - e^-1 ≈ 0.632, an exponential ease-out.
    rock->advanceAnimation(20);
    EXPECT_NEAR(rock->progress, 1 - std::exp(-1.0f), 1e-6);
    rock->progress = 0;
    // Ten 100 ms steps end exactly at 1, so the ease reaches its end and does not just approach
    // it.
    for (int i = 0; i < 10; ++i) rock->advanceAnimation(100);
    EXPECT_EQ(rock->progress, 1.0f);
}

TEST(SwitchObject, ActionAndFireFlipItOnceForTheWholeGame) {
    TestRoom room({"....", ".s..", "..H."});
    GameObject* lever = room.game.objects.at(0).get();
    EXPECT_EQ(lever->actionLabel(), "flip");
    room.game.zoomed = true;
    // `burn` returns true here: the beam passes the switch, which flips it and drops the zoom.
    EXPECT_FALSE(lever->burn() == false);
    EXPECT_TRUE(room.game.saveGame->switchFlipped);
    EXPECT_TRUE(room.game.soundFlags.switched);
    EXPECT_FALSE(room.game.zoomed);
    EXPECT_EQ(spriteName(*lever), "tile/switchFlipped");
    EXPECT_FALSE(lever->hasAction());
    EXPECT_EQ(lever->actionLabel(), "");
    EXPECT_FALSE(lever->removed);
    // A second beam passes without flipping anything again.
    room.game.soundFlags.switched = false;
    // A second burn still lets the beam through, but the save flag is already set, so no switch
    // sound is flagged.
    EXPECT_TRUE(lever->burn());
    EXPECT_FALSE(room.game.soundFlags.switched);
    // A switch made while the flag is set shows its flipped sprite.
    TestRoom later({"s."});
    // The sprite follows the save game's flag, so a switch spawned after the flip already looks
    // flipped.
    later.game.saveGame->switchFlipped = true;
    EXPECT_EQ(spriteName(*spawnObject(later.game, TILE_SWITCH, 2, 0)), "tile/switchFlipped");
}

TEST(SwitchObject, BeesCannotFlipIt) {
    TestRoom room({".s"});
    GameObject* lever = room.game.objects.at(0).get();
    room.player().form = FORM_BEE;
    room.player().placeAt(2, 0);
    EXPECT_FALSE(lever->hasAction());
    EXPECT_EQ(lever->actionLabel(), "Bees can't flip switches");
    // With the bee form the switch offers no action, so the player's `ACTION` check returns
    // `NONE`; the normal form gets `ACTION`.
    EXPECT_EQ(room.player().checkMove(ACTION), Player::NONE);
    room.player().form = FORM_NORMAL;
    EXPECT_EQ(room.player().checkMove(ACTION), Player::ACTION);
    room.game.saveGame->switchFlipped = true;
    room.player().form = FORM_BEE;
    // Once the switch is flipped, bees get no refusal message either: the label is empty.
    EXPECT_EQ(lever->actionLabel(), "");
}

TEST(NoteObject, TextComesFromTheCellTextUnescaped) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"two\\nlines", "two\nlines"},
        {"a \\\\ b", "a \\ b"},
        {"\\q\\\"", "q\""},
        {"dangling\\", "dangling"},
        {"", ""},
    };
    // A backslash escapes the next character: `\n` gives a line break, any other character stands
    // for itself, and a trailing lone backslash is dropped.
    for (const Case& c : cases) EXPECT_EQ(unescapeNoteText(c.stored), c.shown) << c.stored;
}

TEST(NoteObject, ReadsItsCellsTextAndTogglesTheNoteView) {
    TestRoom room({"..", ".n"});
    auto* note = dynamic_cast<Note*>(room.game.objects.at(0).get());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->key, cellKey(2, 2, 4));
    EXPECT_EQ(note->text, "");
    // A note without text creates an empty entry for its cell.
    ASSERT_EQ(room.level.tileData.count(note->key), 1u);
    EXPECT_EQ(room.level.tileData[note->key], "");
    EXPECT_EQ(note->actionLabel(), "read");
    // `actionPress` returns false and opens the note view; a second press closes it, and the label
    // follows the open state.
    EXPECT_FALSE(note->actionPress());
    EXPECT_TRUE(room.game.noteOpen);
    EXPECT_EQ(note->actionLabel(), "close");
    note->actionPress();
    EXPECT_FALSE(room.game.noteOpen);
}

TEST(NoteObject, RestoredNoteLooksItsTextUpAgain) {
    TestRoom room({"..", ".n"});
    auto* note = dynamic_cast<Note*>(room.game.objects.at(0).get());
    std::vector<uint8_t> bytes(4);
    SnapshotStream writer = writingStream(bytes.data());
    note->serializeExtra(writer, writeBytes);
    // The extra data is the 4-byte cell key, here 6, stored low byte first.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{6, 0, 0, 0}));

    // The text is changed after the key was written, so the restored note's text can only come
    // from a fresh lookup of the key, unescaped on reading.
    room.level.tileData[6] = "sign\\npost";
    auto* restored = dynamic_cast<Note*>(spawnObject(room.game, TILE_NOTE, 2, 2));
    SnapshotStream reader = readingStream(bytes.data(), bytes.size());
    restored->serializeExtra(reader, readBytes);
    EXPECT_EQ(restored->key, 6u);
    EXPECT_EQ(restored->text, "sign\npost");
}

TEST(BurnAndOvergrow, EachKindAnswersAsItsRulesSay) {
    struct Case {
        char marker;
        bool burnPasses, removed;
    };
    for (const Case c : {Case{'R', false, false}, Case{'*', true, true}, Case{'1', true, true},
                         Case{'n', true, true}, Case{'f', true, true}, Case{'s', true, false}}) {
        for (bool overgrow : {false, true}) {
            // Each marker gets a fresh one-cell room, so the burn and overgrow runs never see each
            // other's removal.
            TestRoom room({std::string(1, c.marker) + "."});
            GameObject* object = room.game.objects.at(0).get();
            EXPECT_EQ(overgrow ? object->overgrow() : object->burn(), c.burnPasses) << c.marker;
            EXPECT_EQ(object->removed != 0, c.removed) << c.marker;
        }
    }
}

}  // namespace
