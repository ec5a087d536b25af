// The state snapshot: every object kind survives a round trip, restored notes
// read their room's text, a change of room re-reads the room's texts, and
// damaged or unknown records are reported without breaking the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/level.h"
#include "game/note.h"
#include "game/spells.h"
#include "game/tile_kind.h"
#include "game/snapshot.h"
#include "persistence/snapshot_compression.h"
#include "support/files.h"
#include "support_code/room_maps.h"
#include "support_code/test_paths.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A board of `size` x `size` board cells with a wall border and one room number.
struct SnapshotFixture : ::testing::Test {
    Level level;
    GameManager game{level};

    void SetUp() override {
        buildSpellList(game.player);
        makeBoard(20, 7);
    }
    void makeBoard(uint32_t size, uint8_t number) {
        game.deleteObjects();
        level.levelNumber = number;
        level.resize(size, size);
        for (uint32_t i = 0; i < size; ++i) {
            level.setTile(i, 0, 0, TILE_WALL);
            level.setTile(0, i, 0, TILE_WALL);
        }
        game.grid.resize(size / 2, size / 2);
        game.player.placeAt(2, 2);
    }
    // Every kind the spawner knows, each at its own even cell.
    std::vector<uint8_t> spawnEveryKind() {
        std::vector<uint8_t> kinds;
        int x = 2, y = 4;
        for (int kind = 1; kind < 256; ++kind) {
            if (!spawnObject(game, static_cast<uint8_t>(kind), x, y)) continue;
            kinds.push_back(static_cast<uint8_t>(kind));
            x += 2;
            if (x >= 18) {
                x = 2;
                y += 2;
            }
        }
        return kinds;
    }
    SnapshotRecord record() {
        SnapshotRecord r;
        encodeState(game, r);
        return r;
    }
};

}  // namespace

TEST_F(SnapshotFixture, EmptyRoomEndsWithFlipByteAndTerminator) {
    game.worldFlipped = true;
    Bytes bytes = writeSnapshot(game);
    const std::size_t spells = game.player.spells.size();
    ASSERT_EQ(spells, 11u);
    // Spells, player (17), W and H (8), room number, two planes, flip, terminator.
    EXPECT_EQ(bytes.size(), 4 * spells + 17 + 8 + 1 + 2 * 20 * 20 + 1 + 1);
    EXPECT_EQ(bytes[bytes.size() - 2], 1);
    EXPECT_EQ(bytes.back(), 0);
    // The board size is little-endian and the planes are not interleaved.
    const std::size_t board = 4 * spells + 17;
    EXPECT_EQ(bytes[board], 20);
    EXPECT_EQ(bytes[board + 8], 7);
    EXPECT_EQ(bytes[board + 9 + 1], TILE_WALL) << "layer 0 of cell (1, 0)";
    EXPECT_EQ(bytes[board + 9 + 400 + 1], 0) << "layer 1 of cell (1, 0)";

    // The older form carries the size as two 64-bit numbers.
    EXPECT_EQ(writeSnapshot(game, 5).size(), bytes.size() + 8);
}

TEST_F(SnapshotFixture, EveryObjectKindRoundTrips) {
    std::vector<uint8_t> kinds = spawnEveryKind();
    // The simple kinds at least, with every orb.
    for (uint8_t kind : {5, 6, 8, 9, 10, 11, 12, 13, 14, 18, 21, 22, 24})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << int(kind);
    game.player.spells[3].progress = 2;
    game.player.spells[3].unlocked = 1;
    game.player.form = 2;
    game.player.tiny = 1;
    game.player.facing = 3;
    level.setTile(5, 5, 1, TILE_FLAME);
    level.setTile(6, 5, 0, TILE_GATE_OPEN);
    const Bytes before = writeSnapshot(game);
    const SnapshotRecord saved = record();

    // Scramble everything the snapshot holds.
    makeBoard(30, 7);
    game.player.spells[3].progress = 0;
    game.player.form = 0;
    game.player.tiny = 0;
    game.player.placeAt(8, 8);
    spawnObject(game, TILE_ROCK, 10, 10);

    ASSERT_TRUE(readSnapshot(game, saved));
    EXPECT_EQ(writeSnapshot(game), before);
    ASSERT_EQ(game.objects.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(game.objects[i]->kind, kinds[i]);
        EXPECT_EQ(game.objectAt(game.objects[i]->x, game.objects[i]->y), game.objects[i].get())
            << "restored objects are in the grid";
    }
    EXPECT_EQ(level.W, 20u);
    EXPECT_EQ(game.player.x, 2);
    EXPECT_EQ(game.player.animatedX(), 2.0f) << "the drawn position snaps to the cell";
    EXPECT_TRUE(game.clearFlamesNextMove);
    EXPECT_TRUE(level.tilesDirty);
    EXPECT_EQ(game.starsRemaining, 1);
}

