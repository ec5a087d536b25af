/*
 * Converts between key names and the test key codes in both directions, and hands the pair to the
 * settings layer so bindings read from a schema become the codes a test presses; a name or code
 * outside the table gives 0 or an empty string.
 */
#include "support_code/test_key_names.h"

#include <string>
#include <string_view>

#include "persistence/settings.h"

namespace {

struct NamedKey {
    const char* name;
    int32_t key;
};
constexpr NamedKey NAMED_KEYS[] = {
    {"Return", TEST_KEY_RETURN}, {"Escape", TEST_KEY_ESCAPE}, {"Backspace", TEST_KEY_BACKSPACE},
    {"Tab", TEST_KEY_TAB},       {"Space", TEST_KEY_SPACE},   {"Right", TEST_KEY_RIGHT},
    {"Left", TEST_KEY_LEFT},     {"Down", TEST_KEY_DOWN},     {"Up", TEST_KEY_UP},
};

int32_t keyFromName(std::string_view name) {
    // Only a single capital letter is read this way: "C" gives TEST_KEY_A + 2 = 6, while "c" or
    // "CC" fall through to the table and usually give 0.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return TEST_KEY_A + (name[0] - 'A');
    for (const NamedKey& named : NAMED_KEYS)
        if (name == named.name) return named.key;
    return 0;
}

std::string nameOfKey(int32_t key) {
    // The reverse of the letter rule depends on A to Z being one unbroken run, 4 to 29: code 6
    // gives "C".
    if (key >= TEST_KEY_A && key <= TEST_KEY_Z) return std::string(1, static_cast<char>('A' + (key - TEST_KEY_A)));
    for (const NamedKey& named : NAMED_KEYS)
        if (key == named.key) return named.name;
    return "";
}

}  // namespace

void useTestKeyNames() { setKeyNames({keyFromName, nameOfKey}); }
