/*
 * Clears fog around the star's own area once its room has loaded.
 */
#include "game/star.h"

#include "game/game_manager.h"
#include "game/level.h"

void Star::afterLoad() { clearFog(game->level, x, y, width(), height(), 4); }
