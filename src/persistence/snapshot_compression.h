// The post-processing that makes a snapshot small: a delta filter (each byte
// XOR the byte before it) that turns unchanged stretches into zeros, and a
// zero-run compression on a least-significant-bit-first bit stream in which
// literal bytes pass through and every run of zeros costs one Elias gamma code.
// Compression only succeeds when it saves at least one byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Writes bits least significant first, filling each byte from bit 0 upwards,
// a byte at a time: the bits that fit go into the partly used last byte, the
// rest are appended as whole bytes. With a capacity, a write that would touch
// byte `capacity` fails instead.
class BitWriter {
public:
    explicit BitWriter(std::size_t capacity) : capacity_(capacity), bytes_(&own_) {}
    // Writes into `buffer` (emptied first), so a caller can keep one buffer
    // from call to call instead of allocating each time.
    BitWriter(std::size_t capacity, std::vector<uint8_t>& buffer) : capacity_(capacity), bytes_(&buffer) {
        buffer.clear();
    }
    // Writes the low `count` (at most 64) bits of `value`, bit 0 first;
    // false, writing nothing, when that would go past the capacity.
    bool writeBits(uint64_t value, int count);
    // Writes whole bytes, each as 8 bits; false, writing nothing, past the capacity.
    bool writeBytes(std::span<const uint8_t> bytes);
    // Writes the gamma code of `value` (>= 1): k = floor(log2 value) one-bits,
    // a zero-bit, then the k bits below the leading 1, most significant first.
    bool writeGamma(uint32_t value);
    std::size_t bitCount() const { return bitCount_; }
    // The bytes touched so far (a partly used last byte counts).
    std::vector<uint8_t>& bytes() { return *bytes_; }

private:
    std::size_t capacity_;
    std::size_t bitCount_ = 0;
    std::vector<uint8_t> own_;
    std::vector<uint8_t>* bytes_;
};

// Reads the bits a BitWriter wrote; reading past the end yields zero bits.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool atEnd() const { return position_ >= bytes_.size() * 8; }
    uint32_t readBits(int count);  // at most 32
    // False for a code longer than 32 bits, which no writer produces.
    bool readGamma(uint32_t& value);

private:
    bool readBit();
    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
};

// Replaces each byte from the last down to the second by its XOR with the byte
// before it; the first byte is unchanged.
void deltaFilter(std::span<uint8_t> bytes);
// The inverse: forwards from the second byte, XOR with the restored byte before.
void undoDeltaFilter(std::span<uint8_t> bytes);

// Compresses `input` into `output`. Gives up (returns false, output undefined)
// when the input is empty or the output would not be shorter than the input.
bool compressZeroRuns(std::span<const uint8_t> input, std::vector<uint8_t>& output);

// Decompresses into `output`. A final zero byte made of padding bits may be
// appended. Returns false for input that no compressor writes or that would
// grow beyond `limit` bytes; `output` then holds what was decoded so far.
bool decompressZeroRuns(std::span<const uint8_t> input, std::vector<uint8_t>& output,
                        std::size_t limit = 64u << 20);
