// The save game: the progress that outlives a run (the trophies, the switch
// flag) and, while a game is in progress, the newest part of its undo history.
// The file is "6", "win1.4" and one line of upper-case hex text; versions 5
// and 4 are still read. Only version 6 is written.
#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "persistence/snapshot_record.h"

struct SaveGameFields {
    std::bitset<256> trophies;  // bit m: the spell combination m has been achieved
    bool hasGame = false;       // the file carries a history to continue
    bool switchFlipped = false; // switch-hidden cells are open for good
};

constexpr const char SAVE_GAME_PATH[] = "saveData/slot0.txt";
// Where a save that could not be read is kept before anything overwrites it.
constexpr const char UNREADABLE_SAVE_PATH[] = "saveData/slot0.txt.unreadable";

// The index of the first record a save keeps: the third-newest record that
// holds a snapshot, or the oldest with one when fewer have it (0 when none has).
std::size_t firstSavedRecord(const SnapshotHistory& history);

// The trophy bits as the file holds them: 32 bytes, byte 0 first, bit m in
// bit m % 8 of byte m / 8, as 64 upper-case hex characters.
std::string trophyBitsHex(const std::bitset<256>& trophies);

// The whole file text. The history is written only when fields.hasGame is set.
std::string saveGameText(const SaveGameFields& fields, const SnapshotHistory& history);

enum class SAVE_READ { READ, ILL_FORMED, WRONG_VERSION, TRUNCATED };

// Reads a save's lines (without line ends) into cleared fields and an empty
// history. A truncated text keeps the trophies and the switch flag when they
// were read in full, clears hasGame and the history. Version 4 files carry no
// history: hasGame is cleared.
SAVE_READ readSaveGameLines(const std::vector<std::string>& lines, SaveGameFields& fields,
                            SnapshotHistory& history);

// Writes the save file whole (a failure is reported; the old file stays).
bool writeSaveGameFile(const SaveGameFields& fields, const SnapshotHistory& history);

// Clears the fields and the history, then reads the save file when there is
// one. A file that cannot be read is copied aside to UNREADABLE_SAVE_PATH and
// the player is told. Returns how the reading went (READ when there is no file).
SAVE_READ loadSaveGameFile(SaveGameFields& fields, SnapshotHistory& history);
