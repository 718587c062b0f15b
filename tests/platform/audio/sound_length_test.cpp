/*
 * Checks how sound files are recognised and measured from their bytes, without playing them. Small
 * helpers build tags and join byte runs around real MP3 fixtures and generated WAV data, and the
 * probe's format and length in milliseconds are compared with values worked out from frame counts.
 * A missing result means the bytes are not a known sound, while a length of zero means a known
 * format whose length could not be told. The last test writes larger inputs to disk and holds the
 * file probe to the answer of the byte probe.
 */
#include "platform/audio/SoundLength.h"

#include <gtest/gtest.h>

#include <functional>

#include "AudioFiles.h"
#include "harness/TempDir.h"

using platform::Millis;
using platform::probeSound;
using platform::SoundFormat;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Wraps the body in an ID3v2.4 tag. The size is stored seven bits to a byte, highest first, so a
// body of 20000 bytes is written as 0, 1, 28, 32. It counts neither the 10-byte header nor the
// 10-byte footer, so a reader must add the footer itself when the flag 0x10 is set.
Bytes id3v2(const Bytes& body, bool footer = false) {
    const std::size_t n = body.size();
    Bytes tag = {'I', 'D', '3', 4, 0, std::uint8_t(footer ? 0x10 : 0)};
    for (int shift : {21, 14, 7, 0}) tag.push_back(std::uint8_t((n >> shift) & 0x7F));
    tag.insert(tag.end(), body.begin(), body.end());
    if (footer) tag.insert(tag.end(), {'3', 'D', 'I', 4, 0, 0x10, 0, 0, 0, 0});
    return tag;
}

// The first run is taken by value, so the caller's fixture stays unchanged and can be reused in
// other cases.
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Uses EXPECT because gtest's ASSERT needs a void function. The -1 for unrecognised bytes matches
// no expected length, so the caller's comparison fails too.
Millis lengthOf(const Bytes& bytes) {
    const auto info = probeSound(bytes);
    EXPECT_TRUE(info.has_value());
    return info ? info->length : -1;
}

// Expected lengths are the frame counts of the fixtures × samples per frame / rate.
TEST(AudioFileLengthTest, Mp3FixturesOfEveryMpegVersion) {
    struct Case {
        const char* file;
        Millis length;
    };
    // Lengths round to the nearest millisecond: 21 × 1152 / 44100 is 548.57 ms and must come out
    // as 549, not 548.
    for (const Case& c : {Case{"tone-mpeg1-xing.mp3", 549},      // 21 × 1152 / 44100, VBR
                          Case{"tone-mpeg2-stereo.mp3", 575},    // 22 × 576 / 22050
                          Case{"tone-mpeg25-mono.mp3", 627}}) {  // 12 × 576 / 11025
        SCOPED_TRACE(c.file);
        const auto info = platform::probeSoundFile(audiotest::fixture(c.file));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->format, SoundFormat::Mp3);
        EXPECT_EQ(info->length, c.length);
    }
}

TEST(AudioFileLengthTest, Mp3LengthSurvivesTagsJunkAndATruncatedEnd) {
    const Bytes vbr = audiotest::readBytes(audiotest::fixture("tone-mpeg1-xing.mp3"));
    const Bytes cbr = audiotest::readBytes(audiotest::fixture("tone-mpeg2-stereo.mp3"));
    Bytes id3v1(128, 0);
    id3v1[0] = 'T', id3v1[1] = 'A', id3v1[2] = 'G';
    Bytes junk(100, 0);
    junk[10] = 0xFF, junk[11] = 0xFB, junk[12] = 0x90;  // a sync word with no frame after it

    struct Case {
        const char* what;
        Bytes bytes;
        Millis length;
    };
    // The tags that carry an MP3 hold the 575 ms fixture before the 549 ms one, so the result
    // tells which was measured. The 549 of the last case is a coincidence: 21 × 576 / 22050 equals
    // 21 × 1152 / 44100.
    const std::vector<Case> cases = {
        // A tag holding a whole other MP3 must be skipped, not read.
        {"ID3v2 tag", concat(id3v2(cbr), vbr), 549},
        {"ID3v2 tag with a footer", concat(id3v2(cbr, true), vbr), 549},
        {"two ID3v2 tags", concat(concat(id3v2({1, 2, 3}), id3v2(cbr)), vbr), 549},
        {"junk before the first frame", concat(junk, vbr), 549},
        {"ID3v1 tag at the end", concat(cbr, id3v1), 575},
        {"last frame cut short", Bytes(cbr.begin(), cbr.end() - 10), 549},  // 21 frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lengthOf(c.bytes), c.length);
    }
}

TEST(AudioFileLengthTest, XingFrameCountIsTrustedAndItsFrameIsNotAudio) {
    Bytes vbr = audiotest::readBytes(audiotest::fixture("tone-mpeg1-xing.mp3"));
    // MPEG-1 mono: the tag follows the 4-byte header and 17 bytes of side information.
    const std::size_t tag = 4 + 17;
    // The edits below poke at fixed offsets, so the layout is confirmed first. After the four
    // letters come four flag bytes, whose lowest bit announces a frame count, and then the count
    // itself, highest byte first.
    ASSERT_EQ(std::string(vbr.begin() + tag, vbr.begin() + tag + 4), "Xing");
    ASSERT_EQ(vbr[tag + 7] & 1, 1) << "the fixture's tag should carry a frame count";

    Bytes counted = vbr;
    // Offset 11 is the lowest byte of the count. The file still holds 21 audio frames, so 2612 can
    // come only from the tag.
    counted[tag + 11] = 100;             // frames: 100 instead of 21
    EXPECT_EQ(lengthOf(counted), 2612);  // 100 × 1152 / 44100

    Bytes uncounted = vbr;
    uncounted[tag + 7] &= ~1;  // no frame count: the frames are walked, less the tag's own
    // Counting the tag's own frame as sound would make 22 frames, or 575 ms.
    EXPECT_EQ(lengthOf(uncounted), 549);

    // Built from the copy without a count, so the length again comes from walking, and the frame
    // must be known as a tag by its new name to be left out.
    Bytes info = uncounted;  // constant-bitrate encoders call it "Info"
    std::copy_n("Info", 4, info.begin() + tag);
    EXPECT_EQ(lengthOf(info), 549);
}

