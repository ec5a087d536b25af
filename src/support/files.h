// Whole-file text access for every reader and writer in the game. Paths are
// relative to the working directory, except those starting with "saveData/",
// which are redirected into the per-user save folder (created on demand).
// Texts are raw bytes; read texts always end in "\n" unless empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True for paths of more than eight characters starting with "saveData/".
bool isSavePath(std::string_view path);

// The real location of a save path: the user data folder, "/", the vendor
// folder, then the rest of the path. Creates the save folder first.
std::string resolveSavePath(std::string_view path);

// The file as text with "\n" line ends (CR LF reads as LF); a last line
// without a line end gets one. A missing file prints a message and reads empty.
std::string readFile(const std::string& path);

// readFile split at every "\n"; empty lines are kept.
std::vector<std::string> readLines(const std::string& path);

// Writes the text unchanged, replacing the file only once the whole text is on
// disk, so a failed write never leaves a half-written file. Returns false
// (after printing a message) when the file could not be written.
bool writeFile(const std::string& path, std::string_view text);

// Copies a file byte for byte, replacing `to`. False (after a message) on failure.
bool copyFile(const std::string& from, const std::string& to);

// True when the file can be opened for reading.
bool fileExists(const std::string& path);
