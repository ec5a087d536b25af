// Encoding plus decoding one history record of a 27 x 27 room, against deflate
// (zlib level 6) compressing and inflating the same delta-filtered bytes.
// Both sizes are reported as counters beside the times.
#include <zlib.h>

#include <cstdlib>
#include <vector>

#include "baseline_report.h"
#include "persistence/snapshot_compression.h"
#include "persistence/snapshot_record.h"

namespace {

// The bytes of a room state laid out as a snapshot: eleven spell records, the
// player, a 54 x 54 board of walls, floor patches, gates and some fog, and a
// realistic mix of objects (rocks, orbs, stars, notes, a switch).
std::vector<uint8_t> roomSnapshot() {
    const uint32_t levelSize = 27, W = 2 * levelSize, H = 2 * levelSize;
    std::vector<uint8_t> ground(levelSize * levelSize), overlay(levelSize * levelSize);
    srand(7);
    for (uint32_t y = 0; y < levelSize; ++y)
        for (uint32_t x = 0; x < levelSize; ++x) {
            uint8_t kind = 0;
            if (x == 0 || y == 0 || x == levelSize - 1 || y == levelSize - 1) kind = 1;
            else if ((x % 6 == 0 && y % 4 != 1) || (y % 7 == 0 && x % 5 > 1)) kind = 1;
            else if (x > 18 && y > 18) kind = 30;
            else if (x < 6 && y > 20) kind = 31;
            else if (rand() % 40 == 0) kind = 2;
            else if (rand() % 60 == 0) kind = 3;
            ground[y * levelSize + x] = kind;
            overlay[y * levelSize + x] = (x + y > 30) ? 16 : 0;
        }
    std::vector<uint8_t> bytes;
    auto put = [&](auto value) {
        for (std::size_t i = 0; i < sizeof(value); ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    for (int spell = 0; spell < 11; ++spell) {
        put(uint8_t(spell == 2 ? 3 : 0));
        put(uint8_t(spell < 4 || spell >= 8));
        put(uint8_t(spell < 4));
        put(uint8_t(spell >= 8));
    }
    put(int32_t(26));
    put(int32_t(26));
    put(uint32_t(0));
    put(uint8_t(0));
    put(uint32_t(0));
    put(W);
    put(H);
    put(uint8_t(0));
    for (const auto* layer : {&ground, &overlay})
        for (uint32_t y = 0; y < H; ++y)
            for (uint32_t x = 0; x < W; ++x) bytes.push_back((*layer)[(y / 2) * levelSize + x / 2]);
    put(uint8_t(0));
    const uint8_t kinds[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 8, 9, 10, 12, 18, 18, 18, 18, 18, 18, 22, 22, 24, 6, 6};
    for (uint8_t kind : kinds) {
        uint32_t x = 2 * (1 + rand() % 25), y = 2 * (1 + rand() % 25);
        put(kind);
        put(uint32_t(x * W + y));
        if (kind == 22) put(uint32_t(2 * ((y / 2) * levelSize + x / 2)));
    }
    put(uint8_t(0));
    return bytes;
}

void BM_RecordEncodeDecode(benchmark::State& state) {
    const std::vector<uint8_t> snapshot = roomSnapshot();
    SnapshotRecord record;
    std::vector<uint8_t> restored;
    for (auto _ : state) {
        encodeRecord(snapshot, record);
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
