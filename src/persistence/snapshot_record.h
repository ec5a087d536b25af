// One entry of the undo history: the input that led to a state and, for about
// one record in 33, the state itself as delta-filtered (and, when that saves
// space, zero-run-compressed) snapshot bytes. Also the record's hexadecimal
// text form used by the save game. `data` is empty exactly when size is 0.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "persistence/snapshot_stream.h"
#include "support/recycled_blocks.h"

constexpr uint16_t CURRENT_SNAPSHOT_VERSION = 6;

struct SnapshotRecord {
    std::vector<uint8_t> data;  // processed snapshot bytes; empty for an input-only record
    uint8_t input = 0;          // the game input that led to this state
    uint8_t compressed = 0;     // 1 when data is zero-run compressed
    uint16_t version = CURRENT_SNAPSHOT_VERSION;

    uint32_t size() const { return static_cast<uint32_t>(data.size()); }
    bool hasData() const { return !data.empty(); }
};

// The undo history, oldest record first. Its storage is recycled, so turns
// that add a record as an undo or the full history's oldest drops one ask
// nothing of the heap.
using SnapshotHistory = std::deque<SnapshotRecord, RecyclingAllocator<SnapshotRecord>>;

// Delta-filters the snapshot bytes (in place: the caller's buffer is left
// filtered, so it can be kept for the next snapshot) and compresses them when
// that makes them shorter; fills data and compressed of `record` with bytes of
// its own (input and version untouched).
void encodeRecord(std::vector<uint8_t>& snapshot, SnapshotRecord& record);

// Restores the snapshot bytes of a record with data. False when compressed
// data is corrupt (no compressor writes it); `snapshot` is then unusable.
bool decodeRecord(const SnapshotRecord& record, std::vector<uint8_t>& snapshot);

// Transfers a record in its hex form: input, hasData (1 when size > 0), then
// only with data: size (u32), compressed and the data bytes. The version is
// not part of it. Run with measureHex, writeHex or readHex. On reading, a
// hasData other than 1 gives an empty record, and a size larger than the text
// that is left sets the error flag instead of allocating it.
void transferRecordHex(SnapshotStream& stream, TransferFunction transfer, SnapshotRecord& record);

// Appends the hex form of `record` to `text`.
void recordToHex(const SnapshotRecord& record, std::string& text);
// Reads one record from the text cursor of `stream` (which carries the error
// flag across the records of one save); `version` is given by the caller.
SnapshotRecord recordFromHex(SnapshotStream& stream, uint16_t version);
