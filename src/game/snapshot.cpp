#include "game/snapshot.h"

#include <bit>
#include <cstdio>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "game/game_manager.h"
#include "game/level.h"
#include "persistence/level_file.h"

namespace {

// Splits interleaved tiles (ground, overlay, ground, ...) into the two layers.
void splitLayers(const uint8_t* tiles, uint8_t* ground, uint8_t* overlay, std::size_t cells) {
    std::size_t i = 0;
#ifdef __SSE2__
    // Sixteen cells at a time: the low and high bytes of 16-bit lanes packed.
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    for (; i + 16 <= cells; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tiles + 2 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tiles + 2 * i + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ground + i),
                         _mm_packus_epi16(_mm_and_si128(a, lowBytes), _mm_and_si128(b, lowBytes)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(overlay + i),
                         _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8)));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Four cells at a time: the even bytes of a word gather into one half
        // of it and the odd bytes into the other.
        auto gather = [](uint64_t lanes) {
            lanes = (lanes | (lanes >> 8)) & 0x0000FFFF0000FFFFu;
            return static_cast<uint32_t>(lanes | (lanes >> 16));
        };
        for (; i + 4 <= cells; i += 4) {
            uint64_t word;
            std::memcpy(&word, tiles + 2 * i, sizeof word);
            const uint32_t even = gather(word & 0x00FF00FF00FF00FFu), odd = gather((word >> 8) & 0x00FF00FF00FF00FFu);
            std::memcpy(ground + i, &even, sizeof even);
            std::memcpy(overlay + i, &odd, sizeof odd);
        }
    }
    for (; i < cells; ++i) {
        ground[i] = tiles[2 * i];
        overlay[i] = tiles[2 * i + 1];
    }
}

// Interleaves the two layers into tiles (ground, overlay, ground, ...).
void joinLayers(const uint8_t* ground, const uint8_t* overlay, uint8_t* tiles, std::size_t cells) {
    std::size_t i = 0;
#ifdef __SSE2__
    for (; i + 16 <= cells; i += 16) {
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ground + i));
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(overlay + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tiles + 2 * i), _mm_unpacklo_epi8(g, o));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tiles + 2 * i + 16), _mm_unpackhi_epi8(g, o));
    }
#endif
    for (; i < cells; ++i) {
        tiles[2 * i] = ground[i];
        tiles[2 * i + 1] = overlay[i];
    }
}

// Both tile planes, in cell order, one plane after the other (the board keeps
// them interleaved).
void transferPlanes(Level& level, SnapshotStream& stream, TransferFunction transfer) {
    const std::size_t cells = static_cast<std::size_t>(level.W) * level.H;
    if (transfer == measure) {
        measure(stream, nullptr, 2 * cells);
        return;
    }
    // Kept from call to call, so recording a snapshot allocates nothing here.
    thread_local std::vector<uint8_t> planes;
    planes.resize(2 * cells);
    uint8_t* ground = planes.data();
    uint8_t* overlay = ground + cells;
    if (isReading(transfer)) {
        transfer(stream, ground, cells);
        transfer(stream, overlay, cells);
        if (!stream.error) joinLayers(ground, overlay, level.tiles.data(), cells);
        return;
    }
    splitLayers(level.tiles.data(), ground, overlay, cells);
    transfer(stream, ground, cells);
    transfer(stream, overlay, cells);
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
        // The cell is x * W + y: a cell whose x or y lies beyond the board is
        // as unusable as an unknown kind. (Not x * W + y < W * H: a board
        // wider than it is tall has cells beyond that.)
        const bool onBoard = W > 0 && cell / W < W && cell % W < game.level.H;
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
    for (std::size_t i = 0; i < spellCount; ++i) {
        uint8_t spell[4];  // progress, unlocked, shown, secret: skipped
        readBytes(stream, spell, sizeof spell);
    }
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
    // gets its own bytes, in the buffer it brings when it has one.
    thread_local std::vector<uint8_t> snapshot;
    writeSnapshotInto(game, CURRENT_SNAPSHOT_VERSION, snapshot);
    encodeRecord(snapshot, record);
    record.version = CURRENT_SNAPSHOT_VERSION;
}

bool readSnapshot(GameManager& game, const SnapshotRecord& record) {
    // Kept from call to call, like the buffer snapshots are written into.
    thread_local std::vector<uint8_t> bytes;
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
