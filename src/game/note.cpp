/*
 * Builds a note's shown text from its cell's escaped text: afterLoad and a snapshot read both
 * fetch it again from the level's tileData by key, so only the key is ever stored, and the action
 * only toggles the game manager's shared noteOpen flag.
 */
#include "game/note.h"

#include "game/game_manager.h"
#include "game/level.h"
#include "persistence/snapshot_stream.h"

std::string unescapeNoteText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size()) {
            ++i;
            // For the characters a, backslash, n, b the result is a, line feed, b; a backslash
            // before ";" keeps just the ";".
            out += text[i] == 'n' ? '\n' : text[i];
        }
    }
    return out;
}

void Note::readText() { text = unescapeNoteText(game->level.tileData[key]); }

void Note::afterLoad() {
    key = game->level.inside(x, y) ? cellKey(x, y, game->level.W) : NO_KEY;
    readText();
}

bool Note::burn() {
    game->emitBurst(x + 0.25 * width(), y + 0.25 * height(), 1.0f, 60, 1.0f, 1.0f, 1.0f);
    removed = 1;
    return true;
}

bool Note::hasAction() { return true; }
std::string Note::actionLabel() { return game->noteOpen ? "close" : "read"; }

bool Note::actionPress() {
    game->noteOpen = !game->noteOpen;
    return false;
}

void Note::serializeExtra(SnapshotStream& stream, TransferFunction transfer) {
    transferInt(stream, transfer, key);
    // Only when reading: the text is not in the snapshot, so it is looked up again from the
    // restored key.
    if (isReading(transfer)) readText();
}
