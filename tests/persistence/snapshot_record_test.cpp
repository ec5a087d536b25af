// The byte layer of the history records: bit stream and gamma codes, delta
// filter, zero-run compression with its give-up rule, and the hex text form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "persistence/snapshot_compression.h"
#include "persistence/snapshot_record.h"
#include "persistence/snapshot_stream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// encodeRecord fills a default-constructed record, so every field the encoder does not set keeps
// its default; tests can then build records inline.
SnapshotRecord encoded(Bytes snapshot) {
    SnapshotRecord record;
    encodeRecord(snapshot, record);
    return record;
}

// A failed decode is reported through a non-fatal EXPECT, and whatever `out` holds by then is
// still returned, so the calling test goes on to compare it.
Bytes decoded(const SnapshotRecord& record) {
    Bytes out;
    EXPECT_TRUE(decodeRecord(record, out));
    return out;
}

}  // namespace

TEST(DeltaFilter, XorsEachByteWithTheOriginalBeforeItAndUndoes) {
    // Each byte is XORed with the unfiltered byte before it: 5, 5^5=0, 5^5=0, 5^0=5, 0^0=0, 0^0=0,
    // 0^7=7; the undo restores byte by byte from the already restored predecessor.
    Bytes bytes = {5, 5, 5, 0, 0, 0, 7};
    deltaFilter(bytes);
    EXPECT_EQ(bytes, (Bytes{5, 0, 0, 5, 0, 0, 7}));
    undoDeltaFilter(bytes);
    EXPECT_EQ(bytes, (Bytes{5, 5, 5, 0, 0, 0, 7}));

    // The first byte has no predecessor, so a single byte stays unchanged and an empty vector
    // stays empty.
    Bytes single = {9}, empty;
    deltaFilter(single);
    deltaFilter(empty);
    EXPECT_EQ(single, Bytes{9});
    EXPECT_TRUE(empty.empty());
}

TEST(DeltaFilter, LongInputsMatchTheByteByByteDefinition) {
    // Lengths around the eight bytes filtered at once.
    srand(99);
    // 8, 16 and 24 end exactly on a block, 9, 17 and 25 leave a one-byte tail, 15 a seven-byte
    // tail, and 40 and 1000 span several blocks.
    for (std::size_t n : {8u, 9u, 15u, 16u, 17u, 24u, 25u, 40u, 1000u}) {
        Bytes original(n);
        // About one byte in four is non-zero, so zero runs and the edges between literals and runs
        // both occur.
        for (auto& b : original) b = static_cast<uint8_t>(rand() % 4 == 0 ? rand() : 0);
        Bytes filtered = original;
        deltaFilter(filtered);
        // The check uses original[i - 1], the unfiltered predecessor, so a filter that chained on
        // its own output would fail here.
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(filtered[i], i == 0 ? original[0] : original[i] ^ original[i - 1]) << n << " byte " << i;
        undoDeltaFilter(filtered);
        EXPECT_EQ(filtered, original) << n;
    }
}

