#include "game/travel_objects.h"

#include <cmath>

#include "game/game_manager.h"
#include "game/room_flow.h"

namespace {

// The trophy of the combination of every spell, set by the first finished run.
constexpr std::size_t ALL_SPELLS_TROPHY = 255;

}  // namespace

bool TravelObject::hasAction() { return true; }

void TrophyWarp::afterLoad() {
    if (!game->saveGame->trophies[ALL_SPELLS_TROPHY]) removed = 1;
}

bool TrophyWarp::actionPress() {
    GameManager& manager = *game;
    manager.startTransition([&manager] { travelToTrophyRoom(manager); });
    return true;
}

std::string TrophyWarp::actionLabel() { return "warp to trophy room"; }

void ExitManager::draw(BoardCanvas& canvas, float frameDelta) {
    GameObject::draw(canvas, frameDelta);
    // The rays rise from just below the exit's top to the top of the board and scroll.
    const double scroll = game->clockNow * 0.00004;
    canvas.beginShader("Tile", static_cast<float>(scroll - std::floor(scroll)), 0, 1, 1);
    canvas.drawSprite("skyRays", animatedX(), 0, static_cast<float>(width()), animatedY() + 2, TURN_NONE);
    canvas.endShader();
}

bool ExitManager::actionPress() {
    GameManager& manager = *game;
    manager.startTransition([&manager] { travelToEnding(manager); });
    return true;
}

std::string ExitManager::actionLabel() { return "see ending"; }

void HoleManager::draw(BoardCanvas& canvas, float frameDelta) {
    // Frames 0 1 2 3 4 3 2 1, half a second each.
    const int f = static_cast<int>(std::fmod(std::floor(game->clockNow * 0.002), 8.0));
    sprite = "tile/end" + std::to_string(f <= 4 ? f : 8 - f);
    GameObject::draw(canvas, frameDelta);
}

bool HoleManager::actionPress() {
    GameManager& manager = *game;
    manager.startTransition([&manager] { startRun(manager, false); });
    return true;
}

std::string HoleManager::actionLabel() { return "start run"; }
