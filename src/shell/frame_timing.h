// Frame timing shared by every timed behaviour: the previous frame's length in
// milliseconds (0 on the first frame) and the same as a fraction of a 60 Hz step.
#pragma once

extern float frameDelta;
extern float frameFraction;
