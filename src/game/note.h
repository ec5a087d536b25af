// Note: shows an image named by the level's text for its cell ("note/" + text)
// while the game manager's noteOpen is set. Its text is always looked up from
// the room's tileData by `key`, so a restored note reads its room's text.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_object.h"

class Note : public GameObject {
public:
    static constexpr uint32_t NO_KEY = 0xFFFFFFFFu;
    std::string text;
    uint32_t key = 0;  // cellKey of (x, y), NO_KEY off the board

    void afterLoad() override;
    bool burn() override;
    bool actionPress() override;
    bool hasAction() override;
    std::string actionLabel() override;
    void serializeExtra(SnapshotStream& stream, TransferFunction transfer) override;

private:
    void readText();
};

// The level's escapes in a cell text: "\n" is a line feed, a backslash before
// any other character stands for that character, a trailing backslash is dropped.
std::string unescapeNoteText(const std::string& text);