TEST_F(SnapshotFixture, ObjectsAnywhereOnAWideBoardRoundTripAndCellsBeyondItAreRefused) {
    // Cells are stored as x * W + y: on a board wider than tall, most lie
    // beyond W * H yet on the board.
    level.resize(30, 10);
    game.grid.resize(15, 5);
    spawnObject(game, TILE_ROCK, 26, 6);
    spawnObject(game, TILE_STAR, 12, 2);
    spawnObject(game, TILE_ROCK, 28, 8);
    const SnapshotRecord saved = record();
    ASSERT_TRUE(readSnapshot(game, saved));
    ASSERT_EQ(game.objects.size(), 3u);
    const int expected[3][2] = {{26, 6}, {12, 2}, {28, 8}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(game.objects[i]->x, expected[i][0]) << i;
        EXPECT_EQ(game.objects[i]->y, expected[i][1]) << i;
    }

    // A stored cell whose y (cell mod W) or x (cell div W) lies beyond the
    // board ends the object list with the message, as an unknown kind does.
    for (uint32_t cell : {4u * 30 + 12, 30u * 30 + 2}) {
        Bytes bytes = writeSnapshot(game);
        const std::size_t firstObject = bytes.size() - 1 - 3 * 5;  // three objects of 5 bytes, terminator
        for (int b = 0; b < 4; ++b) bytes[firstObject + 1 + b] = static_cast<uint8_t>(cell >> (8 * b));
        deltaFilter(bytes);
        SnapshotRecord damaged;
        damaged.data = bytes;
        testing::internal::CaptureStdout();
        readSnapshot(game, damaged);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "error making object from serialization!\n") << cell;
        EXPECT_TRUE(game.objects.empty()) << cell;
        ASSERT_TRUE(readSnapshot(game, saved));
    }
}

TEST_F(SnapshotFixture, RemovedButUnsweptObjectsAreWrittenToo) {
    GameObject* star = spawnObject(game, TILE_STAR, 4, 4);
    spawnObject(game, TILE_ROCK, 8, 4);
    star->removed = 1;
    ASSERT_TRUE(readSnapshot(game, record()));
    ASSERT_EQ(game.objects.size(), 2u);
    EXPECT_EQ(game.objects[0]->kind, TILE_STAR);
    EXPECT_FALSE(game.objects[0]->removed);
}

TEST_F(SnapshotFixture, RestoredNoteShowsItsRoomsCurrentText) {
    const uint32_t key = cellKey(6, 4, level.W);
    level.tileData[key] = "first\\nline";
    auto* note = static_cast<Note*>(spawnObject(game, TILE_NOTE, 6, 4));
    note->afterLoad();
    ASSERT_EQ(note->text, "first\nline");
    const SnapshotRecord saved = record();

    level.tileData[key] = "changed \\\\ text";
    ASSERT_TRUE(readSnapshot(game, saved));
    ASSERT_EQ(game.objects.size(), 1u);
    auto* restored = static_cast<Note*>(game.objects[0].get());
    EXPECT_EQ(restored->key, key);
    EXPECT_EQ(restored->text, "changed \\ text");
}

TEST_F(SnapshotFixture, UnknownKindStopsTheObjectListWithItsMessage) {
    spawnObject(game, TILE_ROCK, 4, 4);
    spawnObject(game, TILE_STAR, 8, 4);
    Bytes bytes = writeSnapshot(game);
    // The record of the star: kind byte 6 bytes before the terminator.
    const std::size_t starRecord = bytes.size() - 1 - 5;
    ASSERT_EQ(bytes[starRecord], TILE_STAR);
    bytes[starRecord] = TILE_WALL;
    SnapshotRecord damaged;
    encodeRecord(bytes, damaged);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(readSnapshot(game, damaged));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error making object from serialization!\n");
    ASSERT_EQ(game.objects.size(), 1u);
    EXPECT_EQ(game.objects[0]->kind, TILE_ROCK);
    EXPECT_EQ(game.starsRemaining, 0);
}

TEST_F(SnapshotFixture, DamagedRecordsLeaveTheStateAsItWas) {
    spawnObject(game, TILE_ROCK, 4, 4);
    const Bytes before = writeSnapshot(game);

    Bytes hugeBoard = before;
    const std::size_t board = 4 * game.player.spells.size() + 17;
    hugeBoard[board + 3] = 0x7F;  // width beyond anything the bytes can hold
    SnapshotRecord tooBig;
    encodeRecord(hugeBoard, tooBig);
    SnapshotRecord truncated;
    Bytes firstBytes(before.begin(), before.begin() + 20);
    encodeRecord(firstBytes, truncated);
    SnapshotRecord corrupt;
    corrupt.compressed = 1;
    corrupt.data = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

    for (const SnapshotRecord* damaged : {&tooBig, &truncated, &corrupt}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(readSnapshot(game, *damaged));
        EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
        EXPECT_EQ(writeSnapshot(game), before);
    }
}

