// The objects that lead out of a room when the player uses the action on
// them: the trophy warp (to the trophy room, once any run has been finished),
// the exit (to the ending) and the hole (a new run in the world). Each starts
// a screen transition whose callback does the travelling (game/room_flow.h).
#pragma once

#include <string>

#include "game/game_object.h"

// The shared part: burnt and pushed like any object, with an action.
class TravelObject : public GameObject {
public:
    bool hasAction() override;
};

class TrophyWarp : public TravelObject {
public:
    void afterLoad() override;  // gone until a run has been finished
    bool actionPress() override;
    std::string actionLabel() override;
};

class ExitManager : public TravelObject {
public:
    void draw(BoardCanvas& canvas, float frameDelta) override;  // with scrolling sky rays above
    bool actionPress() override;
    std::string actionLabel() override;
};

class HoleManager : public TravelObject {
public:
    void draw(BoardCanvas& canvas, float frameDelta) override;  // the animated hole
    bool actionPress() override;
    std::string actionLabel() override;
};
