// Lenient reading of small JSON texts into a flat map from every key, nested
// ones included, to its raw value text (strings without quotes, escapes left
// as written; objects and arrays as their whole text). A later pair replaces
// an earlier one. Texts of more than `maxTokens` tokens (1024 unless the reader
// asks otherwise), with unbalanced brackets or bad escapes yield no pairs at all.
#pragma once

#include <map>
#include <string>
#include <string_view>

using FlatJson = std::map<std::string, std::string, std::less<>>;

constexpr size_t FLAT_JSON_MAX_TOKENS = 1024;

FlatJson readFlatJson(std::string_view text, size_t maxTokens = FLAT_JSON_MAX_TOKENS);

// The value of `key`, or the empty text when it is absent.
std::string_view flatJsonValue(const FlatJson& pairs, std::string_view key);
