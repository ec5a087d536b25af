// GameManager: the state of the game in play. It owns the embedded Player, the
// object list (in spawn order) and the ObjectGrid that indexes its live objects,
// and works on the board of the Level it was given. Objects are deleted only by
// the end-of-turn sweep or when the list is replaced; the grid always holds
// exactly the objects of the list that have not been swept, at their (x, y).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/frame_input.h"
#include "game/game_object.h"
#include "game/object_grid.h"
#include "game/player.h"
#include "game/turn_input.h"
#include "game/view_requests.h"
#include "persistence/save_game.h"
#include "persistence/snapshot_record.h"

struct Level;
class SettingsTable;
class SoundRequests;

// What happened in this frame's turns, for the turn sounds.
struct SoundFlags {
    bool collected = false;
    bool broke = false;
    bool burnt = false;
    bool spellAdvanced = false;
    bool pushed = false;
    bool switched = false;
    bool undone = false;
};

class GameManager {
public:
    explicit GameManager(Level& level);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    Level& level;
    // The save game's fields: the holder's in the running game; a manager
    // made on its own (simulator, tests) keeps its own.
    SaveGameFields* saveGame = &ownSaveGame_;
    SoundRequests* sounds = nullptr;  // none: the game is silent
    bool writesSaves = true;          // off: saving changes the fields but writes no file (simulator)
    // A room played from the level editor: the player's save game is never
    // written while it is set; starting a real game clears it.
    bool playTesting = false;

    bool endingMode = false;    // the ending room is being played
    bool endingBanner = false;  // shown with the ending; cleared by the Home spell
    SoundFlags soundFlags;
    Player player;
    bool noteOpen = false;      // a note's image is shown; every turn closes it
    bool welcomeNote = false;   // a new game's note, left open when play begins
    int32_t starsRemaining = 0;
    bool worldFlipped = false;  // gravity points up; up and down swap for spells
    bool clearFlamesNextMove = false;
    int32_t homeX = 13, homeY = 13;  // the room's home point, in level cells
    bool zoomed = false;
    float autosaveTimer = 0;          // ms since the last autosave
    float endingStepTimer = 0;        // ms towards the ending walk's next step
    float endingStepInterval = 250.0f;
    bool creditsReached = false;      // the ending walk has left the room
    ViewRequests viewRequests;  // taken and cleared by the view

    std::vector<std::unique_ptr<GameObject>> objects;  // spawn order
    ObjectGrid grid;

    // Builds the objects of a freshly expanded room from its marker tiles, in
    // row-major order of the even cells (each marker is cleared from its level
    // cell), gives each its afterLoad, and sweeps those that removed themselves.
    void spawnRoomObjects();
    // Takes ownership of a new object at the end of the list.
    GameObject* addObject(std::unique_ptr<GameObject> object);
    // The first live object covering board cell (x, y), or null.
    GameObject* objectAt(int x, int y) const { return grid.objectAt(x, y); }
    // May `mover` occupy the cells [x0, x1) x [y0, y1)?
    bool isAreaFree(const GameObject* mover, int x0, int y0, int x1, int y1) const;
    // Deletes every object marked removed; rebuilds the grid when any went.
    void sweepRemoved();
    // Deletes every object and empties the grid.
    void deleteObjects();
    // Counts the stars (kind 18) in the list.
    int32_t countStars() const;
    // The save game's switch flag: switch-hidden cells are open.
    bool switchFlipped() const { return saveGame->switchFlipped; }
    void setSwitchFlipped() { saveGame->switchFlipped = true; }
    // Particle effects of the rules (game/particles.h); none while replaying.
    void emitBurst(double x, double y, float size, float lifetime, float r, float g, float b) const;
    void emitTrail(bool tiny, double fromX, double fromY, double toX, double toY) const;
    // The setting "diagetic cheat code": casting Bee also unlocks the ordinary spells.
    bool cheatCodeEnabled() const;
    // A setting's value; 0 when missing or without a settings table.
    int32_t setting(std::string_view name) const;
    // Runs `callback` at the midpoint of a screen transition (the hook), or at
    // once when there is none (simulator, tests).
    void startTransition(std::function<void()> callback);

