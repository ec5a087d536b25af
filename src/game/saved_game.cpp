#include "game/saved_game.h"

#include <utility>

#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_flow.h"
#include "game/snapshot.h"

void saveGame(GameManager& game, bool reset) {
    SaveGameFields& fields = *game.saveGame;
    if (reset) {
        fields = SaveGameFields{};
    } else {
        if (game.level.levelNumber == ENDING_ROOM) return;
        fields.hasGame = !game.history().empty();
    }
    // A room play-tested from the editor never touches the player's save.
    if (game.writesSaves && !game.playTesting) writeSaveGameFile(fields, game.history());
}

void loadGame(GameManager& game) {
    SnapshotHistory history;
    loadSaveGameFile(*game.saveGame, history);
    game.replaceHistory(std::move(history));
}

void upgradeHistory(GameManager& game) {
    if (game.history().empty()) return;
    // The records are taken out while they are rewritten: each is rebuilt from
    // the state its own snapshot gives the game.
    SnapshotHistory history = game.takeHistory();
    for (SnapshotRecord& record : history) {
        if (record.version == CURRENT_SNAPSHOT_VERSION) continue;
        if (!record.hasData()) {
            record.version = CURRENT_SNAPSHOT_VERSION;
            continue;
        }
        if (!readSnapshot(game, record)) continue;
        SnapshotRecord upgraded;
        game.pushHistory(inputFromByte(record.input), true, &upgraded);
        record = std::move(upgraded);
    }
    game.replaceHistory(std::move(history));
    game.restore();
}
