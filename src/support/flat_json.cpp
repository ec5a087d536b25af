/*
 * Reads JSON text in two passes. tokenize checks the syntax and records each string, primitive,
 * object and array as a token with its text span, marking a key that is followed by a value.
 * readFlatJson then pairs each such key with the token right after it. Nesting is lost, so keys
 * from all levels share one map. Commas and colons only mark keys and are not checked for
 * placement.
 */
#include "support/flat_json.h"

#include <vector>

namespace {

enum class TokenKind { OBJECT, ARRAY, STRING, PRIMITIVE };

struct Token {
    TokenKind kind;
    size_t start;
    size_t end;  // one past the last character; 0 while a bracket is open
    bool open;
    bool hasValue;  // a ":" followed, then another token
};

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Splits the text into tokens; false on any malformed input.
bool tokenize(std::string_view text, size_t maxTokens, std::vector<Token>& tokens) {
    // The token waiting for its value after a ":", or -1.
    long pendingKey = -1;
    // Every token goes in through add, so the token added right after a ":" is the value of the
    // key before it.
    auto add = [&](Token token) {
        if (tokens.size() >= maxTokens) return false;
        if (pendingKey >= 0) tokens[pendingKey].hasValue = true;
        pendingKey = -1;
        tokens.push_back(token);
        return true;
    };

    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        switch (c) {
        case '{':
        case '[':
            if (!add({c == '{' ? TokenKind::OBJECT : TokenKind::ARRAY, i, 0, true, false})) return false;
            break;
        case '}':
        case ']': {
            TokenKind kind = c == '}' ? TokenKind::OBJECT : TokenKind::ARRAY;
            // Searches back for the innermost bracket still open; a closer with no open bracket,
            // or of the other kind, fails the whole text.
            long open = static_cast<long>(tokens.size()) - 1;
            while (open >= 0 && !tokens[open].open) open--;
            if (open < 0 || tokens[open].kind != kind) return false;
            tokens[open].open = false;
            tokens[open].end = i + 1;
            pendingKey = -1;
            break;
        }
        case '"': {
            // A string token's span excludes both quotes.
            size_t start = i + 1;
            size_t j = start;
            for (; j < text.size() && text[j] != '"'; j++) {
                if (text[j] != '\\') continue;
                if (++j >= text.size()) return false;
                switch (text[j]) {
                case '"': case '/': case '\\': case 'b': case 'f': case 'n': case 'r': case 't':
                    break;
                case 'u':
                    for (int h = 0; h < 4; h++) {
                        if (++j >= text.size() || !isHexDigit(text[j])) return false;
                    }
                    break;
                default:
                    return false;
                }
            }
            if (j >= text.size()) return false;  // unterminated string
            if (!add({TokenKind::STRING, start, j, false, false})) return false;
            // Moves to the closing quote; the loop's increment then steps past it.
            i = j;
            break;
        }
        case ':':
            // The last token may be a closed object or array; readFlatJson skips those as keys.
            pendingKey = static_cast<long>(tokens.size()) - 1;
            break;
        case ',':
            pendingKey = -1;
            break;
        case ' ': case '\t': case '\r': case '\n':
            break;
        default: {
            size_t j = i;
            for (; j < text.size(); j++) {
                char p = text[j];
                if (p == ' ' || p == '\t' || p == '\r' || p == '\n' || p == ',' || p == ':' || p == ']' || p == '}') break;
                // Control characters and bytes outside printable ASCII, such as UTF-8 outside
                // quotes, fail the text.
                if (p < 32 || p > 126) return false;
            }
            if (!add({TokenKind::PRIMITIVE, i, j, false, false})) return false;
            // The loop's increment lands on the delimiter, which the switch then handles; j is
            // always past i, because a delimiter never reaches this case.
            i = j - 1;
            break;
        }
        }
    }
    // An unclosed bracket fails the text.
    for (const Token& token : tokens) {
        if (token.open) return false;
    }
    return true;
}

}  // namespace

FlatJson readFlatJson(std::string_view text, size_t maxTokens) {
    std::vector<Token> tokens;
    FlatJson pairs;
    if (!tokenize(text, maxTokens, tokens)) return pairs;
    // For {"a":{"b":1}} the tokens are the object, "a", the inner object, "b" and 1, so the pairs
    // are a to {"b":1} and b to 1.
    for (size_t i = 0; i + 1 < tokens.size(); i++) {
        const Token& key = tokens[i];
        if (!key.hasValue || key.kind == TokenKind::OBJECT || key.kind == TokenKind::ARRAY) continue;
        const Token& value = tokens[i + 1];
        // An object or array value covers its text from its opening bracket to its closing one.
        pairs.insert_or_assign(std::string(text.substr(key.start, key.end - key.start)),
                               std::string(text.substr(value.start, value.end - value.start)));
    }
    return pairs;
}

std::string_view flatJsonValue(const FlatJson& pairs, std::string_view key) {
    auto found = pairs.find(key);
    // The view points into the map's own string and stays valid only while that entry is
    // unchanged.
    return found == pairs.end() ? std::string_view() : std::string_view(found->second);
}
