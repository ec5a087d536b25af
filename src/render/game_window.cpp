#include "render/game_window.h"

SDL_Window* gameWindow = nullptr;
int windowWidth = 960;
int windowHeight = 540;

SDL_Window* createGameWindow() {
    gameWindow = SDL_CreateWindow("Runeglade", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, windowWidth,
                                  windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    // A quarter of the virtual screen: the board and the HUD stay readable.
    if (gameWindow) SDL_SetWindowMinimumSize(gameWindow, 480, 270);
    return gameWindow;
}