    // Turns, input and the undo history (game_manager_turns.cpp). Every
    // directional turn appends one record; about one in 33 holds a snapshot,
    // the others only their input, so undo restores the newest snapshot and
    // replays the records after it.
    static constexpr float MAX_INPUT_AGE = 100.0f;       // ms; older queued inputs are dropped
    static constexpr int32_t QUEUE_LIMIT = 5;            // the newest entries kept
    static constexpr float REPEAT_DELAY = 300.0f;        // ms before the first repetition
    static constexpr float FAST_LEAD = 200.0f;           // repeat interval = REPEAT_DELAY - lead
    static constexpr float MAX_LEAD = 290.0f;
    static constexpr int32_t ACCEL_START = 10;           // repeatCount where acceleration begins ...
    static constexpr int32_t ACCEL_END = 100;            // ... and where it is complete
    static constexpr int32_t SPELL_REFRESH_LIMIT = 30;   // above it, undo refreshes the spells every fourth time

    std::deque<QueuedInput> inputQueue;  // oldest first
    GAME_MANAGER_INPUT heldInput = GAME_MANAGER_INPUT::NONE;  // the input repeated while held
    float holdTimer = 0;                  // ms held since the last repetition
    int32_t repeatCount = 0;              // repetitions since the held input changed
    const SettingsTable* settings = nullptr;  // bindings and hold modes; none reads as 0
    TurnHooks hooks;
    // True only while recorded turns are replayed: objects and the player
    // snap to their targets and no particles are created.
    bool redoing = false;
    double clockNow = 0;  // the frame clock at the latest update, ms

    // The per-frame work while playing: queue the pressed inputs, play what
    // can be played, repeat a held input, zoom, age the particles.
    void update(const FrameInput& frame);
    // Plays the queued inputs oldest first, after dropping all but the newest
    // `limit` and those older than MAX_INPUT_AGE: one that cannot be played
    // now ages by `frameDelta` and waits; an action that succeeds ends the
    // frame's inputs (the queue is emptied and `newHeld` cleared). True when
    // a turn was tried. `played`, when given, is told of each input right
    // after it was played (the simulator checks every undo this way).
    bool playQueue(std::size_t limit, float frameDelta, GAME_MANAGER_INPUT& newHeld,
                   const std::function<void(GAME_MANAGER_INPUT)>& played = {});
    // Plays one input. True only when an action reached an object whose
    // actionPress returned true; replays (isRedo) record nothing.
    bool processInput(GAME_MANAGER_INPUT input, Player::MOVE_TYPE moveType, bool isRedo);
    // The undo history, oldest record first.
    const SnapshotHistory& history() const { return history_; }
    // The newest record, to be rewritten in place by pushHistory; null when
    // the history is empty.
    SnapshotRecord* newestRecord() { return history_.empty() ? nullptr : &history_.back(); }
    // Records the current state: appended, or written into `target` in place.
    void pushHistory(GAME_MANAGER_INPUT input, bool force, SnapshotRecord* target);
    // Applies the newest stored snapshot and replays the newer records; false
    // (nothing changed) when no record holds a readable snapshot.
    bool restore();
    void clearHistory();
    // Drops the newest records until at most `count` are left.
    void keepOldestRecords(std::size_t count);
    // The whole history handed over (a save game read or rewritten): replace
    // puts `records` in place of the history, take leaves it empty.
    void replaceHistory(SnapshotHistory records) { history_ = std::move(records); }
    SnapshotHistory takeHistory() { return std::exchange(history_, {}); }
    // The time between repetitions of the held input, in ms.
    float repeatInterval() const;

private:
    SaveGameFields ownSaveGame_;
    SnapshotHistory history_;
    // The byte buffers of dropped snapshot records (at most
    // SPARE_RECORD_BUFFERS), which the next snapshots write into instead of
    // allocating their own.
    static constexpr std::size_t SPARE_RECORD_BUFFERS = 4;
    std::vector<std::vector<uint8_t>> spareRecordBytes_;
    // Keeps the bytes of a record about to be dropped or rewritten, while
    // there is room among the spares.
    void keepRecordBytes(SnapshotRecord& record);
    bool bindingPressed(const InputState& input, const char* name) const;
    bool bindingHeld(const InputState& input, const char* name) const;
    // The steps of update: queue this frame's presses; the input held down
    // (NONE unless its hold mode is on); play what the queue can play
    // (playQueue, above); repeat the held input, clearing `newHeld` when the
    // turn ends input and saying whether a turn was tried.
    void queuePressedInputs(const InputState& input);
    GAME_MANAGER_INPUT heldGameInput(const InputState& input, bool holdMove, bool holdUndo) const;
    bool repeatHeldInput(GAME_MANAGER_INPUT& newHeld, float frameDelta);
    void refreshShownProgress();
};
