// The platform layer: the few operating-system services the game needs (its
// own folder, the per-user data folder, creating folders). Everything here is
// portable C++ or SDL; no other file reaches for the operating system itself.
#pragma once

#include <string>

// The save folder below the per-user data folder: two levels, each ending in "/".
constexpr const char SAVE_VENDOR_FOLDER[] = "Quiet Fern Studios/Runeglade/";
static_assert(sizeof(SAVE_VENDOR_FOLDER) - 1 == 29);

// The folder holding the running executable, without a trailing "/"; empty
// when it cannot be found.
std::string executableFolder();

// Makes the executable's folder the working directory, so every data path is
// relative to it. A failure is printed and start-up goes on.
void enterExecutableFolder();

// Changes the working directory; prints the failure with the system's code.
bool enterFolder(const std::string& folder);

// The per-user data folder: APPDATA when set, else XDG_DATA_HOME, else
// $HOME/.local/share.
std::string userDataFolder();

// Creates `folder` with any missing parents. A failure is printed (once per
// folder, since saves retry often) and false returned; the game goes on
// without saving.
bool createFolders(const std::string& folder);
