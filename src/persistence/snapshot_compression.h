// The post-processing that makes a snapshot small: a delta filter (each byte
// XOR the byte before it) that turns unchanged stretches into zeros, and a
// zero-run compression on a least-significant-bit-first bit stream in which
// literal bytes pass through and every run of zeros costs one Elias gamma code.
// Compression only succeeds when it saves at least one byte.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// The 32 bits of `value` in the opposite order (gamma codes carry their bits
// most significant first in a stream filled from bit 0).
inline uint32_t reverseBits(uint32_t value) {
    value = ((value >> 1) & 0x55555555u) | ((value & 0x55555555u) << 1);
    value = ((value >> 2) & 0x33333333u) | ((value & 0x33333333u) << 2);
    value = ((value >> 4) & 0x0F0F0F0Fu) | ((value & 0x0F0F0F0Fu) << 4);
    value = ((value >> 8) & 0x00FF00FFu) | ((value & 0x00FF00FFu) << 8);
    return (value >> 16) | (value << 16);
}

// The eight bytes at `p` as one number, the first byte lowest, whatever the
// host order (compilers make it one load).
inline uint64_t loadLittleEndian(const uint8_t* p) {
    return uint64_t{p[0]} | uint64_t{p[1]} << 8 | uint64_t{p[2]} << 16 | uint64_t{p[3]} << 24 |
           uint64_t{p[4]} << 32 | uint64_t{p[5]} << 40 | uint64_t{p[6]} << 48 | uint64_t{p[7]} << 56;
}

