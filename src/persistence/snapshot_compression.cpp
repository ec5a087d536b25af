#include "persistence/snapshot_compression.h"

#include <algorithm>
#include <bit>

bool BitWriter::writeBits(uint64_t value, int count) {
    if (count == 0) return true;
    if ((bitCount_ + static_cast<std::size_t>(count) - 1) / 8 >= capacity_) return false;
    while (count > 0) {
        std::size_t byte = bitCount_ / 8;
        int offset = static_cast<int>(bitCount_ % 8);
        if (byte == bytes_.size()) bytes_.push_back(0);
        int take = std::min(8 - offset, count);
        bytes_[byte] = static_cast<uint8_t>(bytes_[byte] | ((value & ((1u << take) - 1)) << offset));
        value >>= take;
        count -= take;
        bitCount_ += static_cast<std::size_t>(take);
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

bool compressZeroRuns(std::span<const uint8_t> input, std::vector<uint8_t>& output) {
    std::size_t n = input.size();
    if (n == 0) return false;
    // Any write reaching byte n - 1 would leave no saving, so the writer's
    // capacity of n - 1 bytes is the give-up rule.
    BitWriter writer(n - 1);
    uint32_t run = 0;
    for (uint8_t byte : input) {
        if (run > 0) {
            if (byte == 0) {
                ++run;
                continue;
            }
            if (!writer.writeGamma(run)) return false;
            run = 0;
        }
        if (!writer.writeBits(byte, 8)) return false;
        if (byte == 0) run = 1;
    }
    if (run > 0 && !writer.writeGamma(run)) return false;
    output = std::move(writer.bytes());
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
