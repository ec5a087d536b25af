// The simulator's --fuzz: frames of the gameplay fuzzer played through the
// game's own input queue, with every undo checked as it is played against the
// state recorded when the history record it goes back to was made.
#pragma once

#include <cstddef>
#include <deque>

class GameManager;
struct SnapshotRecord;

struct UndoSoakCounts {
    long turns = 0;         // moves and actions played
    long undos = 0;         // undos played
    long undosChecked = 0;  // undos whose earlier state was known and compared
    long mismatches = 0;    // undos that did not give that state back
};

// The state after each history record, kept beside the game's history:
// records are told apart by address, which a deque keeps while records come
// and go at its ends. States of records made before it was set up, or made
// inside a turn that made more than one record (a journey between rooms),
// are not known.
class UndoCheck {
public:
    explicit UndoCheck(GameManager& game);

    // After a move or an action: the oldest records the history's limit
    // pushed out go, the records the turn made come; the newest one's state
    // is the current state.
    void followTurn();

    // After an undo: the records it dropped go. False when the state the
    // newest record stands for is not known; otherwise `matches` tells
    // whether the game holds it now (a mismatch takes the current state as
    // that record's, so one fault is reported once).
    bool checkUndo(bool& matches);

private:
    struct State {
        const SnapshotRecord* record;
        bool known;
        std::size_t hash;
    };
    GameManager& game_;
    std::deque<State> states_;
};

// Plays `frames` fuzzer frames from the current state, checking every undo;
// each mismatch is reported on standard error. In the ending the game ignores
// input: those frames only walk the ending.
UndoSoakCounts runUndoSoak(GameManager& game, long frames);
