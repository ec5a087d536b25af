#include "game/room_flow.h"

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/room_entry.h"

namespace {

constexpr uint8_t TROPHY_ROOM = 1;

}  // namespace

void completeRun(GameManager& game, bool isRedo) {
    enterRoom(game, TROPHY_ROOM, false, false);
    game.player.placeAt(2 * game.homeX, 2 * game.homeY);
    if (!isRedo) game.pushHistory(NONE, false, nullptr);
}