TEST_F(SnapshotFixture, OlderVersionWithWideBoardSizeReadsBack) {
    spawnObject(game, TILE_ROCK, 4, 6);
    const Bytes current = writeSnapshot(game);
    SnapshotRecord old;
    Bytes version5 = writeSnapshot(game, 5);
    encodeRecord(version5, old);
    old.version = 5;
    makeBoard(10, 7);
    ASSERT_TRUE(readSnapshot(game, old));
    EXPECT_EQ(writeSnapshot(game), current);
}

TEST_F(SnapshotFixture, ChangeOfRoomRereadsTheRoomsTextsButKeepsTheTiles) {
    // A room file in a data folder of its own; the snapshot's tiles differ from it.
    TempDataFolder data;
    std::string roomText = "10;10;";
    for (int i = 0; i < 200; ++i) roomText += "0;";
    data.writeRoom(201, roomText + "\n" + std::to_string(cellKey(6, 4, 20)) + "\nfrom the file");
    WorkingDirectory inData(data.path());

    level.levelNumber = 201;
    auto* note = static_cast<Note*>(spawnObject(game, TILE_NOTE, 6, 4));
    note->afterLoad();
    const SnapshotRecord saved = record();
    const Bytes before = writeSnapshot(game);

    makeBoard(20, 3);
    level.tileData.clear();
    ASSERT_TRUE(readSnapshot(game, saved));
    EXPECT_EQ(level.levelNumber, 201);
    EXPECT_EQ(level.tileAt(1, 0, 0), TILE_WALL) << "tiles come from the snapshot, not the file";
    ASSERT_EQ(game.objects.size(), 1u);
    EXPECT_EQ(static_cast<Note*>(game.objects[0].get())->text, "from the file");
    EXPECT_EQ(writeSnapshot(game), before);
}

TEST_F(SnapshotFixture, GarbageRecordsNeverBreakTheGame) {
    // Random bytes behind a valid player and board: objects of any kind at any
    // cell, truncated extras. Reading must end cleanly every time.
    spawnObject(game, TILE_ROCK, 4, 4);
    const Bytes valid = writeSnapshot(game);
    const std::size_t objectsStart = valid.size() - 1 - 5;
    srand(21);
    for (int trial = 0; trial < 500; ++trial) {
        Bytes bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(objectsStart));
        const int extra = rand() % 40;
        for (int i = 0; i < extra; ++i) bytes.push_back(static_cast<uint8_t>(rand() % 256));
        SnapshotRecord garbage;
        encodeRecord(bytes, garbage);
        testing::internal::CaptureStdout();
        readSnapshot(game, garbage);
        testing::internal::GetCapturedStdout();
        for (const auto& object : game.objects) {
            EXPECT_TRUE(level.inside(object->x, object->y)) << "trial " << trial;
        }
        // Random compressed data too.
        SnapshotRecord noise;
        noise.compressed = 1;
        for (int i = 0; i < 1 + rand() % 64; ++i) noise.data.push_back(static_cast<uint8_t>(rand() % 256));
        testing::internal::CaptureStdout();
        readSnapshot(game, noise);
        testing::internal::GetCapturedStdout();
    }
}

// Records (in the save game's hex form) that once got past the checks: a board
// with one zero side and a huge other side, which made the object grid ask for
// gigabytes, and a player far outside its board, which made every neighbour
// lookup overflow. Each is refused and leaves the state as it was.
TEST_F(SnapshotFixture, RecordsClaimingMoreThanTheyHoldAreRefused) {
    spawnObject(game, TILE_ROCK, 4, 4);
    const Bytes before = writeSnapshot(game);
    const uint64_t bucketsBefore = game.grid.bucketCount;
    for (const char* name : {"zero_wide_board", "zero_high_board", "player_outside_board"}) {
        const std::string hex = readFile(fixturePath(std::string("snapshots/") + name + ".hex"));
        SnapshotStream stream = hexReadingStream(hex);
        const SnapshotRecord damaged = recordFromHex(stream, CURRENT_SNAPSHOT_VERSION);
        ASSERT_FALSE(stream.error) << name;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(readSnapshot(game, damaged)) << name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "error reading snapshot: the record is damaged\n") << name;
        EXPECT_EQ(writeSnapshot(game), before) << name;
        EXPECT_EQ(game.grid.bucketCount, bucketsBefore) << name;
    }
}

