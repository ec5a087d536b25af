// Mixdown: plays a recipe's notes through its instruments into the finished
// sound. Effects are mono, as long as the recipe says, faded out at the very
// end. Music is stereo and loops: the notes, the reverb and the filter wrap
// around the loop's end, so the last sample leads straight into the first;
// the file starts with the loop's last bars faded in as a lead-in, and the
// loop start sits right after them.
#pragma once

#include <cstdint>

#include "ogg_encoder.h"
#include "recipe.h"

struct RenderedSound {
    PcmSound pcm;
    int64_t loopStart = -1;  // frames; -1 for a sound that does not loop
};

RenderedSound renderRecipe(const Recipe& recipe);
