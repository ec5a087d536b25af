// The images made by code rather than drawn: the blue-noise threshold texture,
// the gradient behind the hint bar and the light rays over the exit. All are
// pure functions of fixed constants, so every build writes the same bytes.
#pragma once

#include <map>
#include <string>

#include "image.h"

constexpr int blueNoiseSize = 64;

Image blueNoiseImage();  // greyscale in RGBA, each of the 256 values used equally often
Image uiGradientImage();  // transparent at the top, shaded glade green at the bottom; repeats sideways
Image skyRaysImage();     // warm vertical rays, tiling sideways, fading out towards the top

// Every procedural image by its texture name.
std::map<std::string, Image> proceduralImages();
