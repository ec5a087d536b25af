// Encoding plus decoding one history record of a 27 x 27 room in play, against
// deflate (zlib level 6) compressing and inflating the same delta-filtered
// bytes. Both sizes are reported as counters beside the times.
#include <zlib.h>

#include <vector>

#include "baseline_report.h"
#include "bench_room.h"
#include "game/snapshot.h"
#include "persistence/snapshot_compression.h"
#include "persistence/snapshot_record.h"

namespace {

// The state of the intro room after some random turns, as snapshot bytes.
std::vector<uint8_t> roomSnapshot() {
    static BenchRoom room;
    static bool walked = false;
    for (int i = 0; !walked && i < 200; ++i) room.randomTurn();
    walked = true;
    return writeSnapshot(room.game);
}

// A record's way through the history: filter and compress, then decompress
// and unfilter.
void BM_RecordEncodeDecode(benchmark::State& state) {
    const std::vector<uint8_t> snapshot = roomSnapshot();
    SnapshotRecord record;
    std::vector<uint8_t> working, restored;
    for (auto _ : state) {
        // Filtering works in place; the copy reuses the buffer, as the game's does.
        working = snapshot;
        encodeRecord(working, record);
        decodeRecord(record, restored);
        benchmark::DoNotOptimize(restored.data());
    }
    state.counters["snapshot_bytes"] = static_cast<double>(snapshot.size());
    state.counters["record_bytes"] = static_cast<double>(record.size());
}

void BM_DeflateInflate(benchmark::State& state) {
    std::vector<uint8_t> filtered = roomSnapshot();
    deltaFilter(filtered);
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(filtered.size())));
    std::vector<uint8_t> restored(filtered.size());
    uLongf packedSize = 0;
    for (auto _ : state) {
        packedSize = static_cast<uLongf>(packed.size());
        compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 6);
        uLongf restoredSize = static_cast<uLongf>(restored.size());
        uncompress(restored.data(), &restoredSize, packed.data(), packedSize);
        benchmark::DoNotOptimize(restored.data());
    }
    state.counters["snapshot_bytes"] = static_cast<double>(filtered.size());
    state.counters["record_bytes"] = static_cast<double>(packedSize);
}

BENCHMARK(BM_RecordEncodeDecode);
BENCHMARK(BM_DeflateInflate);

}  // namespace

int main(int argc, char** argv) {
    return runWithBaselines(argc, argv,
                            {{"BM_RecordEncodeDecode", "BM_DeflateInflate",
                              "record encode+decode against deflate level 6 on the same filtered bytes"}});
}
