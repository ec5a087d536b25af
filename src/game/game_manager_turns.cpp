// The game manager's turn half: per-frame input (queue, bindings, held-input
// repetition, zoom), playing one input as a turn, and the undo history.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/action_bindings.h"
#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/fuzzer.h"
#include "game/particles.h"
#include "game/room_flow.h"
#include "game/snapshot.h"
#include "game/turn_sounds.h"
#include "game/tile_kind.h"
#include "persistence/settings.h"

using enum GAME_MANAGER_INPUT;

namespace {

// Appending at this size first drops the oldest record, so the history never grows past 8192.
constexpr std::size_t HISTORY_LIMIT = 8192;
// A record stores a snapshot unless one of this many newer records has one.
constexpr std::size_t SNAPSHOT_SPACING = 32;
constexpr float STAR_PULSE = 1.05f;
// Past 9999 the count drops by 1024 (10000 becomes 8976), so it stays bounded but well above
// ACCEL_END and SPELL_REFRESH_LIMIT.
constexpr int32_t REPEAT_COUNT_WRAP = 9999;

// The four bindings of each direction, in the order the queue takes them.
struct DirectionBindings {
    GAME_MANAGER_INPUT input;
    const char* names[4];
};
// The order decides twice: presses are queued left, right, up, down, and heldGameInput keeps the
// last direction held, so down wins over up, right and left.
constexpr DirectionBindings DIRECTIONS[] = {
    {LEFT, {"left", "left (alt)", "c_left", "c_left (alt)"}},
    {RIGHT, {"right", "right (alt)", "c_right", "c_right (alt)"}},
    {UP, {"up", "up (alt)", "c_up", "c_up (alt)"}},
    {DOWN, {"down", "down (alt)", "c_down", "c_down (alt)"}},
};

// Names beginning "c_" read the controller; every other name reads the keyboard.
bool isControllerBinding(const char* name) { return name[0] == 'c' && name[1] == '_'; }

}  // namespace

// Without a settings table every binding reads code 0 and every hold mode is off.
int32_t GameManager::setting(std::string_view name) const { return settings ? settings->value(name) : 0; }

bool GameManager::bindingPressed(const InputState& input, const char* name) const {
    int32_t value = setting(name);
    return isControllerBinding(name) ? input.controllerPressed(value) : input.keyPressed(value);
}

bool GameManager::bindingHeld(const InputState& input, const char* name) const {
    int32_t value = setting(name);
    return isControllerBinding(name) ? input.controllerHeld(value) : input.keyHeld(value);
}

// Makes the spells' shown progress catch up with their real progress.
void GameManager::refreshShownProgress() {
    for (SpellRecord& spell : player.spells) spell.shownProgress = spell.progress;
}

float GameManager::repeatInterval() const {
    // Hold modes: 2 repeats at 100 ms; 3 accelerates; for undo 2 also accelerates. Accelerating, t
    // = (repeatCount - 10) / 90 clamped to 0..1, lead = 200 + 90 * sqrt(t): at repeatCount 10 the
    // interval is 100 ms, at 55 about 36 ms, from 100 on 10 ms.
    int32_t mode = setting(heldInput == UNDO ? "hold to undo" : "hold to move");
    bool accelerating = heldInput == UNDO ? (mode == 2 || mode == 3) : mode == 3;
    if (accelerating) {
        float t = static_cast<float>(repeatCount - ACCEL_START) / static_cast<float>(ACCEL_END - ACCEL_START);
        t = std::clamp(t, 0.0f, 1.0f);
        float lead = FAST_LEAD + (MAX_LEAD - FAST_LEAD) * std::sqrt(t);
        return REPEAT_DELAY - lead;
    }
    if (mode == 2) return REPEAT_DELAY - FAST_LEAD;
    return REPEAT_DELAY;
}

