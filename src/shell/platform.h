// The platform layer: the operating-system services of start-up (the
// executable's own folder, the working directory). Everything here is portable
// C++ or SDL; the save folder is support/save_folder.h.
#pragma once

#include <cstdio>
#include <string>

// The folder holding the running executable, without a trailing "/"; empty
// when it cannot be found.
std::string executableFolder();

// Makes the executable's folder the working directory, so every data path is
// relative to it. A failure is printed and start-up goes on.
void enterExecutableFolder();

// Changes the working directory; prints the failure with the system's code.
bool enterFolder(const std::string& folder);

// From now on, whatever the program prints on standard output goes to standard
// error; returns a stream onto the original standard output (or stdout itself
// when it cannot be kept apart), so a tool's result stays alone there.
std::FILE* divertStandardOutput();
