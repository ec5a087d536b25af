// Blue noise by the void-and-cluster method: a size x size threshold array that
// tiles seamlessly (all distances wrap around) and whose ranks are spread so
// that every prefix of ranks forms an even, clump-free dot pattern.
#pragma once

#include <cstdint>
#include <vector>

// Ranks 0 .. size*size - 1, one per pixel, row-major. Deterministic for a given seed.
std::vector<int> blueNoiseRanks(int size, uint32_t seed);
