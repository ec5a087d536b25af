#include "persistence/snapshot_compression.h"

#include <algorithm>
#include <bit>
#include <cstring>

bool BitReader::readGamma(uint32_t& value) {
    // The leading one-bits, then the zero that ends them (none at the end).
    const int k = std::countr_one(peek(32));
    skip(static_cast<std::size_t>(k));
    if (k > 31) return false;
    skip(1);
    value = uint32_t{1} << k;
    if (k > 0) value |= reverseBits(readBits(k)) >> (32 - k);
    return true;
}

void deltaFilter(std::span<uint8_t> bytes) {
    // From the end backwards, eight bytes at a time: each word is XORed with
    // the word one byte before it, whose bytes are all still unfiltered.
    uint8_t* data = bytes.data();
    std::size_t i = bytes.size();
    for (; i >= 9; i -= 8) {
        uint64_t word, before;
        std::memcpy(&word, data + i - 8, sizeof word);
        std::memcpy(&before, data + i - 9, sizeof before);
        word ^= before;
        std::memcpy(data + i - 8, &word, sizeof word);
    }
    for (; i > 1; --i) data[i - 1] ^= data[i - 2];
}

void undoDeltaFilter(std::span<uint8_t> bytes) {
    uint8_t* data = bytes.data();
    std::size_t i = 1;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: the running XOR within a word in three
        // shifts, then the last restored byte before the word over all of it.
        for (; i + 8 <= bytes.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            word ^= word << 8;
            word ^= word << 16;
            word ^= word << 32;
            word ^= 0x0101010101010101u * data[i - 1];
            std::memcpy(data + i, &word, sizeof word);
        }
    }
    for (; i < bytes.size(); ++i) data[i] ^= data[i - 1];
}

namespace {

constexpr uint64_t EVERY_BYTE_ONE = 0x0101010101010101u, EVERY_BYTE_HIGH = 0x8080808080808080u;

// The index of the first zero byte from `from` on (the input's size when
// there is none), eight bytes at a time where it can: in a word, the lowest
// byte the bit trick marks is the first zero (a mark above it may be false).
std::size_t nextZero(std::span<const uint8_t> input, std::size_t from) {
    std::size_t at = from;
    for (; at + 8 <= input.size(); at += 8) {
        const uint64_t word = loadLittleEndian(input.data() + at);
        const uint64_t marks = (word - EVERY_BYTE_ONE) & ~word & EVERY_BYTE_HIGH;
        if (marks != 0) return at + static_cast<std::size_t>(std::countr_zero(marks) / 8);
    }
    while (at < input.size() && input[at] != 0) ++at;
    return at;
}

// The index of the first non-zero byte from `from` on (the input's size when
// there is none), eight bytes at a time where it can.
std::size_t nextNonZero(std::span<const uint8_t> input, std::size_t from) {
    std::size_t at = from;
    for (; at + 8 <= input.size(); at += 8) {
        const uint64_t word = loadLittleEndian(input.data() + at);
        if (word != 0) return at + static_cast<std::size_t>(std::countr_zero(word) / 8);
    }
    while (at < input.size() && input[at] == 0) ++at;
    return at;
}

}  // namespace

bool compressZeroRuns(std::span<const uint8_t> input, std::vector<uint8_t>& output) {
    std::size_t n = input.size();
    if (n == 0) return false;
    // Any write reaching byte n - 1 would leave no saving, so the writer's
    // capacity of n - 1 bytes is the give-up rule. The bytes are written into
    // a buffer kept from call to call; the output gets exactly its own.
    thread_local std::vector<uint8_t> scratch;
    BitWriter writer(n - 1, scratch);
    for (std::size_t i = 0; i < n;) {
        // Literal bytes up to and including the next zero, which starts a
        // run; the zeros after it only lengthen the run.
        const std::size_t zero = nextZero(input, i);
        if (zero == n) {
            if (!writer.writeBytes(input.subspan(i))) return false;
            break;
        }
        const std::size_t runEnd = nextNonZero(input, zero + 1);
        const std::size_t literal = zero + 1 - i;
        const auto run = static_cast<uint32_t>(runEnd - zero);
        // Typical of a board: a few literals and a short run, written as one
        // word of at most 5 * 8 + 15 bits.
        if (literal <= 5 && run < SHORT_GAMMA_CODES.size() && i + 8 <= n) {
            const int literalBits = static_cast<int>(8 * literal);
            const uint64_t literals = loadLittleEndian(input.data() + i) & ((uint64_t{1} << literalBits) - 1);
            const int gammaBits = 2 * std::bit_width(run) - 1;
            if (!writer.writeBits(literals | uint64_t{SHORT_GAMMA_CODES[run]} << literalBits, literalBits + gammaBits))
                return false;
        } else if (!writer.writeBytes(input.subspan(i, literal)) || !writer.writeGamma(run)) {
            return false;
        }
        i = runEnd;
    }
    const std::span<const uint8_t> written = writer.bytes();
    output.assign(written.begin(), written.end());
    return true;
}

bool decompressZeroRuns(std::span<const uint8_t> input, std::vector<uint8_t>& output, std::size_t limit) {
    output.clear();
    BitReader reader(input);
    while (!reader.atEnd()) {
        if (output.size() >= limit) return false;
        uint8_t byte = static_cast<uint8_t>(reader.readBits(8));
        output.push_back(byte);
        if (byte != 0) continue;
        uint32_t run = 0;
        if (!reader.readGamma(run)) return false;
        if (run - 1 > limit - output.size()) return false;
        output.insert(output.end(), run - 1, 0);
    }
    return true;
}
