// What the menus ask of the rest of the game. The shell implements it; the
// menus never reach into the shell themselves. The screen-changing actions
// start their own screen transition where they need one.
#pragma once

class MenuActions {
public:
    virtual ~MenuActions() = default;
    // "play": into the game in progress (a new one when there is none).
    virtual void play() = 0;
    // "mainmenu": save the game and go back to the title menu.
    virtual void mainMenu() = 0;
    // "restartrun": a new run in the world room, every menu closed.
    virtual void restartRun() = 0;
    // "resetProgress": erase the save game, start afresh, back to the title menu.
    virtual void resetProgress() = 0;
    // "quit": the main loop ends after this frame.
    virtual void quit() = 0;
    // False once the game is ending; menus then make no sound.
    virtual bool running() const = 0;
    // "closeSettings": write the settings file.
    virtual void saveSettings() = 0;
    // A display setting may have changed: apply fullscreen and pixel-perfect scale.
    virtual void applyDisplaySettings() = 0;
    // Whether a saved game exists, for the "hasSaveGame" menu condition.
    virtual bool hasSaveGame() const = 0;
};
