// Sounds by name: whole decoding below 65,536 bytes, streaming from there on,
// loop points from "COMMENT=" comments, and the messages of missing files.
#include <gtest/gtest.h>

#include <mutex>

#include "sound/sound_cache.h"
#include "sound_fixtures.h"

namespace {

// Tests SoundCache::get and loopStartFromComment. Small files are decoded whole, with channels,
// rate, end and loop start filled in. Files of 65,536 bytes and more are left for streaming with
// an unknown end. Missing or unreadable files give a failed record and a printed message. Loop
// comments are read from a JSON "loopback" field after a "COMMENT=" prefix: other comments give
// -1, and unusable values give 0. Each test writes its files under audio/ in a temporary working
// folder.
struct CommentCase {
    const char* comment;
    int32_t loopStart;  // -1: the comment asks for nothing
};

class LoopComments : public testing::TestWithParam<CommentCase> {};

TEST_P(LoopComments, GiveTheLoopStart) {
    EXPECT_EQ(loopStartFromComment(GetParam().comment), GetParam().loopStart) << GetParam().comment;
}

// -1 means no loop was asked for, while 0 means one was asked for but its value could not be used.
INSTANTIATE_TEST_SUITE_P(
    Comments, LoopComments,
    testing::Values(CommentCase{"COMMENT={\"loopback\": 12345}", 12345},
                    CommentCase{"COMMENT={\"loopback\": \"12345\"}", 12345},
                    CommentCase{"{\"loopback\": 12345}", -1},             // no prefix
                    CommentCase{"TITLE={\"loopback\": 12345}", -1},
                    CommentCase{"COMMENT=loopback 12345", -1},           // not JSON
                    CommentCase{"COMMENT={\"other\": 5}", -1},
                    CommentCase{"COMMENT={\"loopback\": \" +77frames\"}", 77},  // strtol-like reading
                    CommentCase{"COMMENT={\"loopback\": -500}", 0},       // negative counts as 0
                    CommentCase{"COMMENT={\"loopback\": 99999999999}", 0}, // does not fit in 32 bits
                    CommentCase{"COMMENT={\"loopback\": \"soon\"}", 0}));

class SoundCacheTest : public testing::Test {
protected:
    TempWorkingFolder folder;
    std::mutex mixerLock;
    SoundCache cache{mixerLock};
};

TEST_F(SoundCacheTest, SmallFileIsDecodedWholeWithItsLoopStart) {
    // 9600 mono frames last 0.2 s at 48000 Hz, and the loop starts at the midpoint.
    writeOgg(folder, "chime", toneSound(9600, 1), {"COMMENT={\"loopback\": 4800}"});
    Sound* sound = cache.get("chime");
    ASSERT_TRUE(sound->decodedWhole());
    EXPECT_EQ(sound->path, "audio/chime.ogg");
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->sampleRate, 48000);
    EXPECT_EQ(sound->endSample, 9600);
    EXPECT_EQ(sound->loopStart, 4800);
    // A second get returns the same pointer, so the record is kept rather than loaded again.
    EXPECT_EQ(cache.get("chime"), sound);  // the same record on every request
}

TEST_F(SoundCacheTest, LoopStartPastTheEndOfAWholeDecodeCountsAsZero) {
    // The loop start here equals the 4800-frame end, and that also counts as zero.
    writeOgg(folder, "short", toneSound(4800, 1), {"COMMENT={\"loopback\": 4800}"});
    EXPECT_EQ(cache.get("short")->loopStart, 0);
}

// The file size decides: below 65,536 bytes decoded whole, from there on streamed.
TEST_F(SoundCacheTest, SizeLimitBetweenWholeAndStreamed) {
    // The probe shows the tone encodes below 65535 bytes, so the last argument of writeOgg can pad
    // both files to the exact sizes that the fileSize checks confirm.
    size_t encoded = writeOgg(folder, "probe", toneSound(48000));
    ASSERT_LT(encoded, 65535u);
    writeOgg(folder, "below", toneSound(48000), {}, 65535);
    writeOgg(folder, "at", toneSound(48000), {}, 65536);
    Sound* below = cache.get("below");
    Sound* at = cache.get("at");
    EXPECT_EQ(below->fileSize, 65535u);
    EXPECT_TRUE(below->decodedWhole());
    EXPECT_EQ(at->fileSize, 65536u);
    EXPECT_FALSE(at->decodedWhole());
    // -1 marks an end not yet known; a streamed sound learns its end only once decoding reaches
    // it.
    EXPECT_EQ(at->endSample, -1);
    EXPECT_FALSE(at->failed);
}

TEST_F(SoundCacheTest, MissingAndBrokenFilesGiveFailedSoundsWithMessages) {
    folder.write("audio/broken.ogg", "not a vorbis file at all");
    testing::internal::CaptureStdout();
    Sound* missing = cache.get("missing");
    Sound* broken = cache.get("broken");
    std::string printed = testing::internal::GetCapturedStdout();
    // Even a file that is not there yields a record, only marked failed.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->failed);
    EXPECT_TRUE(broken->failed);
    // rfind from position 0 checks a prefix only, so the decoder's error number is not compared.
    EXPECT_EQ(printed.rfind("Error when loading audio file audio/missing.ogg, couldn't open file.\n\n"
                            "Error when loading audio file audio/broken.ogg, stbVorbis returned error code ",
                            0),
              0u)
        << printed;
}

}  // namespace
