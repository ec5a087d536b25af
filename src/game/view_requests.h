// What the rules ask of the view of the game in play. The view keeps its own
// state (the camera, the star counter's easing); the rules only post these
// requests, and the view takes each one on its next drawn frame and clears it.
#pragma once

#include <optional>

struct ViewRequests {
    // The player was placed somewhere new (a run starts, a room is entered):
    // the camera starts at the player instead of easing there.
    bool cameraToPlayer = false;
    // The star counter is drawn at this scale and eases back to full size: a
    // pulse when a turn changed the count, 0 to grow in when a run starts.
    std::optional<float> starCounterScale;
};
