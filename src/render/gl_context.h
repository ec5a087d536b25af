// Creating the OpenGL context: OpenGL 3.0 core first, OpenGL ES 2.0 (with
// vertex array objects) as the fallback. Entry points come through libepoxy,
// which follows whichever context is current. Prints the version line.
#pragma once

#include <SDL.h>

enum class GlApi { Core30, Es20 };

// Creates and makes current a context for `window`, trying `first` and then
// the APIs after it (core, then ES). Sets renderState.esContext. Returns
// nullptr after printing the failure when no context could be made.
SDL_GLContext createGlContext(SDL_Window* window, GlApi first = GlApi::Core30);