TEST(AudioFileLengthTest, WavLengthFromItsHeader) {
    struct Case {
        const char* what;
        audiotest::WavDef def;
        Millis length;
    };
    // Each row upsets a different part of the sum. Taking the stereo row for mono would double 250
    // to 500, and taking 8-bit samples for 16-bit would halve 1000 to 500. RIFF pads an odd chunk
    // to an even length, so the pad byte must be stepped over to find the data.
    const std::vector<Case> cases = {
        {"8 kHz mono", {.rate = 8000, .millis = 100}, 100},
        {"44.1 kHz stereo", {.rate = 44100, .channels = 2, .millis = 250}, 250},
        {"8-bit", {.rate = 22050, .bits = 8, .millis = 1000}, 1000},
        {"odd chunk before the data", {.millis = 300, .oddChunkFirst = true}, 300},
        {"data size left unset", {.millis = 400, .sizeUnset = true}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto info = probeSound(audiotest::wavBytes(c.def));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->format, SoundFormat::Wav);
        EXPECT_EQ(info->length, c.length);
    }
}

TEST(AudioFileLengthTest, RecognisesOnlySoundsAndTellsUnknownLengthsAsZero) {
    const std::string text = "this is not a sound at all, only words";
    EXPECT_FALSE(probeSound(Bytes(text.begin(), text.end())).has_value());
    EXPECT_FALSE(probeSound(Bytes{}).has_value());
    // RIFF is a container for other kinds of file too; the form type after the size must be WAVE.
    EXPECT_FALSE(probeSound(Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}).has_value());

    const auto ogg = probeSound(Bytes{'O', 'g', 'g', 'S', 0, 2, 0, 0});
    ASSERT_TRUE(ogg.has_value());
    EXPECT_EQ(ogg->format, SoundFormat::Ogg);
    EXPECT_EQ(ogg->length, 0);

    // The tag alone is enough to call it an MP3, but with no frame behind it there is nothing to
    // measure.
    const auto tagOnly = probeSound(id3v2({1, 2, 3, 4}));
    ASSERT_TRUE(tagOnly.has_value());
    EXPECT_EQ(tagOnly->format, SoundFormat::Mp3);
    EXPECT_EQ(tagOnly->length, 0);

    harness::TempDir dir;
    EXPECT_FALSE(platform::probeSoundFile(dir.path() / "missing.mp3").has_value());
    EXPECT_FALSE(platform::probeSoundFile(dir.path()).has_value());  // a folder
}

}  // namespace

// Files larger than the head the file probe reads first: whether the answer lies
// in the head or far past it, the file probe gives what the bytes give.
TEST(AudioFileLengthTest, LargeFilesGiveWhatTheirBytesGiveWhereverTheAnswerLies) {
    const Bytes vbr = audiotest::readBytes(audiotest::fixture("tone-mpeg1-xing.mp3"));
    const Bytes cbr = audiotest::readBytes(audiotest::fixture("tone-mpeg2-stereo.mp3"));
    Bytes walked;  // no frame count: every frame to the end is walked
    for (int i = 0; i < 12; ++i) walked = concat(walked, cbr);
    // The fixture's frame count already gives the length, so the zeros after its frames must not
    // change it.
    Bytes padded = vbr;  // counted at the start, then a long run of junk
    padded.resize(40 * 1024, 0);
    audiotest::WavDef longList{.rate = 44100, .channels = 2, .millis = 500};
    const struct {
        const char* what;
        Bytes bytes;
        Millis length;
    } cases[] = {
        {"frames walked far past the head", walked, 12 * 575},
        {"counted in the head, junk after it", padded, 549},
        {"a tag longer than the head before the frames", concat(id3v2(Bytes(20000, 7)), vbr), 549},
        {"a long WAV", audiotest::wavBytes(longList), 500},
    };
    harness::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Guards the premise of the test: an input of 16 KiB or less might be answered without
        // reading past the head.
        ASSERT_GT(c.bytes.size(), 16u * 1024);
        // The name has no extension, so the format has to come from the content.
        const auto file = dir.path() / "sound";
        audiotest::writeBytes(file, c.bytes);
        const auto fromFile = platform::probeSoundFile(file);
        const auto fromBytes = probeSound(c.bytes);
        ASSERT_TRUE(fromFile.has_value() && fromBytes.has_value());
        EXPECT_EQ(fromFile->format, fromBytes->format);
        EXPECT_EQ(fromFile->length, fromBytes->length);
        // Twelve copies are expected at 12 × 575 = 6900, but their 264 frames of 576 samples at
        // 22050 Hz last 6896 ms, hence the margin of 5.
        EXPECT_NEAR(fromFile->length, c.length, 5);  // each copy's length is rounded
    }
}
