// The simulator's pictures: a hidden window with a GL context and the game's
// renderer set up on it, and the game scene rendered through the real frame
// render (post-processing as the settings say) into a PNG file. The window
// must exist before the room is entered, so that every image the game asks
// for is uploaded into its context. Needs a display (Xvfb in tests).
#pragma once

#include <string>

class GameManager;
class SettingsTable;

// Opens the hidden width x height window and sets up the renderer and fonts,
// drawing with `settings` (whose fullscreen setting is turned off).
// False, after a message on standard error, when there is no display or context.
bool openScreenshotWindow(int width, int height, SettingsTable& settings, bool batched);

// Plays `frames` frames of 1/60 s (game update, then the frame render) and
// writes the last one, the whole window, to `file`. False after a message
// when the file cannot be written.
bool writeScreenshot(GameManager& game, const std::string& file, int frames);
