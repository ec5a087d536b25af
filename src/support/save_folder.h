// The per-user save folder: where it lies and how it is created. Only paths
// starting with "saveData/" are redirected there (support/files.h).
#pragma once

#include <string>

// The save folder below the per-user data folder: two levels, each ending in "/".
constexpr const char SAVE_VENDOR_FOLDER[] = "Quiet Fern Studios/Runeglade/";
static_assert(sizeof(SAVE_VENDOR_FOLDER) - 1 == 29);

// The per-user data folder: APPDATA when set, else XDG_DATA_HOME, else
// $HOME/.local/share.
std::string userDataFolder();

// Creates `folder` with any missing parents. A failure is printed (once per
// folder, since saves retry often) and false returned; the game goes on
// without saving.
bool createFolders(const std::string& folder);
