// The stream a snapshot is transferred through, and the transfer functions that
// decide what one pass does: count bytes, write them, read them back, or read or
// write them as hexadecimal text. A routine that transfers every field through
// one TransferFunction is thus the writer, the reader and the size measure at once.
// A reading transfer that runs out of input sets `error`; every later read is ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

struct SnapshotStream {
    std::size_t count = 0;            // measure / measureHex: bytes or characters counted
    uint8_t* out = nullptr;           // writeBytes: next byte to write
    const uint8_t* in = nullptr;      // readBytes: next byte to read ...
    const uint8_t* inEnd = nullptr;   // ... and the end of the input
    std::string* textOut = nullptr;   // writeHex: characters are appended here
    const char* text = nullptr;       // readHex: next character to read ...
    const char* textEnd = nullptr;    // ... and the end of the text
    bool error = false;               // a read ran out of input; later reads are ignored
};

// Every transfer function moves `count` bytes between `bytes` and the stream.
using TransferFunction = void (*)(SnapshotStream& stream, void* bytes, std::size_t count);

void measure(SnapshotStream& stream, void* bytes, std::size_t count);
void writeBytes(SnapshotStream& stream, void* bytes, std::size_t count);
// Reads stop at the end of the input: the missing bytes keep their values and
// the stream's error flag is set.
void readBytes(SnapshotStream& stream, void* bytes, std::size_t count);
// Each byte is two characters, high nibble first. A character below ':' counts
// as its value minus '0', any other as its value minus 55, so only upper-case
// 'A' to 'F' are letters; lower case reads as wrong values, not as an error.
void readHex(SnapshotStream& stream, void* bytes, std::size_t count);
void measureHex(SnapshotStream& stream, void* bytes, std::size_t count);  // two per byte
void writeHex(SnapshotStream& stream, void* bytes, std::size_t count);    // "0123456789ABCDEF"

inline bool isReading(TransferFunction transfer) { return transfer == readBytes || transfer == readHex; }

SnapshotStream measuringStream();
SnapshotStream writingStream(uint8_t* out);
SnapshotStream readingStream(const uint8_t* in, std::size_t size);
SnapshotStream hexWritingStream(std::string& text);
SnapshotStream hexReadingStream(std::string_view text);

// Bytes a reading stream still holds (characters / 2 for hex); 0 otherwise.
std::size_t bytesLeft(const SnapshotStream& stream);

// Transfers an integer as sizeof(T) little-endian bytes, whatever the host order.
// Only a reading transfer assigns; on a read that fails, the value keeps the
// bytes that were not read.
template <class T>
void transferInt(SnapshotStream& stream, TransferFunction transfer, T& value) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    using U = std::make_unsigned_t<T>;
    uint8_t bytes[sizeof(T)];
    U bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    transfer(stream, bytes, sizeof(T));
    if (!isReading(transfer)) return;
    bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    value = static_cast<T>(bits);
}

// A flag travels as one byte, 1 or 0; any non-zero byte reads as set.
inline void transferFlag(SnapshotStream& stream, TransferFunction transfer, bool& flag) {
    uint8_t byte = flag ? 1 : 0;
    transfer(stream, &byte, 1);
    if (isReading(transfer)) flag = byte != 0;
}