namespace {

// The zero-run format written out bit by bit, the slow plain way: literal
// bytes up to and including each zero, then the gamma code of the run's length.
Bytes compressedBitByBit(const Bytes& input) {
    // Bits are kept in stream order; `put` appends the low `count` bits of `value`, least
    // significant first.
    std::vector<bool> bits;
    auto put = [&](uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bits.push_back((value >> i) & 1);
    };
    for (std::size_t i = 0; i < input.size();) {
        put(input[i], 8);
        // Every byte, zero included, is first written as an 8-bit literal; only a zero literal is
        // followed by a run code.
        if (input[i++] != 0) continue;
        // The run counts the zero just written plus the zeros after it, so it is at least 1.
        uint32_t run = 1;
        while (i < input.size() && input[i] == 0) ++run, ++i;
        // k ends as floor(log2(run)); for example, run 4 gives k = 2.
        int k = 0;
        while ((run >> (k + 1)) != 0) ++k;
        // For run 4 this writes 1, 1, 0; the loop below then writes the bits under the leading
        // one, most significant first (0, 0), for 5 bits in all.
        put((1u << k) - 1, k + 1);  // k ones and a zero
        for (int b = k - 1; b >= 0; --b) put((run >> b) & 1, 1);
    }
    // Bit i goes to bit i % 8 of byte i / 8, and the last byte is padded with zero bits, so 21
    // bits make 3 bytes.
    Bytes out((bits.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) out[i / 8] |= static_cast<uint8_t>(1 << (i % 8));
    return out;
}

}  // namespace

TEST(ZeroRunCompression, OutputIsTheFormatBitForBit) {
    // Mostly zeros with short literal stretches and long runs, as in a
    // delta-filtered board; every bit position of a literal byte occurs.
    srand(4321);
    for (int trial = 0; trial < 200; ++trial) {
        Bytes input(static_cast<std::size_t>(3 + rand() % 700));
        // Non-zero values are drawn from 1..255, and the density of literals varies with trial % 7
        // from one in two to one in eight.
        for (auto& b : input) b = rand() % (2 + trial % 7) == 0 ? static_cast<uint8_t>(1 + rand() % 255) : 0;
        const Bytes expected = compressedBitByBit(input);
        Bytes out;
        const bool compressed = compressZeroRuns(input, out);
        // The encoder is expected to succeed exactly when the reference output is strictly shorter
        // than the input.
        EXPECT_EQ(compressed, expected.size() < input.size()) << "trial " << trial;
        if (compressed) {
            EXPECT_EQ(out, expected) << "trial " << trial;
        }
    }
}

TEST(GammaCode, LengthsAndBitsAreLeastSignificantFirst) {
    struct Case {
        uint32_t value;
        std::size_t bits;
        std::vector<bool> pattern;  // in stream order
    };
    // A value with k = floor(log2 v) takes 2k + 1 bits: 255 has k = 7 and takes 15 bits, and 1 <<
    // 20 has k = 20 and takes 41.
    const Case cases[] = {
        {1, 1, {false}},
        {2, 3, {true, false, false}},
        {3, 3, {true, false, true}},
        {4, 5, {true, true, false, false, false}},
        {7, 5, {true, true, false, true, true}},
        {8, 7, {true, true, true, false, false, false, false}},
        {255, 15, {}},
        {1u << 20, 41, {}},
    };
    for (const Case& c : cases) {
        Bytes buffer;
        BitWriter writer(1000, buffer);
        ASSERT_TRUE(writer.writeGamma(c.value));
        EXPECT_EQ(writer.bitCount(), c.bits) << c.value;
        // Stream bit i is read as bit i % 8 of byte i / 8.
        for (std::size_t i = 0; i < c.pattern.size(); ++i)
            EXPECT_EQ(((writer.bytes()[i / 8] >> (i % 8)) & 1) != 0, c.pattern[i]) << c.value << " bit " << i;
        BitReader reader(writer.bytes());
        uint32_t back = 0;
        ASSERT_TRUE(reader.readGamma(back));
        EXPECT_EQ(back, c.value);
    }
}

TEST(BitWriter, WholeBytesAtAnyBitOffsetMatchByteByByteBits) {
    const Bytes literal = {0x81, 0x7E, 0xFF, 0x01, 0xA5};
    // Each lead of 0..7 bits puts the literal at a different offset within a byte; the alternating
    // 0x55 bits make a shifted or lost bit show.
    for (int lead = 0; lead < 8; ++lead) {
        Bytes wholeBuffer, bitwiseBuffer;
        BitWriter whole(1000, wholeBuffer), bitwise(1000, bitwiseBuffer);
        whole.writeBits(0x55, lead);
        bitwise.writeBits(0x55, lead);
        ASSERT_TRUE(whole.writeBytes(literal));
        for (uint8_t byte : literal) bitwise.writeBits(byte, 8);
        EXPECT_TRUE(std::ranges::equal(whole.bytes(), bitwise.bytes())) << "after " << lead << " bits";
        EXPECT_EQ(whole.bitCount(), bitwise.bitCount());
    }
    // Past the capacity nothing is written.
    Bytes smallBuffer;
    // With capacity 2, three bits plus a five-byte literal do not fit, and the failed writeBytes
    // must leave the bit count at 3, so no partial literal is written.
    BitWriter small(2, smallBuffer);
    small.writeBits(1, 3);
    EXPECT_FALSE(small.writeBytes(literal));
    EXPECT_EQ(small.bitCount(), 3u);
}

TEST(ZeroRunCompression, OutputLengthCountsLiteralsAndRunCodes) {
    struct Case {
        Bytes input;
        std::size_t outputBytes;  // 0: the encoder gives up
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 2}, 0},           // 8+8+8 + (8+1) + 8 = 41 bits: 6 bytes for 5
        {{1, 0, 0, 0, 0, 2, 3}, 5},     // 8 + (8+5) + 8 + 8 = 37 bits
        {Bytes(100, 0), 3},             // 8 + gamma(100) 13 bits = 21 bits
        {{7, 0, 0, 0, 0, 0, 0, 0}, 3},  // 8 + 8 + gamma(7) 5 bits = 21 bits
    };
    for (const Case& c : cases) {
        Bytes out;
        bool ok = compressZeroRuns(c.input, out);
        EXPECT_EQ(ok, c.outputBytes != 0) << c.input.size();
        if (ok) {
            EXPECT_EQ(out.size(), c.outputBytes) << c.input.size();
            // The first literal starts at bit 0, so it fills output byte 0 exactly.
            EXPECT_EQ(out[0], c.input[0]) << "a byte-aligned literal appears unchanged";
        }
    }
}

