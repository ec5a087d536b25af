/*
 * Reads and writes the save game as text: a version header, then one hex line. That line holds 32
 * trophy bytes, the hasGame and switchFlipped flags, and, with a game, a count and that many
 * snapshot records. Writing keeps only the tail of the history, starting at the third-newest
 * record that has data. Reading accepts versions 6, 5 and 4, resets the outputs first and drops a
 * half-read game, so a damaged save never restores part of a history.
 */
#include "persistence/save_game.h"

#include <cstdint>
#include <cstdio>

#include "support/files.h"
#include "support/player_messages.h"

namespace {

constexpr const char HEADER[] = "6\nwin1.4\n";
constexpr std::size_t SNAPSHOTS_KEPT = 3;
constexpr std::size_t TROPHY_BYTES = 32;

// Bit m of the set goes to bit m % 8 of byte m / 8, so mask 10 lands in byte 1, bit 2.
void trophyBytes(const std::bitset<256>& trophies, uint8_t* bytes) {
    for (std::size_t i = 0; i < TROPHY_BYTES; ++i) {
        bytes[i] = 0;
        for (std::size_t bit = 0; bit < 8; ++bit)
            if (trophies[8 * i + bit]) bytes[i] |= static_cast<uint8_t>(1u << bit);
    }
}

std::bitset<256> trophiesFromBytes(const uint8_t* bytes) {
    std::bitset<256> trophies;
    for (std::size_t m = 0; m < 256; ++m) trophies[m] = (bytes[m / 8] >> (m % 8)) & 1;
    return trophies;
}

// Reads the hex text of a version 6, 5 or 4 save. False when it ran out.
bool readHexText(const std::string& text, uint16_t version, SaveGameFields& fields,
                 SnapshotHistory& history) {
    SnapshotStream stream = hexReadingStream(text);
    uint8_t trophies[TROPHY_BYTES] = {};
    readHex(stream, trophies, TROPHY_BYTES);
    if (stream.error) return false;
    fields.trophies = trophiesFromBytes(trophies);
    transferFlag(stream, readHex, fields.hasGame);
    bool switchFlipped = false;
    transferFlag(stream, readHex, switchFlipped);
    if (stream.error) {
        fields.hasGame = false;
        return false;
    }
    fields.switchFlipped = switchFlipped;
    // readSaveGameLines passes 0 for a version 4 file, so this branch keeps the trophies and
    // switchFlipped but never a game.
    if (version == 0) {
        // Version 4 files hold the progress only.
        fields.hasGame = false;
        return true;
    }
    if (!fields.hasGame) return true;
    uint64_t count = 0;
    transferInt(stream, readHex, count);
    // A damaged count never reads past the text: reading stops at the first error.
    for (uint64_t i = 0; i < count && !stream.error; ++i) {
        SnapshotRecord record = recordFromHex(stream, version);
        if (!stream.error) history.push_back(std::move(record));
    }
    // An error in any record discards the whole history and the game, while the trophies and
    // switchFlipped stay as read.
    if (!stream.error) return true;
    fields.hasGame = false;
    history.clear();
    return false;
}

}  // namespace

std::string trophyBitsHex(const std::bitset<256>& trophies) {
    std::string text;
    SnapshotStream stream = hexWritingStream(text);
    uint8_t bytes[TROPHY_BYTES];
    trophyBytes(trophies, bytes);
    writeHex(stream, bytes, TROPHY_BYTES);
    return text;
}

std::size_t firstSavedRecord(const SnapshotHistory& history) {
    std::size_t start = 0, found = 0;
    // Walks back from the newest record, counting only records with data. With data at 2, 5, 7 and
    // 9 of ten, it stops at 5, so records 5 onward are saved. With fewer than three, the oldest
    // one with data starts; with none, 0 does.
    for (std::size_t i = history.size(); i-- > 0;) {
        if (!history[i].hasData()) continue;
        start = i;
        if (++found == SNAPSHOTS_KEPT) break;
    }
    return start;
}

std::string saveGameText(const SaveGameFields& fields, const SnapshotHistory& history) {
    std::string text = HEADER + trophyBitsHex(fields.trophies);
    SnapshotStream stream = hexWritingStream(text);
    bool hasGame = fields.hasGame, switchFlipped = fields.switchFlipped;
    transferFlag(stream, writeHex, hasGame);
    transferFlag(stream, writeHex, switchFlipped);
    // Without a game, the text ends after the two flags and no count is written, which matches
    // readHexText's early return.
    if (!hasGame) return text;
    const std::size_t first = firstSavedRecord(history);
    uint64_t count = history.size() - first;
    transferInt(stream, writeHex, count);
    for (std::size_t i = first; i < history.size(); ++i) recordToHex(history[i], text);
    return text;
}

SAVE_READ readSaveGameLines(const std::vector<std::string>& lines, SaveGameFields& fields,
                            SnapshotHistory& history) {
    fields = SaveGameFields{};
    history.clear();
    if (lines.size() < 2) {
        std::printf("Ill-formed save data!\n");
        return SAVE_READ::ILL_FORMED;
    }
    const std::string& version = lines[0];
    bool complete = true;
    if (version == "6") {
        if (lines.size() < 3) {
            std::printf("Ill-formed save data!\n");
            return SAVE_READ::ILL_FORMED;
        }
        complete = readHexText(lines[2], 6, fields, history);
    } else if (version == "5") {
        complete = readHexText(lines[1], 5, fields, history);
    } else if (version == "4") {
        // A version 4 read reports READ even when the hex ran out.
        readHexText(lines[1], 0, fields, history);
        return SAVE_READ::READ;
    } else {
        std::printf("Wrong save data version.\n");
        return SAVE_READ::WRONG_VERSION;
    }
    if (complete) return SAVE_READ::READ;
    std::printf("Ill-formed save data!\n");
    return SAVE_READ::TRUNCATED;
}

bool writeSaveGameFile(const SaveGameFields& fields, const SnapshotHistory& history) {
    return writeFile(SAVE_GAME_PATH, saveGameText(fields, history));
}

SAVE_READ loadSaveGameFile(SaveGameFields& fields, SnapshotHistory& history) {
    fields = SaveGameFields{};
    history.clear();
    // A missing save file is not an error: the result is the default fields with READ.
    if (!fileExists(SAVE_GAME_PATH)) return SAVE_READ::READ;
    SAVE_READ result = readSaveGameLines(readLines(SAVE_GAME_PATH), fields, history);
    // Only a failed read copies the file aside, and the player is told only when the copy worked.
    if (result != SAVE_READ::READ && copyFile(SAVE_GAME_PATH, UNREADABLE_SAVE_PATH))
        tellPlayer("The save game could not be read; it was kept as slot0.txt.unreadable.");
    return result;
}
