// Paths the tests need: the source tree, the small fixture files and the
// build folder that holds the run-time data beside the executable.
#pragma once

#include <string>

inline std::string fixturePath(const std::string& name) { return std::string(RUNEGLADE_FIXTURES_DIR) + "/" + name; }
inline std::string runtimePath(const std::string& name) { return std::string(RUNEGLADE_RUNTIME_DIR) + "/" + name; }
inline std::string sourcePath(const std::string& name) { return std::string(RUNEGLADE_SOURCE_DIR) + "/" + name; }
