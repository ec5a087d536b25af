// The shader programs: built once at start-up from the list file
// "build data/shaderlist.txt" and the sources under "shaders/", registered by
// name, each with its uniform locations looked up once. Switching programs
// goes through useProgram, which skips the switch when nothing changes.
#pragma once

#include <cstdint>
#include <string>

// Builds every program the list names, then makes "Default" current.
void loadShaderList();
// Builds one program from its own stages or, as asked, the "Default" ones.
// Compile and link failures are printed; the program is registered anyway.
uint32_t buildProgram(const std::string& name, bool defaultFragment, bool defaultVertex);
// Makes the named program current; an unknown name is reported and ignored.
void useShader(const std::string& name);
void useProgram(uint32_t id);
// The program registered under `name`, or 0.
uint32_t shaderProgram(const std::string& name);
