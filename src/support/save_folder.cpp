/*
 * Finds the per-user data folder from environment variables and creates save folders, telling the
 * player about a failing folder only the first time.
 */
#include "support/save_folder.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "support/player_messages.h"

std::string userDataFolder() {
    if (const char* appData = std::getenv("APPDATA")) return appData;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset.
    if (xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    // Without HOME the result is "/.local/share" at the file system root.
    return std::string(home ? home : "") + "/.local/share";
}

bool createFolders(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    static std::set<std::string> reported;
    // insert gives false for a folder already reported, so repeated failures stay silent.
    if (reported.insert(folder).second) {
        tellPlayer("Couldn't create the save folder " + folder + " (" + error.message() +
                   "); progress and settings will not be saved");
    }
    return false;
}
