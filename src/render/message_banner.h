// The messages the player must see (support/player_messages.h), drawn over
// whatever screen shows, one line each at the top left, while they last.
#pragma once

void drawPlayerMessages();
