/*
 * Feeds the gameplay fuzzer's random turns into the game's own input queue, so they are played by
 * the normal queue logic of the frame that called it.
 */
#include "game/fuzzer.h"

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/spells.h"
#include "support/input_state.h"
#include "support/random.h"

using enum GAME_MANAGER_INPUT;

namespace {

constexpr int FUZZER_DRAWS = 1000;
constexpr int KEY_Z = 29;
constexpr int KEY_H = 11;

}  // namespace

void queueFuzzerInputs(GameManager& game, bool undoOnly) {
    auto& queue = game.inputQueue;
    for (int i = 0; i < FUZZER_DRAWS; ++i) {
        // random15() % 6 gives 0 to 5; a 5 queues nothing. Undo-only mode always takes the undo
        // branch.
        int draw = undoOnly ? 4 : random15() % 6;
        switch (draw) {
        case 0: queue.push_back({LEFT, 0}); break;
        case 1: queue.push_back({RIGHT, 0}); break;
        case 2: queue.push_back({UP, 0}); break;
        case 3: queue.push_back({DOWN, 0}); break;
        // One draw here adds two queue entries, an undo followed by an action.
        case 4:
            queue.push_back({UNDO, 0});
            queue.push_back({ACTION, 0});
            break;
        default: break;
        }
        if (queue.size() == FUZZER_QUEUE_LIMIT) break;
    }
}

void runFuzzer(GameManager& game, const InputState& input) {
    // Z counts while held; H only on the frame it goes down.
    queueFuzzerInputs(game, input.keyHeld(KEY_Z));
    if (input.keyPressed(KEY_H)) {
        // Home is cast with no direction input.
        castSpell(game, SPELL_HOME, NONE);
        // Home moves the player outside a turn: a snapshot record keeps undo
        // and the saved history true to it.
        game.pushHistory(NONE, false, nullptr);
    }
}
