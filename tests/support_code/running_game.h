// The real game started as a player would, on the test's display, with its
// save folder in a temporary APPDATA folder: found by its window, driven by
// key presses through xdotool, photographed by reading the window back, and
// closed the way a window manager does.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support_code/pictures.h"
#include "support_code/temp_save_folder.h"

class RunningGame {
public:
    // Starts "runeglade" from the build folder with the given extra
    // environment variables ("NAME=value"); standard output goes to a file.
    // Sound goes to SDL's dummy audio driver unless SDL_AUDIODRIVER is given.
    // A non-empty `settingsFile` is the user's settings file the game finds.
    // `program` is another copy of the game (its data beside it), the build's by default.
    explicit RunningGame(const std::vector<std::string>& environment = {}, const std::string& settingsFile = "",
                         const std::string& program = "");
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // False when no window appeared within a minute (the process is then killed).
    bool waitForWindow();
    // Holds the key (an X key name such as "Return" or "Down") down until the
    // picture changes (at most 5 s), lets it go, then waits until the picture
    // stays the same for a moment (at most 10 s).
    // Reliable on a busy machine, for screens that keep still between presses
    // (text effect and post-processing off). False when nothing changed.
    bool pressAndSettle(const std::string& key);
    // pressAndSettle for each key in turn, stopping at the first that changed
    // nothing: that key, or "" when every key was answered.
    std::string pressEachAndSettle(const std::vector<std::string>& keys);
    // For the game screen, which never keeps still: the key is held for
    // `holdMs` (with "hold to move" off a held key plays once), then the game
    // is given `answerMs` to play it out.
    void pressInGame(const std::string& key, int holdMs = 400, int answerMs = 600);
    // Waits until the picture stays the same for a moment (at most 10 s).
    void waitUntilStill();
    // Moves the pointer over the window to (x, y) in virtual pixels of the
    // 960 x 540 screen, and presses or lets go of a button (1 left, 3 right),
    // each followed by a pause long enough for the game to see it.
    void moveMouse(float x, float y);
    void mouseButton(int button, bool down);
    // The window's picture as it is on the screen now.
    Picture screenshot() const;
    // Asks the window to close, as a window manager's close button does.
    void requestClose() const;
    // Waits for the game to end: its exit status, or -1 when it was killed by
    // a signal or had not ended within `timeoutMs` (it is then killed).
    int waitForExit(int timeoutMs = 20000);
    // What the game printed so far.
    std::string output() const;
    // The folder APPDATA names for the game.
    const TempSaveFolder& saveFolder() const { return saveFolder_; }
    // The game's save folder inside it (APPDATA's vendor folder).
    std::filesystem::path saveData() const;

private:
    unsigned long findWindow() const;
    // Holds the key down until the picture changes (at most 5 s), then lets it go.
    bool holdUntilChanged(const std::string& key);

    TempSaveFolder saveFolder_;
    std::string outputPath_;
    pid_t pid_ = 0;
    unsigned long window_ = 0;
};