void GameManager::update(const FrameInput& frame) {
    clockNow = frame.clockNow;
    // A blocked frame only ages the particles: the queue, the held input and the timers stay as
    // they are.
    if (frame.inputBlocked) {
        updateParticles(frame.frameFraction);
        return;
    }
    // Pause takes the whole frame; clearing the held input makes a hold that survives the menu
    // start again from the first delay.
    if (settings && actionPressed(*settings, "pause", frame.input)) {
        if (hooks.openPauseMenu) hooks.openPauseMenu();
        heldInput = NONE;
        return;
    }
    // The ending walks by itself: input is ignored.
    const bool inputIgnored = endingMode;
    // The autosave timer runs only outside the ending; the ending walk advances instead.
    if (!endingMode) {
        runAutosaveTimer(*this, frame.frameDelta);
    } else {
        runEndingWalk(*this, frame.frameDelta);
    }

    std::size_t limit = static_cast<std::size_t>(QUEUE_LIMIT);
    GAME_MANAGER_INPUT newHeld = NONE;
    if (!inputIgnored) {
        const int32_t holdMove = setting("hold to move");
        const int32_t holdUndo = setting("hold to undo");
        // The fuzzer's inputs go in before this frame's presses, and the limit rises from 5 to 200
        // so the flood is not cut back.
        if (setting("gameplay fuzzer") != 0) {
            limit = FUZZER_QUEUE_LIMIT;
            runFuzzer(*this, frame.input);
        }
        queuePressedInputs(frame.input);
        newHeld = heldGameInput(frame.input, holdMove != 0, holdUndo != 0);
    }

    // Cleared each frame, so the turn sounds hear only this frame's turns.
    soundFlags = SoundFlags{};
    bool turnTried = playQueue(limit, frame.frameDelta, newHeld);
    // Queued presses play first; a held repetition may add one more turn in the same frame.
    turnTried |= repeatHeldInput(newHeld, frame.frameDelta);
    if (turnTried) {
        chooseAmbience(*this);
        playTurnSounds(*this);
    }
    // Stored only after repeatHeldInput has compared it with the previous frame's held input.
    heldInput = newHeld;

    // Zoom is ignored during the ending, like the other inputs.
    if (!inputIgnored && settings && actionPressed(*settings, "zoom", frame.input)) {
        zoomed = !zoomed;
        if (hooks.zoomToggled) hooks.zoomToggled();
    }
    updateParticles(frame.frameFraction);
}

// A direction is queued once however many of its four bindings went down; one frame can queue all
// four directions, then undo, then action.
void GameManager::queuePressedInputs(const InputState& input) {
    for (const DirectionBindings& direction : DIRECTIONS)
        if (std::any_of(std::begin(direction.names), std::end(direction.names),
                        [&](const char* name) { return bindingPressed(input, name); }))
            inputQueue.push_back({direction.input, 0});
    if (bindingPressed(input, "undo") || bindingPressed(input, "c_undo")) inputQueue.push_back({UNDO, 0});
    if (bindingPressed(input, "action") || bindingPressed(input, "c_action")) inputQueue.push_back({ACTION, 0});
}

GAME_MANAGER_INPUT GameManager::heldGameInput(const InputState& input, bool holdMove, bool holdUndo) const {
    GAME_MANAGER_INPUT held = NONE;
    if (holdMove)
        for (const DirectionBindings& direction : DIRECTIONS)
            if (std::any_of(std::begin(direction.names), std::end(direction.names),
                            [&](const char* name) { return bindingHeld(input, name); }))
                held = direction.input;
    if (holdUndo && (bindingHeld(input, "undo") || bindingHeld(input, "c_undo"))) held = UNDO;
    return held;
}

