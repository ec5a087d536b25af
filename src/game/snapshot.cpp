#include "game/snapshot.h"

#include <cstdio>

#include "game/game_manager.h"
#include "game/level.h"
#include "persistence/level_file.h"

namespace {

// Both tile planes, in cell order, one plane after the other (the board keeps
// them interleaved).
void transferPlanes(Level& level, SnapshotStream& stream, TransferFunction transfer) {
    const std::size_t cells = static_cast<std::size_t>(level.W) * level.H;
    if (transfer == measure) {
        measure(stream, nullptr, 2 * cells);
        return;
    }
    // Kept from call to call, so recording a snapshot allocates nothing here.
    thread_local std::vector<uint8_t> plane;
    plane.resize(cells);
    for (int layer = 0; layer < 2; ++layer) {
        if (!isReading(transfer))
            for (std::size_t i = 0; i < cells; ++i) plane[i] = level.tiles[2 * i + layer];
        transfer(stream, plane.data(), cells);
        if (isReading(transfer) && !stream.error)
            for (std::size_t i = 0; i < cells; ++i) level.tiles[2 * i + layer] = plane[i];
    }
}

void transferBoard(GameManager& game, SnapshotStream& stream, TransferFunction transfer, uint16_t version) {
    Level& level = game.level;
    uint32_t W = level.W, H = level.H;
    if (version >= 6) {
        transferInt(stream, transfer, W);
        transferInt(stream, transfer, H);
    } else {
        uint64_t wideW = W, wideH = H;
        transferInt(stream, transfer, wideW);
        transferInt(stream, transfer, wideH);
        W = static_cast<uint32_t>(wideW);
        H = static_cast<uint32_t>(wideH);
    }
    uint8_t number = level.levelNumber;
    if (isReading(transfer)) {
        if (stream.error) return;
        level.resize(W, H);
        game.grid.resize(W, H);
        transferInt(stream, transfer, number);
        if (!stream.error && number != level.levelNumber) readLevel(level, number, true);
    } else {
        transferInt(stream, transfer, number);
    }
    transferPlanes(level, stream, transfer);
}

void transferObjects(GameManager& game, SnapshotStream& stream, TransferFunction transfer) {
    const uint32_t W = game.level.W;
    if (!isReading(transfer)) {
        for (const auto& object : game.objects) {
            uint8_t kind = object->kind;
            uint32_t cell = static_cast<uint32_t>(object->x) * W + static_cast<uint32_t>(object->y);
            transferInt(stream, transfer, kind);
            transferInt(stream, transfer, cell);
            object->serializeExtra(stream, transfer);
        }
        uint8_t terminator = 0;
        transferInt(stream, transfer, terminator);
        return;
    }
    for (;;) {
        uint8_t kind = 0;
        transferInt(stream, transfer, kind);
        if (kind == 0 || stream.error) return;
        uint32_t cell = 0;
        transferInt(stream, transfer, cell);
        if (stream.error) return;
        // A cell beyond the board is as unusable as an unknown kind.
        const bool onBoard = cell < static_cast<uint64_t>(W) * game.level.H;
        GameObject* object =
            onBoard ? spawnObject(game, kind, static_cast<int>(cell / W), static_cast<int>(cell % W)) : nullptr;
        if (!object) {
            std::printf("error making object from serialization!\n");
            return;
        }
        object->serializeExtra(stream, transfer);
    }
}

// A record is restored only when what it claims fits what it holds: a board
// no larger than the bytes that follow its size (so a corrupt record cannot
// make the board or the object grid allocate more than its own length), a
// board with a zero side only as the empty 0 x 0 board, and the player on a
// cell of the board (every rule takes the player's neighbours as in range).
bool recordFits(const std::vector<uint8_t>& bytes, std::size_t spellCount, uint16_t version) {
    SnapshotStream stream = readingStream(bytes.data(), bytes.size());
    std::vector<uint8_t> spells(4 * spellCount);
    readBytes(stream, spells.data(), spells.size());
    int32_t playerX = 0, playerY = 0;
    transferInt(stream, readBytes, playerX);
    transferInt(stream, readBytes, playerY);
    uint8_t formTinyFacing[4 + 1 + 4];
    readBytes(stream, formTinyFacing, sizeof formTinyFacing);
    uint64_t W = 0, H = 0;
    if (version >= 6) {
        uint32_t w = 0, h = 0;
        transferInt(stream, readBytes, w);
        transferInt(stream, readBytes, h);
        W = w;
        H = h;
    } else {
        transferInt(stream, readBytes, W);
        transferInt(stream, readBytes, H);
    }
    if (stream.error || W > INT32_MAX || H > INT32_MAX) return false;
    if (W == 0 || H == 0) return W == H && playerX == 0 && playerY == 0;
    // levelNumber, both planes, worldFlipped and at least the terminator.
    if (W > (bytesLeft(stream) / 2) / H) return false;
    return playerX >= 0 && playerY >= 0 && static_cast<uint64_t>(playerX) < W && static_cast<uint64_t>(playerY) < H;
}

}  // namespace

