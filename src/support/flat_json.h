// Lenient reading of small JSON texts into a flat map from every key, nested
// ones included, to its raw value text (strings without quotes, escapes left
// as written; objects and arrays as their whole text). A later pair replaces
// an earlier one. Texts of more than 1024 tokens, with unbalanced brackets or
// bad escapes yield no pairs at all.
#pragma once

#include <map>
#include <string>
#include <string_view>

using FlatJson = std::map<std::string, std::string, std::less<>>;

constexpr int FLAT_JSON_MAX_TOKENS = 1024;

FlatJson readFlatJson(std::string_view text);

// The value of `key`, or the empty text when it is absent.
std::string_view flatJsonValue(const FlatJson& pairs, std::string_view key);
