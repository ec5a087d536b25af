#include "persistence/snapshot_compression.h"

#include <algorithm>
#include <bit>
#include <cstring>

bool BitWriter::writeBits(uint64_t value, int count) {
    if (count == 0) return true;
    if ((bitCount_ + static_cast<std::size_t>(count) - 1) / 8 >= capacity_) return false;
    std::vector<uint8_t>& bytes = *bytes_;
    if (count < 64) value &= (uint64_t{1} << count) - 1;
    const int offset = static_cast<int>(bitCount_ % 8);
    bitCount_ += static_cast<std::size_t>(count);
    if (offset != 0) {
        bytes.back() = static_cast<uint8_t>(bytes.back() | (value << offset));
        const int room = 8 - offset;
        if (count <= room) return true;
        value >>= room;
        count -= room;
    }
    for (; count > 0; count -= 8, value >>= 8) bytes.push_back(static_cast<uint8_t>(value));
    return true;
}

bool BitWriter::writeBytes(std::span<const uint8_t> source) {
    if (source.empty()) return true;
    if ((bitCount_ + 8 * source.size() - 1) / 8 >= capacity_) return false;
    std::vector<uint8_t>& bytes = *bytes_;
    const int offset = static_cast<int>(bitCount_ % 8);
    bitCount_ += 8 * source.size();
    if (offset == 0) {
        bytes.insert(bytes.end(), source.begin(), source.end());
        return true;
    }
    // Each byte straddles two: its low bits finish the last byte, its high bits start the next.
    for (uint8_t byte : source) {
        bytes.back() = static_cast<uint8_t>(bytes.back() | (byte << offset));
        bytes.push_back(static_cast<uint8_t>(byte >> (8 - offset)));
    }
    return true;
}

bool BitWriter::writeGamma(uint32_t value) {
    int k = std::bit_width(value) - 1;
    // k one-bits, a zero-bit, then the bits below the leading 1 from the top
    // down; as the stream is filled from bit 0, those bits go in reversed.
    uint64_t code = (uint64_t{1} << k) - 1;
    for (int i = 0; i < k; ++i) code |= uint64_t{(value >> (k - 1 - i)) & 1u} << (k + 1 + i);
    return writeBits(code, 2 * k + 1);
}

bool BitReader::readBit() {
    if (atEnd()) return false;
    bool bit = (bytes_[position_ / 8] >> (position_ % 8)) & 1;
    ++position_;
    return bit;
}

uint32_t BitReader::readBits(int count) {
    uint32_t value = 0;
    int done = 0;
    while (done < count && !atEnd()) {
        int offset = static_cast<int>(position_ % 8);
        int take = std::min(8 - offset, count - done);
        uint32_t chunk = (bytes_[position_ / 8] >> offset) & ((1u << take) - 1);
        value |= chunk << done;
        done += take;
        position_ += static_cast<std::size_t>(take);
    }
    return value;  // bits past the end read as zero
}

bool BitReader::readGamma(uint32_t& value) {
    int k = 0;
    while (readBit()) {
        if (++k > 31) return false;
    }
    value = 1;
    for (int i = 0; i < k; ++i) value = (value << 1) | static_cast<uint32_t>(readBit());
    return true;
}

void deltaFilter(std::span<uint8_t> bytes) {
    for (std::size_t i = bytes.size(); i-- > 1;) bytes[i] ^= bytes[i - 1];
}

void undoDeltaFilter(std::span<uint8_t> bytes) {
    for (std::size_t i = 1; i < bytes.size(); ++i) bytes[i] ^= bytes[i - 1];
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
        const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(input.data() + i, 0, n - i));
        const std::size_t end = zero ? static_cast<std::size_t>(zero - input.data()) + 1 : n;
        if (!writer.writeBytes(input.subspan(i, end - i))) return false;
        i = end;
        if (!zero) break;
        // The literal zero starts a run; the zeros after it only lengthen it.
        const std::size_t more = zeroRun(input, i);
        if (!writer.writeGamma(static_cast<uint32_t>(more + 1))) return false;
        i += more;
    }
    output.assign(scratch.begin(), scratch.end());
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
