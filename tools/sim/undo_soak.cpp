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
    long frame = 0;
    const auto played = [&](GAME_MANAGER_INPUT input) {
        if (input != GAME_MANAGER_INPUT::UNDO) {
            ++counts.turns;
            check.followTurn();
            return;
        }
        ++counts.undos;
        bool matches = true;
        if (!check.checkUndo(matches)) return;
        ++counts.undosChecked;
        if (matches) return;
        ++counts.mismatches;
        std::fprintf(stderr, "runeglade-sim: frame %ld: an undo did not give back the earlier state\n", frame);
    };
    for (; frame < frames; ++frame) {
        // As in the game, the ending walks by itself and the fuzzer's inputs are ignored.
        if (game.endingMode) {
            runEndingWalk(game, FRAME_MS);
            continue;
        }
        queueFuzzerInputs(game, false);
        GAME_MANAGER_INPUT held = GAME_MANAGER_INPUT::NONE;
        game.playQueue(FUZZER_QUEUE_LIMIT, FRAME_MS, held, played);
        // Inputs a wall refused are dropped at the frame's end (the game
        // retries them for MAX_INPUT_AGE): the fuzzer refills the queue every
        // frame anyway, and the runs recorded so far were played this way.
        game.inputQueue.clear();
    }
    return counts;
}
