// The flat JSON reader on any text: pairs or none, never a fault, every key
// and value a piece of the text; without the token limit it reads at least
// what it reads with it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/flat_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FlatJson limited = readFlatJson(text);
    for (const auto& [key, value] : limited)
        if (text.find(key) == std::string_view::npos || text.find(value) == std::string_view::npos) std::abort();
    const FlatJson unlimited = readFlatJson(text, size);
    if (unlimited.size() < limited.size()) std::abort();
    return 0;
}
