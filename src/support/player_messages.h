// Messages the player must see (a save that could not be read, a save folder
// that cannot be made): printed to standard output and also kept for a few
// seconds so the game can show them on screen. Main thread only.
#pragma once

#include <string>
#include <vector>

struct PlayerMessage {
    std::string text;
    float remaining = 0;  // ms left on screen
};

constexpr float PLAYER_MESSAGE_MS = 6000.0f;

// Prints `text` with a line end and keeps it on screen for PLAYER_MESSAGE_MS.
void tellPlayer(const std::string& text);

// The messages still on screen, oldest first.
const std::vector<PlayerMessage>& playerMessages();

// Ages the messages by `frameDelta` ms and drops those whose time is up.
void agePlayerMessages(float frameDelta);
