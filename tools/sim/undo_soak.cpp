#include "undo_soak.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "game/fuzzer.h"
#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/room_flow.h"
#include "game/snapshot.h"

namespace {

constexpr float FRAME_MS = 1000.0f / 60.0f;

// A hash of the snapshot bytes stands for the state: a full copy per record
// would hold thousands of boards at the history's limit.
std::size_t stateHash(GameManager& game) {
    const std::vector<uint8_t> bytes = writeSnapshot(game);
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

UndoCheck::UndoCheck(GameManager& game) : game_(game) {
    for (const SnapshotRecord& record : game.history()) states_.push_back({&record, false, 0});
    if (!states_.empty()) states_.back() = {&game.history().back(), true, stateHash(game)};
}

void UndoCheck::followTurn() {
    const auto& history = game_.history();
    while (!states_.empty() && !history.empty() && states_.front().record != &history.front()) states_.pop_front();
    // A history changed in a way no turn makes: nothing before now is known.
    if (history.size() < states_.size() || (!states_.empty() && &history[states_.size() - 1] != states_.back().record))
        states_.clear();
    const std::size_t known = states_.size();
    if (known == history.size()) return;
    for (std::size_t i = known; i < history.size(); ++i) states_.push_back({&history[i], false, 0});
    states_.back().known = true;
    states_.back().hash = stateHash(game_);
}

bool UndoCheck::checkUndo(bool& matches) {
    while (states_.size() > game_.history().size()) states_.pop_back();
    if (states_.empty() || !states_.back().known) return false;
    const std::size_t now = stateHash(game_);
    matches = now == states_.back().hash;
    states_.back().hash = now;
    return true;
}

UndoSoakCounts runUndoSoak(GameManager& game, long frames) {
    UndoSoakCounts counts;
    UndoCheck check(game);
    for (long frame = 0; frame < frames; ++frame) {
        // As in the game, the ending walks by itself and the fuzzer's inputs are ignored.
        if (game.endingMode) {
            runEndingWalk(game, FRAME_MS);
            continue;
        }
        queueFuzzerInputs(game, false);
        while (game.inputQueue.size() > FUZZER_QUEUE_LIMIT) game.inputQueue.pop_front();
        std::deque<QueuedInput> queue;
        queue.swap(game.inputQueue);
        for (const QueuedInput& entry : queue) {
            const Player::MOVE_TYPE moveType = game.player.checkMove(entry.input);
            if (moveType == Player::NONE) continue;
            // As in the game's queue, an action that succeeded (the exit, the
            // hole, a warp) ends this frame's inputs.
            const bool queueEnds = game.processInput(entry.input, moveType, false);
            if (entry.input != GAME_MANAGER_INPUT::UNDO) {
                ++counts.turns;
                check.followTurn();
                if (queueEnds) break;
                continue;
            }
            ++counts.undos;
            bool matches = true;
            if (!check.checkUndo(matches)) continue;
            ++counts.undosChecked;
            if (matches) continue;
            ++counts.mismatches;
            std::fprintf(stderr, "runeglade-sim: frame %ld: an undo did not give back the earlier state\n", frame);
        }
    }
    return counts;
}
