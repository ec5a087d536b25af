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

// The number of zero bytes from `from` on, eight at a time where it can.
std::size_t zeroRun(std::span<const uint8_t> input, std::size_t from) {
    std::size_t end = from;
    while (end + 8 <= input.size()) {
        uint64_t word;
        std::memcpy(&word, input.data() + end, sizeof(word));
        if (word != 0) break;
        end += 8;
    }
    while (end < input.size() && input[end] == 0) ++end;
    return end - from;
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
        // Literal bytes up to and including the next zero, written whole.
        // Delta-filtered boards have short literal stretches: a plain scan
        // costs less than a library call.
        std::size_t end = i;
        while (end < n && input[end] != 0) ++end;
        const bool zero = end < n;
        if (zero) ++end;
        if (!writer.writeBytes(input.subspan(i, end - i))) return false;
        i = end;
        if (!zero) break;
        // The literal zero starts a run; the zeros after it only lengthen it.
        const std::size_t more = zeroRun(input, i);
        if (!writer.writeGamma(static_cast<uint32_t>(more + 1))) return false;
        i += more;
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
