/*
 * These tests drive the music components and the demo clock on a fake audio device and a virtual
 * timer. A component is built from a script line, run() starts or fades music through the sound
 * library, and advance() then moves the timer and makes the device pull audio. Results are read
 * from the shared sound state, the mixer, the samples heard and the log. While music plays the
 * clock follows it, and otherwise it continues on the timer. Since library, log, settings and
 * sound state are global, the fixture sets them up and restores them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "SoundTestSupport.h"
#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "components/sound/FadeVolume.h"
#include "components/sound/PlayModule.h"
#include "components/sound/PlayMp3.h"
#include "io/TextParser.h"
#include "sound/Mixer.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundSong.h"
#include "sound/SoundState.h"

namespace halvane {
namespace {

// The sound state on a fake device and a virtual timer: advance() moves the
// timer and lets the device play that much audio.
class SoundStateTest : public ::testing::Test {
protected:
    test::ScopedWorkDir dir;
    VirtualTimer timer;
    // Not owned: the library holds the device, and this pointer dangles once the library releases
    // it. A test that goes on after that must set it to null, because advance() looks through it.
    test::FakeDevice* device = nullptr;
    // Read when the factory is called, so it must be set before soundInit().
    bool failDevice = false;
    int factoryCalls = 0;
    std::vector<std::int16_t> heard;  // everything the device played

    void SetUp() override {
        logstream::instance().reset();
        logstream::instance().open();
        playerConfig = PlayerConfig{};
        soundState = SoundState{};
        installTimer(&timer);
        SoundLibrary& library = SoundLibrary::instance();
        // The callback captures the fixture, so it must not outlive the test; TearDown() removes
        // it.
        library.setDeviceFactory([this] {
            ++factoryCalls;
            auto fake = std::make_unique<test::FakeDevice>();
            fake->failOpen = failDevice;
            // The raw pointer is taken before ownership leaves with the returned unique_ptr.
            device = fake.get();
            return fake;
        });
        library.setClockSource([this] { return timer.now(); });
    }

    // Music and library are closed while the timer and callbacks still exist. Only then are the
    // hooks into this fixture removed, and the log closes last so that it can record the shutdown.
    void TearDown() override {
        soundClose();
        SoundLibrary& library = SoundLibrary::instance();
        library.close();
        library.setDeviceFactory(nullptr);
        library.setClockSource(nullptr);
        installTimer(nullptr);
        playerConfig = PlayerConfig{};
        logstream::instance().close();
    }

    void advance(double seconds) {
        // The timer moves even when there is no device, which is how the tests without sound let
        // time pass.
        timer.setNow(timer.now() + seconds);
        if (device == nullptr || device->callback == nullptr) {
            return;
        }
        for (long frames = std::lround(seconds * SoundLibrary::kMixRate); frames > 0;) {
            // Audio is pulled in blocks of at most 1024 frames, so 2500 frames arrive as 1024,
            // 1024 and 452.
            const int n = static_cast<int>(std::min<long>(frames, 1024));
            device->pull(n);
            heard.insert(heard.end(), device->last.begin(), device->last.end());
            frames -= n;
        }
    }

    // Reads the log while it is still open, so written lines must already have reached the file.
    std::string log() { return test::readFile("logfile.txt"); }

    // A component built from "keyword arguments", as the sequencer would.
    template <typename T>
    std::unique_ptr<T> make(const std::string& arguments) {
        // Each call overwrites the same file. The parser ends with this function, so a component
        // has to take all its parameters in its constructor.
        test::writeFile("line.txt", "keyword " + arguments + "\n");
        TextParser parser("line.txt");
        parser.nextLine();
        // Skips the keyword, leaving the constructor to start at the first argument.
        parser.readToken();
        return std::make_unique<T>(parser);
    }

    static std::string song() { return test::fixture("halvane.mod").string(); }
    static std::string tone() { return test::fixture("tone.ogg").string(); }
    // Usable only while the library has a mixer, as the pointer is not checked.
    Mixer& mixer() { return *SoundLibrary::instance().mixer(); }
};

TEST_F(SoundStateTest, ComponentsReadTheirParametersInSyntaxOrder) {
    ASSERT_TRUE(soundInit());
    auto module = make<PlayModule>(song() + " 3 10.5");
    EXPECT_STREQ(module->name(), "PlayModule");
    module->run(0.0f);
    ASSERT_NE(soundState.song, nullptr);
    EXPECT_EQ(soundState.song->currentOrder(), 3);
    // No audio has been pulled since the start, so the clock shows exactly the time offset.
    EXPECT_EQ(demoTime(), 10.5f);

    auto fade = make<FadeVolume>("0.25 1");
    EXPECT_STREQ(fade->name(), "FadeVolume");
    fade->run(0.0f);
    EXPECT_EQ(mixer().volume(Mixer::kSongVoice), 63);  // 0.25 x 255, truncated

    auto stream = make<PlayMp3>(tone() + " 12.5 -2");
    EXPECT_STREQ(stream->name(), "PlayMp3");
    stream->run(0.0f);
    ASSERT_NE(soundState.stream, nullptr);
    // Stream time is in milliseconds, so the start time of 12.5 s reads as 12500.
    EXPECT_EQ(SoundLibrary::instance().streamTime(soundState.stream), 12500.0);
    EXPECT_FLOAT_EQ(demoTime(), 10.5f);  // 12.5 s into the stream, offset -2
}

TEST_F(SoundStateTest, NoSoundNeverCallsTheLibraryAndTheClockContinuesOnTheTimer) {
    playerConfig.noSound = true;
    EXPECT_TRUE(soundInit());
    advance(10.0);
    EXPECT_EQ(demoTime(), 10.0f);
    make<PlayModule>(song() + " 0 10")->run(0.0f);
    EXPECT_EQ(demoTime(), 10.0f);  // re-based at 10 s: no jump
    advance(2.5);
    EXPECT_EQ(demoTime(), 12.5f);
    make<PlayMp3>(tone() + " 1 12.5")->run(0.0f);
    // With no stream to follow, the start time 1 is not added: the clock shows the offset 12.5,
    // not 13.5.
    EXPECT_EQ(demoTime(), 12.5f);
    soundClose();
    // soundInit() reported success above, yet no device was ever requested.
    EXPECT_EQ(factoryCalls, 0);
    EXPECT_FALSE(SoundLibrary::instance().isOpen());
    EXPECT_EQ(soundState.song, nullptr);
    EXPECT_EQ(log().find("loading of"), std::string::npos);
}

TEST_F(SoundStateTest, InitRestartsTheClock) {
    // A leftover offset and a timer already at 3 s must both drop out, so that the clock reads 0
    // after the init.
    soundState.clockOffset = 7.0f;
    advance(3.0);
    ASSERT_TRUE(soundInit());
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(demoTime(), 0.0f);
    advance(0.25);
    EXPECT_EQ(demoTime(), 0.25f);
}

TEST_F(SoundStateTest, TwoModulesInSequenceReplaceEachOther) {
    ASSERT_TRUE(soundInit());
    // The timer stands at 4 s and the module's offset is 4, so the clock should pass from timer to
    // music without a jump.
    advance(4.0);
    auto first = make<PlayModule>(song() + " 0 4");
    first->run(0.0f);
    SoundSong* firstSong = soundState.song;
    ASSERT_NE(firstSong, nullptr);
    EXPECT_EQ(mixer().source(Mixer::kSongVoice), firstSong);
    EXPECT_EQ(demoTime(), 4.0f);
    advance(1.5);
    EXPECT_NEAR(demoTime(), 5.5f, 1e-4);
    EXPECT_GT(test::rms(heard), 100.0);

    auto second = make<PlayModule>(song() + " 2 30");
    second->run(1.5f);
    ASSERT_NE(soundState.song, nullptr);
    EXPECT_EQ(mixer().source(Mixer::kSongVoice), soundState.song);
    EXPECT_EQ(soundState.song->currentOrder(), 2);
    EXPECT_EQ(demoTime(), 30.0f);  // the second song's start + its offset
    advance(0.5);
    EXPECT_NEAR(demoTime(), 30.5f, 1e-4);

    // Each instance starts once.
    SoundSong* current = soundState.song;
    first->run(3.0f);
    second->run(3.0f);
    // Running both components again must neither restart the second song nor bring back the first.
    EXPECT_EQ(soundState.song, current);
    EXPECT_NEAR(demoTime(), 30.5f, 1e-4);

    // A start whose file is missing still releases what played.
    make<PlayModule>("missing.mod 0 50")->run(0.0f);
    EXPECT_EQ(soundState.song, nullptr);
    EXPECT_FALSE(mixer().playing(Mixer::kSongVoice));
    // The clock takes the new offset even though nothing could be loaded.
    EXPECT_EQ(demoTime(), 50.0f);

    // The four lines are searched as one block, so nothing else may be logged between the two
    // starts.
    const std::string expected = "loading of " + song() + "\nplaying of " + song() +
                                 "\nloading of " + song() + "\nplaying of " + song() + "\n";
    EXPECT_NE(log().find(expected), std::string::npos) << log();
}

TEST_F(SoundStateTest, PlayMp3SeeksToItsStartTimeAndFollowsTheStream) {
    ASSERT_TRUE(soundInit());
    auto module = make<PlayModule>(song() + " 0 0");
    module->run(0.0f);
    advance(1.0);
    auto stream = make<PlayMp3>(tone() + " 12.5 3");
    stream->run(0.0f);
    EXPECT_EQ(soundState.song, nullptr);  // the module was released
    ASSERT_NE(soundState.stream, nullptr);
    EXPECT_EQ(SoundLibrary::instance().streamTime(soundState.stream), 12500.0);
    EXPECT_FLOAT_EQ(demoTime(), 15.5f);
    // Drops the module's samples so that the pitch is measured on the stream alone.
    heard.clear();
    // The stream moves from 12.5 s to 12.9 s and stays within second 12, which has a single pitch.
    // With the offset 3 the clock reads 15.9.
    advance(0.4);
    EXPECT_NEAR(demoTime(), 15.9f, 1e-4);
    // Second 12 of the test stream is 220 + 55 * 12 Hz.
    EXPECT_NEAR(test::estimateFrequency(heard, SoundLibrary::kMixRate), 880.0, 8.0);

    // fadeVolume leaves a stream alone.
    auto fade = make<FadeVolume>("0 0");
    fade->run(1.0f);
    // A fade to 0 has just run, so a changed stream volume would show here.
    EXPECT_EQ(mixer().volume(Mixer::kStreamVoice), Mixer::kUnityVolume);
    EXPECT_FALSE(mixer().playing(Mixer::kSongVoice));

    // A module start releases the stream.
    make<PlayModule>(song() + " 0 20")->run(0.0f);
    EXPECT_EQ(soundState.stream, nullptr);
    EXPECT_FALSE(mixer().playing(Mixer::kStreamVoice));
    EXPECT_EQ(demoTime(), 20.0f);
}

TEST(FadeVolume, VolumeRampIsCappedAtEndThenOne) {
    struct Case {
        float begin, end, t;
        int volume;
    };
    // Results are scaled by 255 and cut to whole numbers, so 0.5 gives 127.5 and then 127. The
    // upper cap has no counterpart below: -1 gives -255. Values too large for an int, and NaN,
    // must give the smallest int.
    for (const Case& c : {Case{0, 1, 0.5f, 127}, Case{0, 1, 2, 255}, Case{0, 1, 0, 0},
                          Case{1, 0, 0, 0},  // begin above end: end from the start
                          Case{0, 0.5f, 2, 127}, Case{0, 2, 1, 255}, Case{-1, 0, 0, -255},
                          Case{-1e30f, 0, 0, std::numeric_limits<int>::min()},
                          Case{std::nanf(""), 1, 0, std::numeric_limits<int>::min()}}) {
        EXPECT_EQ(FadeVolume::volumeAt(c.begin, c.end, c.t), c.volume)
            << c.begin << " " << c.end << " " << c.t;
    }
}

TEST_F(SoundStateTest, FadeVolumeSetsTheModuleMasterVolume) {
    ASSERT_TRUE(soundInit());
    make<PlayModule>(song() + " 0 0")->run(0.0f);
    auto fade = make<FadeVolume>("0 1");
    fade->run(0.5f);
    EXPECT_EQ(mixer().volume(Mixer::kSongVoice), 127);
    fade->run(2.0f);
    EXPECT_EQ(mixer().volume(Mixer::kSongVoice), 255);
    // volumeAt() lets negative values through, but the mixer must end up at 0.
    make<FadeVolume>("-1 -0.5")->run(0.0f);  // negative: silence
    EXPECT_EQ(mixer().volume(Mixer::kSongVoice), 0);
    // Only samples pulled after the volume change may count towards the silence check.
    heard.clear();
    advance(0.2);
    EXPECT_EQ(test::rms(heard), 0.0);
}

TEST_F(SoundStateTest, BadMusicFilesLeaveTheClockOnTheTimer) {
    ASSERT_TRUE(soundInit());
    test::writeFile("broken.mod", std::string(3000, '\x7f'));
    // Starts with the Ogg page marker but has no valid page behind it, so the file must fail
    // beyond a check of its first bytes.
    test::writeFile("broken.ogg", "OggS but not really");
    struct Case {
        bool module;
        const char* file;
        const char* reason;
    };
    // The log grows over all four cases. Each file name is different, so a search finds the lines
    // of its own case.
    for (const Case& c :
         {Case{true, "missing.mod", "SoundLibrary::loadSong : cannot load missing.mod: "},
          Case{true, "broken.mod", "SoundLibrary::loadSong : cannot load broken.mod: "},
          Case{false, "missing.ogg", "SoundLibrary::openStream : cannot open missing.ogg: "},
          Case{false, "broken.ogg", "SoundLibrary::openStream : cannot open broken.ogg: "}}) {
        advance(1.0);
        if (c.module) {
            make<PlayModule>(std::string(c.file) + " 0 4")->run(0.0f);
        } else {
            make<PlayMp3>(std::string(c.file) + " 2 4")->run(0.0f);
        }
        EXPECT_EQ(soundState.song, nullptr);
        EXPECT_EQ(soundState.stream, nullptr);
        // The failed streams have start time 2 and offset 4, and the clock reads 4, not 6: only
        // the offset counts without music.
        EXPECT_EQ(demoTime(), 4.0f);
        advance(0.5);
        EXPECT_EQ(demoTime(), 4.5f);
        const std::string text = log();
        const std::size_t loading = text.find(std::string("loading of ") + c.file + "\n");
        const std::size_t reason = text.find(c.reason);
        const std::size_t playing = text.find(std::string("playing of ") + c.file + "\n");
        EXPECT_NE(loading, std::string::npos) << c.file;
        EXPECT_NE(reason, std::string::npos) << text;
        EXPECT_NE(playing, std::string::npos) << c.file;
        EXPECT_LT(loading, reason);
        // The \"playing of\" line is logged even when loading failed, and it comes after the
        // reason.
        EXPECT_LT(reason, playing);
    }
}

TEST_F(SoundStateTest, WithoutAnAudioDeviceTheRunGoesOnOnTheTimer) {
    failDevice = true;
    EXPECT_FALSE(soundInit());
    EXPECT_FALSE(SoundLibrary::instance().isOpen());
    device = nullptr;  // released by the failed init
    const std::string afterInit = log();
    const std::string line = "SoundLibrary::init : no audio output (fake device refuses)";
    const std::size_t at = afterInit.find(line);
    ASSERT_NE(at, std::string::npos) << afterInit;
    // The search resumes behind the first match, as the failed init must give its reason only
    // once.
    EXPECT_EQ(afterInit.find("no audio output", at + line.size()), std::string::npos);
    advance(2.0);
    make<PlayModule>(song() + " 0 6")->run(0.0f);
    EXPECT_EQ(soundState.song, nullptr);
    advance(1.0);
    // The offset 6 was set at 2 s on the timer, and one more second gives 7.
    EXPECT_EQ(demoTime(), 7.0f);
    make<PlayMp3>(tone() + " 0 1")->run(0.0f);
    EXPECT_EQ(soundState.stream, nullptr);
    // The clock may also move backwards: the new offset takes it from 7 to 1.
    EXPECT_EQ(demoTime(), 1.0f);
    EXPECT_NE(log().find("not loaded: no audio output"), std::string::npos);
}

TEST_F(SoundStateTest, CloseReleasesTheMusicAndTheOutput) {
    ASSERT_TRUE(soundInit());
    make<PlayMp3>(tone() + " 0 0")->run(0.0f);
    advance(0.1);
    soundClose();
    EXPECT_EQ(soundState.stream, nullptr);
    EXPECT_FALSE(SoundLibrary::instance().isOpen());
    // The close has released the device, so the pointer is cleared before anything could use it.
    // TearDown() then closes once more.
    device = nullptr;
    soundClose();  // a second close is harmless
}

}  // namespace
}  // namespace halvane
