/*
 * Implements the transfer functions and the stream makers: each maker sets only the pointers its
 * pass uses, and the pass's function moves bytes through them. Reads check what is left before
 * copying and do nothing once error is set. Writes check no bounds, so writeBytes needs a buffer
 * at least as large as a measure pass counted.
 */
#include "persistence/snapshot_stream.h"

#include <cstring>

// Only the count grows and the bytes are never looked at, so a measure pass can run over values
// not yet filled in.
void measure(SnapshotStream& stream, void*, std::size_t count) { stream.count += count; }

// An empty transfer (the planes of a board without cells) may come with a null
// pointer, which memcpy must never be given, even for no bytes.
void writeBytes(SnapshotStream& stream, void* bytes, std::size_t count) {
    if (count == 0) return;
    std::memcpy(stream.out, bytes, count);
    stream.out += count;
}

void readBytes(SnapshotStream& stream, void* bytes, std::size_t count) {
    if (stream.error || count == 0) return;
    // The whole transfer must fit: with 3 bytes left and count 4, nothing is copied and `in` stays
    // where it was.
    if (static_cast<std::size_t>(stream.inEnd - stream.in) < count) {
        stream.error = true;
        return;
    }
    std::memcpy(bytes, stream.in, count);
    stream.in += count;
}

namespace {

// The digit rule of the hex form: only '0'-'9' and 'A'-'F' are real digits.
int hexDigit(char c) { return c < ':' ? c - '0' : c - 55; }

}  // namespace

void readHex(SnapshotStream& stream, void* bytes, std::size_t count) {
    auto* target = static_cast<uint8_t*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        if (stream.error) return;
        // Each byte needs two characters. On a shortfall the bytes already read stay written, and
        // moving text to its end makes bytesLeft report 0.
        if (stream.textEnd - stream.text < 2) {
            stream.text = stream.textEnd;
            stream.error = true;
            return;
        }
        int high = hexDigit(stream.text[0]);
        int low = hexDigit(stream.text[1]);
        // For example "1F" gives 1 * 16 + 15 = 31.
        target[i] = static_cast<uint8_t>(high * 16 + low);
        stream.text += 2;
    }
}

void measureHex(SnapshotStream& stream, void*, std::size_t count) { stream.count += 2 * count; }

void writeHex(SnapshotStream& stream, void* bytes, std::size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    const auto* source = static_cast<const uint8_t*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        stream.textOut->push_back(digits[source[i] >> 4]);
        stream.textOut->push_back(digits[source[i] & 15]);
    }
}

SnapshotStream measuringStream() { return {}; }

SnapshotStream writingStream(uint8_t* out) {
    SnapshotStream stream;
    stream.out = out;
    return stream;
}

SnapshotStream readingStream(const uint8_t* in, std::size_t size) {
    SnapshotStream stream;
    stream.in = in;
    stream.inEnd = in + size;
    return stream;
}

SnapshotStream hexWritingStream(std::string& text) {
    SnapshotStream stream;
    stream.textOut = &text;
    return stream;
}

SnapshotStream hexReadingStream(std::string_view text) {
    SnapshotStream stream;
    stream.text = text.data();
    stream.textEnd = text.data() + text.size();
    return stream;
}

std::size_t bytesLeft(const SnapshotStream& stream) {
    // A hex reading stream has `in` null, so the byte case is tested first; the division drops an
    // odd last character, so 5 characters give 2.
    if (stream.in) return static_cast<std::size_t>(stream.inEnd - stream.in);
    if (stream.text) return static_cast<std::size_t>(stream.textEnd - stream.text) / 2;
    return 0;
}
