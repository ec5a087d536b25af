// Which glyph image draws each byte of a string, and whether it is drawn
// mirrored. Bytes 128 to 255, space, line feed and every character not listed
// have no glyph. Pure data with no GL, so the glyph generator shares it.
#pragma once

#include <string>

// The texture name of the glyph drawing byte `c` ("font/a" for 'A', "font/_a"
// for 'a', "font/lparen" for both parentheses), or an empty string.
inline std::string glyphTextureName(unsigned char c) {
    if (c >= '0' && c <= '9') return std::string("font/") + static_cast<char>(c);
    if (c >= 'A' && c <= 'Z') return std::string("font/") + static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return std::string("font/_") + static_cast<char>(c);
    const char* name = nullptr;
    switch (c) {
    case '.': name = "period"; break;
    case '?': name = "question"; break;
    case '!': name = "exclamation"; break;
    case ':': name = "colon"; break;
    case ',': name = "comma"; break;
    case '\'': case '`': name = "apostrophe"; break;
    case '=': name = "equals"; break;
    case '"': name = "quotes"; break;
    case ';': name = "semicolon"; break;
    case '>': case '<': name = "gthan"; break;
    case ')': case '(': name = "lparen"; break;
    case ']': case '[': name = "lbracket"; break;
    case '}': case '{': name = "lbrace"; break;
    case '/': case '\\': name = "slash"; break;
    case '-': name = "dash"; break;
    case '_': name = "underscore"; break;
    case '%': name = "percent"; break;
    case '*': name = "star"; break;
    case '&': name = "amperstand"; break;
    case '@': name = "atsign"; break;
    case '+': name = "plus"; break;
    case '^': name = "caret"; break;
    case '|': name = "vbar"; break;
    case '~': name = "tilde"; break;
    case '$': name = "dollar"; break;
    case '#': name = "pound"; break;
    default: return std::string();
    }
    return std::string("font/") + name;
}

// The characters drawn as the left-right mirror image of their partner's glyph.
inline bool glyphMirrored(unsigned char c) {
    return c == '<' || c == '(' || c == '[' || c == '\\' || c == '`' || c == '{';
}