void transferSnapshot(GameManager& game, SnapshotStream& stream, TransferFunction transfer, uint16_t version) {
    Player& player = game.player;
    for (SpellRecord& spell : player.spells) {
        transferInt(stream, transfer, spell.progress);
        transferInt(stream, transfer, spell.unlocked);
        transferInt(stream, transfer, spell.shown);
        transferInt(stream, transfer, spell.secret);
    }
    transferInt(stream, transfer, player.x);
    transferInt(stream, transfer, player.y);
    transferInt(stream, transfer, player.form);
    transferInt(stream, transfer, player.tiny);
    transferInt(stream, transfer, player.facing);
    transferBoard(game, stream, transfer, version);
    transferFlag(stream, transfer, game.worldFlipped);
    transferObjects(game, stream, transfer);
}

namespace {

void writeSnapshotInto(GameManager& game, uint16_t version, std::vector<uint8_t>& bytes) {
    SnapshotStream counter = measuringStream();
    transferSnapshot(game, counter, measure, version);
    bytes.resize(counter.count);
    SnapshotStream writer = writingStream(bytes.data());
    transferSnapshot(game, writer, writeBytes, version);
}

}  // namespace

std::vector<uint8_t> writeSnapshot(GameManager& game, uint16_t version) {
    std::vector<uint8_t> bytes;
    writeSnapshotInto(game, version, bytes);
    return bytes;
}

void encodeState(GameManager& game, SnapshotRecord& record) {
    // The snapshot is written into a buffer kept from call to call; the record
    // gets exactly its own bytes, the only allocation of a recorded turn.
    thread_local std::vector<uint8_t> snapshot;
    writeSnapshotInto(game, CURRENT_SNAPSHOT_VERSION, snapshot);
    encodeRecord(snapshot, record);
    record.version = CURRENT_SNAPSHOT_VERSION;
}

bool readSnapshot(GameManager& game, const SnapshotRecord& record) {
    std::vector<uint8_t> bytes;
    if (!decodeRecord(record, bytes) || !recordFits(bytes, game.player.spells.size(), record.version)) {
        std::printf("error reading snapshot: the record is damaged\n");
        return false;
    }
    game.deleteObjects();
    SnapshotStream stream = readingStream(bytes.data(), bytes.size());
    transferSnapshot(game, stream, readBytes, record.version);

    game.starsRemaining = game.countStars();
    game.player.placeAt(game.player.x, game.player.y);
    // Not stored, but replayed pushes and falls depend on it: taken from the
    // restored room, so a replay never depends on the state before the restore.
    game.player.stuck = game.player.isSolid() ? 1 : 0;
    game.level.tilesDirty = 1;
    game.clearFlamesNextMove = true;
    return true;
}
