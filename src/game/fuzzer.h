// The gameplay fuzzer, a development aid switched on by the setting "gameplay
// fuzzer": every frame it floods the input queue with random moves, undos and
// actions, so the game plays itself at high speed. Holding Z makes it undo
// only; pressing H casts Home.
#pragma once

#include <cstddef>

class GameManager;
struct InputState;

// The queue limit of a frame while the fuzzer runs.
constexpr std::size_t FUZZER_QUEUE_LIMIT = 200;

// Appends this frame's random inputs: up to 1000 draws, stopping early when
// the queue holds exactly FUZZER_QUEUE_LIMIT entries. `undoOnly` gives only
// undo-and-action pairs.
void queueFuzzerInputs(GameManager& game, bool undoOnly);

// One fuzzer frame: the inputs above (Z held: undo only), then Home cast when
// H was pressed, recorded in the history like a turn so undo stays true.
void runFuzzer(GameManager& game, const InputState& input);
