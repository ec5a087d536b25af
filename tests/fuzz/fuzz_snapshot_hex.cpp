// Records in their hex text form, as a save game holds them, read one after
// the other until the text ends or is malformed; each record with data is
// restored and one turn is played from it. The first character chooses that
// turn.
#include <iostream>

#include "fuzz/snapshot_room.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::cout.setstate(std::ios::failbit);
    if (size < 1) return 0;
    SnapshotRoom& room = snapshotRoom();
    room.reset();
    const uint8_t turn = data[0];
    SnapshotStream stream = hexReadingStream(inputText(data + 1, size - 1));
    while (!stream.error && bytesLeft(stream) > 0) {
        const SnapshotRecord record = recordFromHex(stream, CURRENT_SNAPSHOT_VERSION);
        if (stream.error || !record.hasData() || !readSnapshot(room.game, record)) continue;
        room.checkState();
        room.playTurns(&turn, 1);
    }
    return 0;
}
