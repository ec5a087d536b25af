// The settings schema and settings file on any text. The input is a schema, a
// NUL byte, then a settings file. Every setting must show its value as text,
// hold a value its type allows, and come back unchanged from the file the
// table writes.
#include <cstdlib>
#include <iostream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "persistence/settings.h"
#include "support/files.h"

namespace {

bool inRange(const Setting& setting) {
    switch (setting.type) {
    case SETTING_VOLUME: return setting.value >= 0 && setting.value <= 4;
    case SETTING_CBIND: return setting.value >= 0 && setting.value <= 31;
    default: return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::cout.setstate(std::ios::failbit);  // the schema reader's messages are expected here
    const std::string_view input = inputText(data, size);
    const size_t split = input.find('\0');
    const std::string_view schema = input.substr(0, split);
    const std::string_view file = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const std::string& path = scratchPath();
    writeFile(path, schema);
    SettingsTable table;
    table.loadSchema(path);
    table.applyFileText(file);
    for (auto entry : table.entries()) {
        SettingsTable::displayText(entry.value);
        if (!inRange(entry.value)) std::abort();
    }
    SettingsTable again;
    again.loadSchema(path);
    again.applyFileText(table.fileText());
    if (again.fileText() != table.fileText()) std::abort();
    return 0;
}
