// The Vorbis decoder: Debian's libstb ships stb_vorbis prebuilt (-lstb), so
// only its declarations are included here.
#pragma once

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY
