/*
 * Rock's burn override answers false on every call.
 */
#include "game/rock.h"

bool Rock::burn() { return false; }