TEST(ZeroRunCompression, OneZeroCostsNineBitsAndFourZerosThirteen) {
    Bytes oneBuffer, fourBuffer;
    BitWriter one(100, oneBuffer), four(100, fourBuffer);
    one.writeBits(0, 8);
    // gamma(1) is a single zero bit and gamma(4) is 5 bits, giving 8 + 1 and 8 + 5.
    one.writeGamma(1);
    four.writeBits(0, 8);
    four.writeGamma(4);
    EXPECT_EQ(one.bitCount(), 9u);
    EXPECT_EQ(four.bitCount(), 13u);

    // 16 bytes of zero-run pairs "x 0": each pair is 8 + 8 + 1 = 17 bits,
    // longer than its 16 input bits, so the encoder must give up.
    Bytes pairs;
    // Eight "3 0" pairs are 16 input bytes but 8 * 17 = 136 bits, which is 17 bytes.
    for (int i = 0; i < 8; ++i) pairs.insert(pairs.end(), {3, 0});
    Bytes out;
    EXPECT_FALSE(compressZeroRuns(pairs, out));
}

TEST(ZeroRunCompression, GivesUpUnlessItSavesAByte) {
    Bytes out;
    EXPECT_FALSE(compressZeroRuns(Bytes{}, out)) << "empty input is never compressed";
    EXPECT_FALSE(compressZeroRuns(Bytes{42}, out)) << "one byte: n - 1 = 0";
    EXPECT_FALSE(compressZeroRuns(Bytes{0}, out)) << "one zero byte costs 9 bits";
    EXPECT_FALSE(compressZeroRuns(Bytes{0, 0}, out)) << "two zeros cost 11 bits, 2 bytes";
    ASSERT_TRUE(compressZeroRuns(Bytes{0, 0, 0}, out)) << "three zeros cost 11 bits, 2 bytes";
    EXPECT_EQ(out.size(), 2u);
    // Incompressible data of every length up to 64 bytes is refused.
    for (std::size_t n = 1; n <= 64; ++n) {
        Bytes noise(n);
        // Only non-zero bytes are drawn, so no run ever starts and each byte costs its full 8
        // bits; the output can never be shorter than the input.
        for (auto& b : noise) b = static_cast<uint8_t>(1 + rand() % 255);
        EXPECT_FALSE(compressZeroRuns(noise, out)) << n;
    }
}

TEST(SnapshotRecordCodec, OneByteSnapshotIsStoredUncompressed) {
    SnapshotRecord record = encoded(Bytes{42});
    // A single byte cannot shrink, so the record keeps the snapshot as it is, with the compressed
    // flag 0.
    EXPECT_EQ(record.compressed, 0);
    EXPECT_EQ(record.data, Bytes{42});
    EXPECT_EQ(decoded(record), Bytes{42});
}

