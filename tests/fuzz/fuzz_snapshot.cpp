// A snapshot record's bytes restored into the game, then a few turns played
// from the restored state. The input: a flags byte (bit 0 compressed, bit 1
// the older version 5 layout), a byte giving the number of turns (up to 7),
// the turns, then the record's data.
#include <algorithm>
#include <iostream>

#include "fuzz/snapshot_room.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::cout.setstate(std::ios::failbit);
    if (size < 2) return 0;
    SnapshotRoom& room = snapshotRoom();
    room.reset();
    const size_t turns = std::min<size_t>(data[1] % 8, size - 2);
    SnapshotRecord record;
    record.compressed = data[0] & 1;
    record.version = data[0] & 2 ? 5 : CURRENT_SNAPSHOT_VERSION;
    record.data.assign(data + 2 + turns, data + size);
    if (!readSnapshot(room.game, record)) return 0;
    room.checkState();
    room.playTurns(data + 2, turns);
    return 0;
}
