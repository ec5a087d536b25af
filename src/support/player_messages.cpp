/*
 * Keeps the on-screen player messages in one list: tellPlayer prints a message and appends it with
 * a full lifetime, and agePlayerMessages counts every lifetime down and drops those used up.
 */
#include "support/player_messages.h"

#include <algorithm>
#include <cstdio>

namespace {

std::vector<PlayerMessage>& messages() {
    static std::vector<PlayerMessage> list;
    return list;
}

}  // namespace

void tellPlayer(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    messages().push_back({text, PLAYER_MESSAGE_MS});
}

const std::vector<PlayerMessage>& playerMessages() { return messages(); }

void agePlayerMessages(float frameDelta) {
    auto& list = messages();
    for (PlayerMessage& message : list) message.remaining -= frameDelta;
    // A message that reaches exactly zero is dropped as well.
    std::erase_if(list, [](const PlayerMessage& message) { return message.remaining <= 0; });
}