TEST(SnapshotRecordCodec, RoundTripsRandomSnapshotsOfManyShapes) {
    srand(1234);
    for (int trial = 0; trial < 300; ++trial) {
        // Sizes run from 0 to 599; every third trial draws from all 256 values, and the others
        // from 0..3.
        std::size_t n = static_cast<std::size_t>(rand() % 600);
        Bytes snapshot(n);
        // Long stretches of repeated bytes, like a board, with some noise.
        uint8_t current = 0;
        for (auto& b : snapshot) {
            // The value changes with chance 1/13 per byte, which gives stretches about 13 long
            // that the delta filter turns into zeros.
            if (rand() % 13 == 0) current = static_cast<uint8_t>(rand() % (trial % 3 == 0 ? 256 : 4));
            b = current;
        }
        SnapshotRecord record = encoded(snapshot);
        // The encoded record is never larger than the snapshot, and it is strictly smaller
        // whenever it is marked compressed.
        EXPECT_LE(record.size(), n);
        if (record.compressed) {
            EXPECT_LT(record.size(), n);
        }
        Bytes back = decoded(record);
        // A final zero byte made of padding bits may be appended.
        if (back.size() == n + 1) {
            // An extra filtered zero undoes to a copy of the byte before it, hence the comparison
            // with the snapshot's last byte (0 when there is none).
            EXPECT_EQ(back.back(), snapshot.empty() ? 0 : snapshot.back());
            back.pop_back();
        }
        EXPECT_EQ(back, snapshot) << "trial " << trial;
    }
}

TEST(SnapshotRecordCodec, CorruptCompressedDataIsRefusedNotExpanded) {
    SnapshotRecord record;
    record.compressed = 1;
    // A zero literal followed by an endless run of one-bits: a gamma code that
    // no compressor writes.
    record.data = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    Bytes out;
    EXPECT_FALSE(decodeRecord(record, out));
    // A valid but huge run beyond the limit is refused too.
    Bytes buffer;
    BitWriter writer(100, buffer);
    writer.writeBits(0, 8);
    // gamma(2^30) is 61 bits, which fits within the writer's capacity.
    writer.writeGamma(1u << 30);
    // The third argument caps the output size; a run of 2^30 zeros exceeds 2^20, so the call
    // fails.
    EXPECT_FALSE(decompressZeroRuns(writer.bytes(), out, 1u << 20));
}

TEST(HexForm, WritesUpperCaseFieldsInOrderAndReadsThemBack) {
    SnapshotRecord record;
    record.input = 3;
    record.compressed = 1;
    record.data = {0xAB, 0x01, 0xFF};
    std::string text;
    recordToHex(record, text);
    // Field order: input, hasData flag 01, data length as a little-endian 32-bit value, compressed
    // flag, then the data, each byte as two upper-case digits.
    EXPECT_EQ(text, "03" "01" "03000000" "01" "AB01FF");

    SnapshotStream measuring = measuringStream();
    transferRecordHex(measuring, measureHex, record);
    // The measuring pass counts the characters that writing would produce, so callers can size a
    // buffer before writing.
    EXPECT_EQ(measuring.count, text.size());

    SnapshotStream reading = hexReadingStream(text);
    // The version comes from the argument, not from the text.
    SnapshotRecord back = recordFromHex(reading, 5);
    EXPECT_FALSE(reading.error);
    EXPECT_EQ(back.input, 3);
    EXPECT_EQ(back.compressed, 1);
    EXPECT_EQ(back.data, record.data);
    EXPECT_EQ(back.version, 5);
}

TEST(HexForm, InputOnlyRecordsAndSequencesShareOneCursor) {
    SnapshotRecord inputOnly;
    inputOnly.input = 4;
    SnapshotRecord withData;
    withData.input = 0;
    withData.data = {7};
    std::string text;
    recordToHex(inputOnly, text);
    EXPECT_EQ(text, "0400");
    // recordToHex appends to `text`, so the three records follow one another in one string.
    recordToHex(withData, text);
    recordToHex(inputOnly, text);

    SnapshotStream stream = hexReadingStream(text);
    SnapshotRecord a = recordFromHex(stream, 6), b = recordFromHex(stream, 6), c = recordFromHex(stream, 6);
    EXPECT_FALSE(stream.error);
    // Three reads consume exactly the three records, with no characters left over.
    EXPECT_EQ(bytesLeft(stream), 0u);
    EXPECT_EQ(a.input, 4);
    EXPECT_FALSE(a.hasData());
    EXPECT_EQ(b.data, Bytes{7});
    EXPECT_EQ(c.input, 4);

    // A hasData byte other than 1 means no data follows.
    SnapshotStream odd = hexReadingStream("0502");
    SnapshotRecord r = recordFromHex(odd, 6);
    EXPECT_FALSE(odd.error);
    EXPECT_FALSE(r.hasData());
}

