// The game's one window and its size in window pixels. The size starts at
// 960 x 540 and is re-read from SDL on every display-mode change.
#pragma once

#include <SDL.h>

extern SDL_Window* gameWindow;
extern int windowWidth;
extern int windowHeight;

// Creates the resizable OpenGL window "Runeglade" at the current size.
SDL_Window* createGameWindow();
