// Turns and undo on the intro room: turns per second under random inputs
// (against turns that store a snapshot every time), the worst-case undo (a
// snapshot restored and 32 turns replayed) against one turn, and the history's
// bytes per recorded turn over 10,000 random turns against a compressed
// snapshot stored every turn.
#include <memory>

#include "baseline_report.h"
#include "bench_room.h"
#include "game/snapshot.h"

using enum GAME_MANAGER_INPUT;

namespace {

constexpr int WORST_CASE_REPLAYS = 32;
constexpr int HISTORY_TURNS = 10000;

void BM_Turn(benchmark::State& state) {
    BenchRoom room;
    for (auto _ : state) {
        if (!room.randomTurn()) room.game.processInput(UNDO, Player::UNDO, false);
    }
    state.SetItemsProcessed(state.iterations());
}

// Baseline: the same turns, each recording a compressed snapshot.
void BM_TurnSnapshotEveryTime(benchmark::State& state) {
    BenchRoom room;
    for (auto _ : state) {
        if (!room.randomTurn()) room.game.processInput(UNDO, Player::UNDO, false);
        room.game.pushHistory(NONE, true, room.game.newestRecord());
    }
    state.SetItemsProcessed(state.iterations());
}

// The newest snapshot followed by 32 recorded turns: restoring it replays all
// of them, the most an undo ever has to do.
void BM_WorstCaseUndo(benchmark::State& state) {
    BenchRoom room;
    GameManager& game = room.game;
    for (int i = 0; i < 40; ++i) room.randomTurn();
    game.pushHistory(NONE, true, nullptr);
    int recorded = 0;
    while (recorded < WORST_CASE_REPLAYS) {
        std::size_t before = game.history().size();
        room.randomTurn();
        if (game.history().size() > before) ++recorded;
    }
    for (auto _ : state) game.restore();
    state.counters["replays"] = WORST_CASE_REPLAYS;
}

std::size_t recordBytes(const SnapshotRecord& record) { return sizeof(SnapshotRecord) + record.data.size(); }

// Not a timing: the history's size over 10,000 random turns, per record,
// beside the size if every record held its own compressed snapshot.
void BM_HistoryBytesPerTurn(benchmark::State& state) {
    double perTurn = 0, everyTurn = 0;
    for (auto _ : state) {
        BenchRoom room;
        std::size_t baselineBytes = 0, baselineRecords = 0;
        for (int i = 0; i < HISTORY_TURNS; ++i) {
            std::size_t before = room.game.history().size();
            if (!room.randomTurn()) room.game.processInput(UNDO, Player::UNDO, false);
            if (room.game.history().size() > before) {
                SnapshotRecord full;
                encodeState(room.game, full);
                baselineBytes += recordBytes(full);
                ++baselineRecords;
            }
        }
        std::size_t bytes = 0;
        for (const SnapshotRecord& record : room.game.history()) bytes += recordBytes(record);
        perTurn = static_cast<double>(bytes) / static_cast<double>(room.game.history().size());
        everyTurn = static_cast<double>(baselineBytes) / static_cast<double>(baselineRecords);
    }
    state.counters["bytes_per_turn"] = perTurn;
    state.counters["snapshot_every_turn"] = everyTurn;
    state.counters["fraction"] = perTurn / everyTurn;
}

BENCHMARK(BM_Turn);
BENCHMARK(BM_TurnSnapshotEveryTime);
BENCHMARK(BM_WorstCaseUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryBytesPerTurn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runWithBaselines(
        argc, argv,
        {{"BM_Turn", "BM_TurnSnapshotEveryTime", "one turn against one turn that stores a snapshot"},
         {"BM_WorstCaseUndo", "BM_Turn", "worst-case undo (32 replays) against one turn"}});
}
