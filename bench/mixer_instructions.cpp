// Instructions per mixed block, counted by callgrind: `make bench` runs this
// program under valgrind --tool=callgrind --collect-atstart=no, and only the
// blocks themselves are collected (loading the sounds and opening the streams
// are not). Prints the number of blocks mixed, which the Makefile divides the
// collected count by. A load-free figure beside the mixer benchmark's timing.
#include <valgrind/callgrind.h>

#include <cstdio>

#include "busy_mixer.h"

constexpr int BLOCKS = 200;

int main() {
    BusyMixer mixer;
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < BLOCKS; ++i) mixer.mixBlock();
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("blocks %d\n", BLOCKS);
    return 0;
}
