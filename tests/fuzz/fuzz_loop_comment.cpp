// The loop point of a Vorbis comment on any comment text: a loop start of 0
// or more, or -1 when the comment asks for none.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "sound/sound_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (loopStartFromComment(inputText(data, size)) < -1) std::abort();
    return 0;
}
