/*
 * These tests render sound without a device, driven by a virtual clock, and check the WAV bytes,
 * the clock readings and the log. A render sets the time for each frame, reads the demo clock,
 * runs the music component and finally finishes the output. The clock, player settings, sound
 * state and log are shared globals, so each render resets what it uses before it starts. The WAV
 * header is checked field by field, as is the point where its 32-bit sizes run out.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "SoundTestSupport.h"
#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "components/sound/PlayModule.h"
#include "components/sound/PlayMp3.h"
#include "io/TextParser.h"
#include "sound/Mixer.h"
#include "sound/OfflineAudio.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"
#include "sound/WavWriter.h"

namespace halvane {
namespace {

// Each char goes through uint8_t first, since a signed char of 0xff would otherwise spread its
// sign over the higher bytes. The top byte is widened to 32 unsigned bits before its shift,
// because a shift by 24 could reach the sign bit of an int.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

std::uint16_t le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

TEST(WavWriter, WritesAPcmHeaderAndLittleEndianSamples) {
    test::ScopedWorkDir dir;
    WavWriter wav;
    ASSERT_TRUE(wav.open("out.wav", 44100, 2));
    const std::int16_t samples[] = {1, -1, 0x1234, -32768, 32767, 0};
    ASSERT_TRUE(wav.write(samples, 3));
    ASSERT_TRUE(wav.finish());
    const std::string bytes = test::readFile("out.wav");
    // Three frames of two 16-bit samples make 12 bytes behind the 44-byte header.
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 56 - 8 = 48.
    EXPECT_EQ(le32(bytes, 4), 36u + 12u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 16), 16u);
    EXPECT_EQ(le16(bytes, 20), 1);  // PCM
    EXPECT_EQ(le16(bytes, 22), 2);
    EXPECT_EQ(le32(bytes, 24), 44100u);
    EXPECT_EQ(le32(bytes, 28), 44100u * 4);
    EXPECT_EQ(le16(bytes, 32), 4);
    EXPECT_EQ(le16(bytes, 34), 16);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le32(bytes, 40), 12u);
    EXPECT_EQ(le16(bytes, 44), 1);
    EXPECT_EQ(le16(bytes, 46), 0xffff);
    EXPECT_EQ(le16(bytes, 48), 0x1234);
    EXPECT_EQ(le16(bytes, 50), 0x8000);

    std::filesystem::create_directory("folder");
    EXPECT_FALSE(wav.open("folder", 44100, 2));
    // The failed open leaves no file to write to, so write() must report failure as well.
    EXPECT_FALSE(wav.write(samples, 1));
}

// A 2-second render at 25 fps of a script that starts a module at 1 s with
// timeOffset 5; returns the WAV bytes and the clock read at every frame.
struct Render {
    std::string wav;
    std::vector<float> times;
    bool songPlayed = false;
    std::int64_t frames = 0;
};

// Plays the same 51 frames for each caller, so two results can be compared directly. An empty
// wavPath still mixes but leaves wav empty.
Render renderOffline(const std::string& wavPath, bool noSound) {
    logstream::instance().reset();
    logstream::instance().open();
    playerConfig = PlayerConfig{};
    playerConfig.noSound = noSound;
    soundState = SoundState{};
    Render result;
    {
        // The inner scope destroys the audio object before the settings are reset, the log is
        // closed and the WAV is read back.
        OfflineAudio audio(wavPath);
        EXPECT_TRUE(audio.openOutput());
        soundInit();
        test::writeFile("line.txt",
                        "playModule " + test::fixture("halvane.mod").string() + " 0 5\n");
        TextParser parser("line.txt");
        parser.nextLine();
        parser.readToken();
        PlayModule module(parser);
        // Frame 50 is included because setTime(2.0) is what brings the soundtrack to its full two
        // seconds.
        for (int frame = 0; frame <= 50; ++frame) {
            audio.setTime(frame / 25.0);
            // The clock is read before the module runs, so the frame that starts the module still
            // records the old time.
            const float t = demoTime();
            if (frame >= 25) {
                module.run(t);
            }
            result.times.push_back(t);
            Mixer* mixer = SoundLibrary::instance().mixer();
            // Once the song voice has been seen playing, the flag stays set. The mixer may be
            // null, as there need not be one without sound.
            result.songPlayed |= mixer != nullptr && mixer->playing(Mixer::kSongVoice);
        }
        soundClose();
        EXPECT_TRUE(audio.finish());
        result.frames = audio.framesMixed();
    }
    playerConfig = PlayerConfig{};
    logstream::instance().close();
    if (!wavPath.empty()) {
        result.wav = test::readFile(wavPath);
    }
    return result;
}

TEST(OfflineAudio, SoundtrackFollowsTheVirtualClockAndIsDeterministic) {
    test::ScopedWorkDir dir;
    const Render first = renderOffline("a.wav", false);
    const Render second = renderOffline("b.wav", false);
    EXPECT_EQ(first.frames, 2 * 44100);
    ASSERT_EQ(first.wav.size(), 44u + 2 * 44100 * 4);
    EXPECT_EQ(first.wav, second.wav);
    EXPECT_EQ(first.times, second.times);
    for (int frame = 0; frame <= 50; ++frame) {
        // The module starts at 1 s and is re-based to 5 s: 1 s -> 5 s, 2 s -> 6 s.
        const double expected = frame <= 25 ? frame / 25.0 : 4.0 + frame / 25.0;
        EXPECT_NEAR(first.times[static_cast<std::size_t>(frame)], expected, 1e-4) << frame;
    }
    // Silence until the module starts at 1 s, music after.
    std::vector<std::int16_t> before(44100 * 2);
    std::vector<std::int16_t> after(44100 * 2);
    // One second is 44100 * 2 samples of 2 bytes, behind 44 header bytes. The raw copy into
    // int16_t relies on a little-endian host.
    std::memcpy(before.data(), first.wav.data() + 44, before.size() * 2);
    std::memcpy(after.data(), first.wav.data() + 44 + before.size() * 2, after.size() * 2);
    EXPECT_EQ(test::rms(before), 0.0);
    EXPECT_GT(test::rms(after), 500.0);
}

TEST(OfflineAudio, MusicIsDecodedWithoutAFileAndSkippedUnderNoSound) {
    test::ScopedWorkDir dir;
    const Render decodeOnly = renderOffline("", false);
    EXPECT_TRUE(decodeOnly.songPlayed);
    EXPECT_EQ(decodeOnly.frames, 2 * 44100);

    const Render silent = renderOffline("silent.wav", true);
    EXPECT_FALSE(silent.songPlayed);
    ASSERT_EQ(silent.wav.size(), 44u + 2 * 44100 * 4);
    // Without sound the file keeps its full length, and each byte after the header must be zero.
    EXPECT_EQ(silent.wav.find_first_not_of('\0', 44), std::string::npos);
    // The clock is re-based on the timer exactly as on the music.
    ASSERT_EQ(silent.times.size(), decodeOnly.times.size());
    for (std::size_t i = 0; i < silent.times.size(); ++i) {
        EXPECT_NEAR(silent.times[i], decodeOnly.times[i], 1e-5) << i;
    }
}

}  // namespace
}  // namespace halvane

namespace halvane {
namespace {

TEST(OfflineAudio, AFarOffFrameTimeStopsTheSoundtrackAtTheWavLimit) {
    test::ScopedWorkDir dir;
    logstream::instance().reset();
    logstream::instance().open();
    {
        OfflineAudio audio("");
        audio.setTime(1e9);
        // The data size must fit in 32 bits together with the 44 header bytes, at 4 bytes a frame:
        // 4294967251 / 4 gives 1073741812 frames. At 44100 Hz that is 24347 whole seconds, the
        // number in the log line.
        const std::int64_t limit = (std::int64_t{0xffffffff} - 44) / 4;
        EXPECT_EQ(audio.framesMixed(), limit);
        audio.setTime(2e9);
        EXPECT_EQ(audio.framesMixed(), limit);
        // Only the soundtrack stops at the limit; the timer goes on to the time it is given.
        EXPECT_DOUBLE_EQ(audio.timer().now(), 2e9);
    }
    logstream::instance().close();
    const std::string log = test::readFile("logfile.txt");
    const std::string line = "OfflineAudio::setTime : the soundtrack stops at 24347 s\n";
    const std::size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    // The second setTime() is past the limit too, but the message must appear only once.
    EXPECT_EQ(log.find("the soundtrack stops", at + line.size()), std::string::npos);
}

}  // namespace
}  // namespace halvane