// A board without cells (an empty level file) is written and read back; its
// empty tile planes are no transfer at all.
TEST_F(SnapshotFixture, BoardWithoutCellsRoundTrips) {
    const std::string hex = readFile(fixturePath("snapshots/empty_board.hex"));
    SnapshotStream stream = hexReadingStream(hex);
    const SnapshotRecord empty = recordFromHex(stream, CURRENT_SNAPSHOT_VERSION);
    ASSERT_TRUE(readSnapshot(game, empty));
    EXPECT_EQ(level.W, 0u);
    EXPECT_EQ(level.H, 0u);
    EXPECT_EQ(game.player.x, 0);
    Bytes decoded;
    ASSERT_TRUE(decodeRecord(empty, decoded));
    EXPECT_EQ(writeSnapshot(game), decoded);
    SnapshotRecord again;
    encodeState(game, again);
    EXPECT_TRUE(readSnapshot(game, again));
}

// The byte layout pinned field by field for a known state, so that a build
// writing any field in another place (saves of other builds would load wrong)
// fails here even though its own round trips still succeed.
TEST_F(SnapshotFixture, GoldenBytesPinTheLayout) {
    makeBoard(4, 9);
    level.setTile(1, 0, 1, TILE_FOG);
    for (SpellRecord& spell : game.player.spells) spell.progress = spell.unlocked = spell.shown = spell.secret = 0;
    game.player.spells[0].progress = 1;
    game.player.spells[0].unlocked = 2;
    game.player.spells[0].shown = 3;
    game.player.spells[0].secret = 4;
    game.player.placeAt(2, 1);
    game.player.form = 2;
    game.player.tiny = 1;
    game.player.facing = 3;
    game.worldFlipped = true;
    spawnObject(game, TILE_ROCK, 2, 3);
    const Bytes bytes = writeSnapshot(game);

    Bytes expected = {1, 2, 3, 4};                    // spell 0: progress, unlocked, shown, secret
    expected.resize(4 * game.player.spells.size());   // the other spells, all zero
    for (uint8_t b : std::initializer_list<uint8_t>{2, 0, 0, 0,  // x
                      1, 0, 0, 0,                     // y
                      2, 0, 0, 0,                     // form (goat)
                      1,                              // tiny
                      3, 0, 0, 0,                     // facing
                      4, 0, 0, 0, 4, 0, 0, 0,         // W, H
                      9})                             // levelNumber
        expected.push_back(b);
    Bytes ground(16, 0), overlay(16, 0);
    for (int i = 0; i < 4; ++i) ground[i] = ground[4 * i] = TILE_WALL;
    overlay[1] = TILE_FOG;
    expected.insert(expected.end(), ground.begin(), ground.end());
    expected.insert(expected.end(), overlay.begin(), overlay.end());
    for (uint8_t b : std::initializer_list<uint8_t>{1,          // worldFlipped
                      TILE_ROCK, 11, 0, 0, 0,         // kind, cell = x * W + y = 2 * 4 + 3
                      0})                             // terminator
        expected.push_back(b);
    ASSERT_EQ(bytes.size(), expected.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(int(bytes[i]), int(expected[i])) << "byte " << i;
}

// The two planes are split from and joined into the interleaved board many
// cells at a time; boards of sizes around those blocks keep every cell, in
// the written bytes and through a restore.
TEST_F(SnapshotFixture, PlanesKeepEveryCellOfBoardsOfManySizes) {
    for (uint32_t size : {3u, 4u, 5u, 9u, 17u}) {  // the player stands on (2, 2)
        makeBoard(size, 7);
        const uint32_t cells = size * size;
        auto groundOf = [](uint32_t i) { return static_cast<uint8_t>((i * 7 + 3) % 251); };
        auto overlayOf = [](uint32_t i) { return static_cast<uint8_t>((i * 13 + 100) % 253); };
        for (uint32_t i = 0; i < cells; ++i) {
            level.setTile(i % size, i / size, 0, groundOf(i));
            level.setTile(i % size, i / size, 1, overlayOf(i));
        }
        const Bytes bytes = writeSnapshot(game);
        // No objects: the planes are followed only by worldFlipped and the terminator.
        ASSERT_GE(bytes.size(), 2 * cells + 2);
        const std::size_t planes = bytes.size() - 2 - 2 * cells;
        for (uint32_t i = 0; i < cells; ++i) {
            ASSERT_EQ(bytes[planes + i], groundOf(i)) << size << " ground " << i;
            ASSERT_EQ(bytes[planes + cells + i], overlayOf(i)) << size << " overlay " << i;
        }
        const SnapshotRecord saved = record();
        const std::vector<uint8_t> tiles = level.tiles;
        std::fill(level.tiles.begin(), level.tiles.end(), 0);
        ASSERT_TRUE(readSnapshot(game, saved));
        EXPECT_EQ(level.tiles, tiles) << size;
    }
}

