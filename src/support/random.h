// The game's random numbers: the run-time library's rand(), cut to 15 bits so
// every figure that divides by 32767 lies in [0, 1] on every platform (some C
// libraries give 31 bits). Seeded with srand as the game describes.
#pragma once

#include <cstdlib>

constexpr int RANDOM_MAX = 32767;

// A number from 0 to 32767.
inline int random15() { return std::rand() & RANDOM_MAX; }
// random15() / 32767: a number from 0 to 1, both included.
inline double random01() { return random15() / static_cast<double>(RANDOM_MAX); }