TEST(HexForm, DigitRuleGivesWrongValuesForLowerCaseWithoutError) {
    struct Case {
        const char* text;
        uint8_t value;
    };
    // Below ':' counts as c - '0', anything else as c - 55, modulo 256.
    const Case cases[] = {
        {"00", 0x00}, {"9A", 0x9A}, {"FF", 0xFF}, {"ff", static_cast<uint8_t>(47 * 16 + 47)},
        {"a0", static_cast<uint8_t>(42 * 16)}, {"G0", static_cast<uint8_t>(16 * 16)},
    };
    for (const Case& c : cases) {
        SnapshotStream stream = hexReadingStream(c.text);
        uint8_t byte = 0;
        readHex(stream, &byte, 1);
        EXPECT_FALSE(stream.error) << c.text;
        EXPECT_EQ(byte, c.value) << c.text;
    }
}

TEST(HexForm, TruncatedTextSetsTheErrorAndLeavesUnreadBytes) {
    // Each text is shorter than the eight digits a 32-bit value needs; "0" and "123456A" also end
    // in the middle of a byte.
    for (std::string text : {"0", "1234", "123456A"}) {
        SnapshotStream stream = hexReadingStream(text);
        uint32_t value = 0xDEADBEEF;
        transferInt(stream, readHex, value);
        EXPECT_TRUE(stream.error) << text;
        uint8_t later = 0x55;
        // Once the error is set, further reads leave their target untouched.
        readHex(stream, &later, 1);
        EXPECT_EQ(later, 0x55) << "reads after the error are ignored";
    }
    // The bytes that were read arrive; the rest keep their earlier values.
    SnapshotStream stream = hexReadingStream("1234");
    uint32_t value = 0xDEADBEEF;
    transferInt(stream, readHex, value);
    // The bytes 0x12 and 0x34 land in the two low bytes, least significant first; the upper two
    // bytes keep their earlier contents.
    EXPECT_EQ(value, 0xDEAD3412u);

    // A record whose data is cut short.
    SnapshotStream cut = hexReadingStream("0101" "04000000" "00" "AABB");
    SnapshotRecord record = recordFromHex(cut, 6);
    EXPECT_TRUE(cut.error);
}

TEST(HexForm, HugeDeclaredSizeIsAnErrorNotAnAllocation) {
    // The declared length 0xFFFFFFFF is followed by one data byte; the read must fail and leave
    // the record without data.
    SnapshotStream stream = hexReadingStream("0101" "FFFFFFFF" "01" "00");
    SnapshotRecord record = recordFromHex(stream, 6);
    EXPECT_TRUE(stream.error);
    EXPECT_FALSE(record.hasData());
}

TEST(ByteStream, ReadingPastTheEndSetsTheErrorAndKeepsValues) {
    const uint8_t bytes[] = {1, 2, 3};
    SnapshotStream stream = readingStream(bytes, 3);
    uint16_t a = 0;
    transferInt(stream, readBytes, a);
    // Bytes 1 and 2 are read little-endian as 0x0201.
    EXPECT_EQ(a, 0x0201);
    uint32_t b = 77;
    transferInt(stream, readBytes, b);
    EXPECT_TRUE(stream.error);
    // Only one byte remains for a four-byte read, so `b` keeps all of its old value, unlike the
    // hex reader above, which keeps the bytes it did read.
    EXPECT_EQ(b, 77u);

    // Measure and write agree, little-endian whatever the host.
    SnapshotStream counter = measuringStream();
    int32_t x = -2;
    uint64_t y = 5;
    transferInt(counter, measure, x);
    transferInt(counter, measure, y);
    // 4 bytes for the int32 plus 8 for the uint64.
    ASSERT_EQ(counter.count, 12u);
    uint8_t out[12];
    SnapshotStream writer = writingStream(out);
    transferInt(writer, writeBytes, x);
    transferInt(writer, writeBytes, y);
    EXPECT_EQ(writer.out, out + 12);
    // -2 is FE FF FF FF in little-endian two's complement; y then starts at out[4] as 05, followed
    // by seven zero bytes.
    EXPECT_EQ(out[0], 0xFE);
    EXPECT_EQ(out[3], 0xFF);
    EXPECT_EQ(out[4], 5);
    EXPECT_EQ(out[11], 0);
}