// Stores `value` into the eight bytes at `p`, lowest byte first.
inline void storeLittleEndian(uint8_t* p, uint64_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &value, sizeof value);
    } else {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// The gamma codes of 1 to 255 as they go into the stream (bit 0 first), so
// the short runs a board is full of cost a lookup instead of a bit reversal.
// The code of v has 2 * floor(log2 v) + 1 bits.
inline constexpr auto SHORT_GAMMA_CODES = [] {
    std::array<uint16_t, 256> codes{};
    for (uint32_t value = 1; value < 256; ++value) {
        const int k = std::bit_width(value) - 1;
        uint32_t code = (uint32_t{1} << k) - 1;  // k one-bits, then a zero-bit
        for (int b = k - 1, at = k + 1; b >= 0; --b, ++at) code |= ((value >> b) & 1) << at;
        codes[value] = static_cast<uint16_t>(code);
    }
    return codes;
}();

// Writes bits least significant first, filling each byte from bit 0 upwards,
// into a buffer of `capacity` bytes set aside up front (and eight more, so the
// bits of a write are stored as one eight-byte word). The bits of a partly
// filled byte wait in a small accumulator. A write that would touch byte
// `capacity` fails instead. The writes are inline and the writer owns nothing,
// so a compressor's writer lives in registers: it makes hundreds of small
// writes per snapshot.
class BitWriter {
public:
    // Writes into `buffer` (resized to the capacity and the word after it), so
    // a caller can keep one buffer from call to call instead of allocating each time.
    BitWriter(std::size_t capacity, std::vector<uint8_t>& buffer) {
        buffer.resize(capacity + 8);
        begin_ = next_ = buffer.data();
        end_ = begin_ + capacity;
    }
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;

    // Writes the low `count` (at most 64) bits of `value`, bit 0 first;
    // false, writing nothing, when that would go past the capacity.
    bool writeBits(uint64_t value, int count) {
        if (count == 0) return true;
        if (!fits(static_cast<std::size_t>(count))) return false;
        if (count > 56) {
            // More than the accumulator can take on top of a partly filled byte.
            put(value & 0xFF, 8);
            value >>= 8;
            count -= 8;
        }
        put(count < 64 ? value & ((uint64_t{1} << count) - 1) : value, count);
        return true;
    }
    // Writes whole bytes, each as 8 bits; false, writing nothing, past the capacity.
    bool writeBytes(std::span<const uint8_t> source) {
        if (source.empty()) return true;
        if (!fits(8 * source.size())) return false;
        // Seven bytes at a time: with the pending bits they fill at most 63.
        const uint8_t* from = source.data();
        std::size_t left = source.size();
        for (; left >= 8; left -= 7, from += 7) put(loadLittleEndian(from) & 0x00FFFFFFFFFFFFFFu, 56);
        uint64_t tail = 0;
        for (std::size_t i = 0; i < left; ++i) tail |= uint64_t{from[i]} << (8 * i);
        put(tail, static_cast<int>(8 * left));
        return true;
    }
    // Writes the gamma code of `value` (>= 1): k = floor(log2 value) one-bits,
    // a zero-bit, then the k bits below the leading 1, most significant first.
    bool writeGamma(uint32_t value) {
        const int k = std::bit_width(value) - 1;
        if (value < SHORT_GAMMA_CODES.size()) return writeBits(SHORT_GAMMA_CODES[value], 2 * k + 1);
        // k one-bits, a zero-bit, then the bits below the leading 1 from the
        // top down; as the stream is filled from bit 0, those bits go in reversed.
        uint64_t code = (uint64_t{1} << k) - 1;
        code |= uint64_t{reverseBits(value) >> (32 - k)} << (k + 1);
        return writeBits(code, 2 * k + 1);
    }
    std::size_t bitCount() const { return 8 * static_cast<std::size_t>(next_ - begin_) + pendingBits_; }
    // The bytes touched so far (a partly used last byte counts).
    std::span<const uint8_t> bytes() {
        if (pendingBits_ > 0) *next_ = static_cast<uint8_t>(pending_);
        return {begin_, static_cast<std::size_t>(next_ - begin_) + (pendingBits_ > 0 ? 1 : 0)};
    }

private:
    // Does the last of `bits` more bits (at least one) lie before end_?
    bool fits(std::size_t bits) const {
        return (pendingBits_ + bits - 1) / 8 < static_cast<std::size_t>(end_ - next_);
    }
    // Appends `count` (at most 56) bits, no higher bits set: the accumulator
    // (at most 63 bits) is stored whole and moves on by the bytes it completed.
    void put(uint64_t value, int count) {
        pending_ |= value << pendingBits_;
        pendingBits_ += static_cast<unsigned>(count);
        storeLittleEndian(next_, pending_);
        const unsigned whole = pendingBits_ / 8;
        next_ += whole;
        pending_ >>= 8 * whole;
        pendingBits_ %= 8;
    }

    uint8_t* begin_;
    uint8_t* end_;          // byte `capacity`: no bit may be written there
    uint8_t* next_;         // the first byte not yet complete
    uint64_t pending_ = 0;  // the bits of the byte at next_, below pendingBits_
    unsigned pendingBits_ = 0;  // 0 to 7 between writes
};

// Reads the bits a BitWriter wrote; reading past the end yields zero bits.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool atEnd() const { return position_ >= bytes_.size() * 8; }
    // At most 32; bits past the end read as zero.
    uint32_t readBits(int count) {
        const auto value = static_cast<uint32_t>(peek(count));
        skip(static_cast<std::size_t>(count));
        return value;
    }
    // False for a code longer than 32 bits, which no writer produces.
    bool readGamma(uint32_t& value);

private:
    // The stream's next `count` bits (at most 57), bit 0 first; bits past the
    // end read as zero. Does not move.
    uint64_t peek(int count) const {
        const std::size_t first = position_ / 8;
        const int offset = static_cast<int>(position_ % 8);
        uint64_t window = 0;
        if (first + 8 <= bytes_.size()) {
            window = loadLittleEndian(bytes_.data() + first);
        } else {
            for (std::size_t i = first; i < bytes_.size(); ++i) window |= uint64_t{bytes_[i]} << (8 * (i - first));
        }
        return (window >> offset) & ((uint64_t{1} << count) - 1);
    }
    // Moves on by `count` bits, never past the end.
    void skip(std::size_t count) { position_ = std::min(position_ + count, bytes_.size() * 8); }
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