bool GameManager::playQueue(std::size_t limit, float frameDelta, GAME_MANAGER_INPUT& newHeld,
                            const std::function<void(GAME_MANAGER_INPUT)>& played) {
    bool turnTried = false;
    while (inputQueue.size() > limit) inputQueue.pop_front();
    for (std::size_t i = 0; i < inputQueue.size();) {
        QueuedInput& entry = inputQueue[i];
        if (entry.age > MAX_INPUT_AGE) {
            inputQueue.erase(inputQueue.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // An input that cannot be played now waits and ages; waiting seven 16 ms frames brings it
        // to 112 ms, and the next check drops it.
        Player::MOVE_TYPE moveType = player.checkMove(entry.input);
        if (moveType == Player::NONE) {
            entry.age += frameDelta;
            ++i;
            continue;
        }
        turnTried = true;
        GAME_MANAGER_INPUT input = entry.input;
        // Erased before it is played, and i is not advanced because the next entry slid into slot
        // i.
        inputQueue.erase(inputQueue.begin() + static_cast<std::ptrdiff_t>(i));
        const bool queueEnds = processInput(input, moveType, false);
        if (played) played(input);
        // A successful action drops everything still queued and stops the hold from repeating.
        if (queueEnds) {
            inputQueue.clear();
            newHeld = NONE;
            break;
        }
    }
    return turnTried;
}

bool GameManager::repeatHeldInput(GAME_MANAGER_INPUT& newHeld, float frameDelta) {
    bool turnTried = false;
    // Repetition only continues a hold also seen last frame; the first press of a hold is played
    // from the queue.
    if (newHeld == heldInput && heldInput != NONE) {
        holdTimer += frameDelta;
        // Nothing repeats until the hold passes 300 ms; after a repetition at 316 ms with a 100 ms
        // interval the timer drops to 216, so the next one comes about 85 ms later.
        if (holdTimer > REPEAT_DELAY) {
            Player::MOVE_TYPE moveType = player.checkMove(heldInput);
            if (moveType != Player::NONE) {
                turnTried = true;
                bool ended = processInput(heldInput, moveType, false);
                if (++repeatCount > REPEAT_COUNT_WRAP) repeatCount -= 1024;
                if (ended) {
                    inputQueue.clear();
                    newHeld = NONE;
                }
            }
            // Taken off even when the move was refused, so a blocked held input retries at the
            // repeat rate.
            holdTimer -= repeatInterval();
        }
        // The cap keeps a long frame from leaving time to catch up on in later frames.
        holdTimer = std::min(holdTimer, REPEAT_DELAY);
    } else if (newHeld != heldInput) {
        // Any change of held input, release included, restarts the hold and shows the spells' real
        // progress.
        refreshShownProgress();
        holdTimer = 0;
        repeatCount = 0;
    }
    return turnTried;
}

bool GameManager::processInput(GAME_MANAGER_INPUT input, Player::MOVE_TYPE moveType, bool isRedo) {
    if (input == UNDO) {
        if (isRedo) {
            std::printf("trying to do an undo move while processing redo???\n");
            return false;
        }
        soundFlags.undone = true;
        // The history's first record is never popped, so undo always has a record left to restore
        // from.
        if (history_.size() > 1) {
            keepRecordBytes(history_.back());
            history_.pop_back();
        }
        restore();
        noteOpen = false;
        // In long held undos the shown progress is refreshed only every fourth time: at
        // repeatCount 31 it is skipped, at 32 it is refreshed.
        if (repeatCount < SPELL_REFRESH_LIMIT || repeatCount % 4 == 0) refreshShownProgress();
        return false;
    }
    if (input == ACTION) {
        GameObject* object = player.actionObject();
        if (!object) return false;
        level.tilesDirty = 1;
        // Actions put nothing in the history; a true result ends this frame's input in playQueue
        // and repeatHeldInput.
        return object->actionPress();
    }

    level.tilesDirty = 1;
    if (clearFlamesNextMove) {
        // The size check keeps the range end, tiles.size() / 2 - 1, from wrapping below zero on a
        // board with fewer than two tiles.
        if (level.tiles.size() >= 2) clearOverlayKind(level, 0, level.tiles.size() / 2 - 1, TILE_FLAME);
        clearFlamesNextMove = false;
    }
    // Move, falling rocks, then the sweep, so stars taken this turn are gone before they are
    // counted.
    player.doMove(input, moveType);
    player.fallRocks();
    sweepRemoved();
    int32_t stars = countStars();
    if (stars != starsRemaining) viewRequests.starCounterScale = STAR_PULSE;
    starsRemaining = stars;
    // Indexed: an object's end-of-turn call may append to the list.
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->onTurnEnd();

    placeHomeSymbol(level, homeX, homeY);
    // The run is complete once room 0 has no stars left after this turn.
    bool runComplete = level.levelNumber == 0 && starsRemaining == 0;
    if (runComplete && isRedo) {
        // Replaying the completing turn records nothing and never ends the frame's input.
        completeRun(*this, true);
        return false;
    }
    if (runComplete) {
        completeRun(*this, false);
        noteOpen = false;
        refreshShownProgress();
        // The run is over: inputs still queued in this frame belong to the world.
        return true;
    }
    // Replays record nothing, since their records already exist; during the ending nothing is
    // recorded either.
    if (!isRedo && !endingMode) pushHistory(input, false, nullptr);
    noteOpen = false;
    // A replay leaves the shown progress to the undo that started it.
    if (isRedo) return false;
    refreshShownProgress();
    return false;
}

void GameManager::pushHistory(GAME_MANAGER_INPUT input, bool force, SnapshotRecord* target) {
    // Only an appended record may push the oldest out: a target is a record
    // being rewritten in place and must stay where it is.
    if (!target && history_.size() >= HISTORY_LIMIT) {
        keepRecordBytes(history_.front());
        history_.pop_front();
    }

    bool snapshot = true;
    if (!force && input != NONE) {
        // The newest records, at most SNAPSHOT_SPACING, never the oldest.
        const std::size_t newest = std::min(SNAPSHOT_SPACING, history_.empty() ? 0 : history_.size() - 1);
        snapshot = std::none_of(history_.rbegin(), history_.rbegin() + static_cast<std::ptrdiff_t>(newest),
                                [](const SnapshotRecord& record) { return record.hasData(); });
    }
    SnapshotRecord record;
    record.input = inputByte(input);
    if (snapshot) {
        // A kept buffer is reused, so the snapshot is written into memory that is already
        // allocated.
        if (!spareRecordBytes_.empty()) {
            record.data = std::move(spareRecordBytes_.back());
            spareRecordBytes_.pop_back();
        }
        encodeState(*this, record);
    }
    record.version = CURRENT_SNAPSHOT_VERSION;
    if (target) {
        // The rewritten record's old bytes go to the spares before it is overwritten.
        keepRecordBytes(*target);
        *target = std::move(record);
    } else {
        history_.push_back(std::move(record));
    }
}

void GameManager::keepRecordBytes(SnapshotRecord& record) {
    // A buffer with no capacity is not worth keeping; once four spares are held, the bytes are
    // freed with their record.
    if (record.data.capacity() == 0 || spareRecordBytes_.size() >= SPARE_RECORD_BUFFERS) return;
    record.data.clear();
    spareRecordBytes_.push_back(std::move(record.data));
}

bool GameManager::restore() {
    // Searches from the newest record back; a snapshot that cannot be read stops the restore
    // without trying older ones.
    auto newest = std::find_if(history_.rbegin(), history_.rend(),
                               [](const SnapshotRecord& record) { return record.hasData(); });
    if (newest == history_.rend()) return false;
    if (!readSnapshot(*this, *newest)) return false;
    redoing = true;
    // The replayed turns' sound flags are thrown away and the undo's own flags are put back.
    const SoundFlags savedFlags = soundFlags;
    // newest.base() is one past the snapshot record, so the snapshot's own input is not replayed:
    // for records S, a, b, S is read and a, b are replayed.
    for (auto replay = newest.base(); replay != history_.end(); ++replay) {
        const GAME_MANAGER_INPUT input = inputFromByte(replay->input);
        processInput(input, player.checkMove(input), true);
    }
    soundFlags = savedFlags;
    redoing = false;
    return true;
}

void GameManager::clearHistory() { history_.clear(); }

void GameManager::keepOldestRecords(std::size_t count) {
    // resize cuts from the back, so the newest records are the ones dropped.
    if (history_.size() > count) history_.resize(count);
}
