// The save game on any file: read as the game reads slot0.txt (versions 6, 5
// and 4); what was read writes a text that reads back to the same text. A
// save that holds a game then starts it as at launch (the history restored
// and upgraded, or a new game when none of it can be rebuilt); saved and
// started again it is the same game, and one turn is played, undone and
// played again. The turn is chosen by the input's length, so a seed is a save
// file exactly as the game writes it.
#include <cstdlib>
#include <iostream>
#include <string>

#include "fuzz/snapshot_room.h"
#include "game/room_flow.h"
#include "game/saved_game.h"
#include "persistence/save_game.h"
#include "support/files.h"
#include "support/player_messages.h"

namespace {

// Saves are written below a scratch folder of this run, never the user's.
void useScratchSaveFolder() {
    static const bool set = [] {
        setenv("APPDATA", (scratchPath() + "-saves").c_str(), 1);
        return true;
    }();
    (void)set;
}

// What was read, written again, reads back to the same text.
void checkTextRoundTrip(const SaveGameFields& fields, const SnapshotHistory& history) {
    const std::string text = saveGameText(fields, history);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    SaveGameFields backFields;
    SnapshotHistory backHistory;
    if (readSaveGameLines(lines, backFields, backHistory) != SAVE_READ::READ) std::abort();
    if (saveGameText(backFields, backHistory) != text) std::abort();
}

// Loads slot0.txt and starts the game from it as the game does at launch.
void loadAndStart(GameManager& game) {
    loadGame(game);
    startGame(game);
    // A new game seeds the random numbers with the time; inputs must replay alike.
    std::srand(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::cout.setstate(std::ios::failbit);
    useScratchSaveFolder();
    // The messages of the previous input have had their time on screen.
    agePlayerMessages(PLAYER_MESSAGE_MS);
    if (!writeFile(SAVE_GAME_PATH, inputText(data, size))) std::abort();

    SaveGameFields fields;
    SnapshotHistory history;
    if (loadSaveGameFile(fields, history) != SAVE_READ::READ) return 0;
    checkTextRoundTrip(fields, history);
    // Without a game the file gives a new game, the same for every such file.
    if (!fields.hasGame) return 0;

    SnapshotRoom& room = snapshotRoom();
    room.reset();
    GameManager& game = room.game;
    loadAndStart(game);
    room.checkState();
    const std::vector<uint8_t> started = writeSnapshot(game);
    saveGame(game, false);
    loadAndStart(game);
    if (writeSnapshot(game) != started) std::abort();

    room.playTurn(inputFromByte(static_cast<uint8_t>(1 + size % 6)));
    return 0;
}
