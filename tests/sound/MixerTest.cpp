#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

#include "SoundTestSupport.h"
#include "sound/Mixer.h"
#include "sound/SampleOps.h"

namespace halvane {
namespace {

using test::ConstantSource;
using test::FakeDevice;

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

struct MixerRig {
    double now = 0.0;
    FakeDevice device;
    Mixer mixer{kRate, [this] { return now; }};
    MixerRig() {
        std::string reason;
        device.open(kRate, &Mixer::deviceCallback, &mixer, reason);
        mixer.setDevice(&device);
    }
};

// The gain of a volume written out: volume / 255 of full scale, rounded to
// a multiple of 1 / 32768; a scaled sample is rounded down.
int scaled(int sample, int volume) {
    const double gain = std::floor(volume * 32768.0 / 255.0 + 0.5) / 32768.0;
    return static_cast<int>(std::floor(sample * gain));
}

TEST(Mixer, SumsVoicesWithVolumeSaturationAndSilence) {
    MixerRig rig;
    rig.device.pull(16);
    EXPECT_EQ(test::rms(rig.device.last), 0.0);  // nothing plays: silence

    ConstantSource song(20000, -100);
    ConstantSource stream(20000, 50, 10);  // ends after 10 frames
    rig.mixer.start(Mixer::kSongVoice, &song, 0.0);
    rig.mixer.start(Mixer::kStreamVoice, &stream, 0.0);
    rig.device.pull(16);
    EXPECT_EQ(rig.device.last[0], 32767);  // 20000 + 20000 saturates
    EXPECT_EQ(rig.device.last[1], -50);
    EXPECT_EQ(rig.device.last[2 * 10], 20000);  // the stream ended: song alone
    EXPECT_EQ(rig.device.last[2 * 10 + 1], -100);

    rig.mixer.setVolume(Mixer::kSongVoice, 0);
    rig.mixer.stop(Mixer::kStreamVoice);
    rig.device.pull(8);
    EXPECT_EQ(test::rms(rig.device.last), 0.0);
    rig.mixer.setVolume(Mixer::kSongVoice, 127);
    rig.device.pull(Mixer::kBlockFrames + 5);  // longer than one mixing block
    EXPECT_EQ(rig.device.last.back(), -50);
    EXPECT_EQ(rig.device.last[0], scaled(20000, 127));
    EXPECT_EQ(rig.device.last[0], 9960);
    rig.mixer.setVolume(Mixer::kSongVoice, -20);  // negative: silence
    EXPECT_EQ(rig.mixer.volume(Mixer::kSongVoice), 0);
}

TEST(Mixer, VolumeScalesEverySampleByItsGain) {
    const int volumes[] = {0, 1, 2, 64, 127, 128, 200, 254, 255};
    const std::pair<std::int16_t, std::int16_t> frames[] = {
        {20000, -100}, {-1, 1}, {32767, -32768}, {255, -255}, {12345, -7}};
    for (const int volume : volumes) {
        for (const auto& [left, right] : frames) {
            MixerRig rig;
            ConstantSource song(left, right);
            rig.mixer.start(Mixer::kSongVoice, &song, 0.0);
            rig.mixer.setVolume(Mixer::kSongVoice, volume);
            rig.device.pull(13);  // the vector body and the scalar tail
            for (int i = 0; i < 13; ++i) {
                ASSERT_EQ(rig.device.last[2 * i], scaled(left, volume))
                    << "volume " << volume << " sample " << left << " frame " << i;
                ASSERT_EQ(rig.device.last[2 * i + 1], scaled(right, volume))
                    << "volume " << volume << " sample " << right << " frame " << i;
            }
        }
    }
}

TEST(Mixer, ShortReadsLeaveTheRestOfTheBlockSilent) {
    // The device's block holds old samples; each voice returns fewer frames
    // than asked: the rest of the block is silence, alone or mixed with the
    // other voice, whichever voice ends first.
    struct Case {
        long songFrames;  // -1: plays on
        long streamFrames;
        bool streamPlays;
    };
    const Case cases[] = {
        {5, 0, false},  {0, 0, false}, {12, 0, false}, {-1, 3, true},
        {-1, 10, true}, {4, -1, true}, {2, 20, true},  {0, 0, true},
    };
    for (const Case& c : cases) {
        MixerRig rig;
        ConstantSource song(1000, -1000, c.songFrames);
        ConstantSource stream(30, 40, c.streamFrames);
        rig.mixer.start(Mixer::kSongVoice, &song, 0.0);
        if (c.streamPlays) {
            rig.mixer.start(Mixer::kStreamVoice, &stream, 0.0);
        }
        // After the first block the mixer's own scratch holds samples too.
        long handed = 0;
        for (const int frames : {8, 16, 16}) {
            rig.device.pull(frames, 0x5A5A);
            for (int i = 0; i < frames; ++i) {
                const long at = handed + i;
                const bool songOn = c.songFrames < 0 || at < c.songFrames;
                const bool streamOn = c.streamPlays && (c.streamFrames < 0 || at < c.streamFrames);
                const int left = (songOn ? 1000 : 0) + (streamOn ? 30 : 0);
                const int right = (songOn ? -1000 : 0) + (streamOn ? 40 : 0);
                ASSERT_EQ(rig.device.last[2 * i], left)
                    << "song " << c.songFrames << " stream " << c.streamFrames << " frame " << at;
                ASSERT_EQ(rig.device.last[2 * i + 1], right)
                    << "song " << c.songFrames << " stream " << c.streamFrames << " frame " << at;
            }
            handed += frames;
        }
    }
}

TEST(Mixer, HeardFrameIsHandedMinusQueuedAdvancedByTheClock) {
    MixerRig rig;
    rig.device.queued = 2 * kBlock;
    const double blockSeconds = static_cast<double>(kBlock) / kRate;
    for (int k = 0; k < 4; ++k) {
        rig.now = k * blockSeconds;
        rig.device.pull(kBlock);
    }
    // Four blocks handed, two still queued.
    EXPECT_DOUBLE_EQ(rig.mixer.heardFrame(), 2.0 * kBlock);
    rig.now += blockSeconds / 2;
    EXPECT_NEAR(rig.mixer.heardFrame(), 2.5 * kBlock, 1e-6);
    // No callback for a long time (a stall): the estimate stops at the last
    // frame handed.
    rig.now += 10 * blockSeconds;
    EXPECT_DOUBLE_EQ(rig.mixer.heardFrame(), 4.0 * kBlock);
    // The callback after the gap starts again from what the output holds
    // (3 blocks heard) and the reading holds until it catches up.
    rig.device.pull(kBlock);
    EXPECT_DOUBLE_EQ(rig.mixer.heardFrame(), 4.0 * kBlock);
    rig.now += 1.5 * blockSeconds;
    EXPECT_NEAR(rig.mixer.heardFrame(), 4.5 * kBlock, 1e-6);
    // A clock that steps back is ignored.
    rig.now -= 1.0;
    EXPECT_NEAR(rig.mixer.heardFrame(), 4.5 * kBlock, 1e-6);
    // A callback earlier than the running estimate expects pulls it forward.
    rig.now += 1.0 + 0.25 * blockSeconds;  // 4.75 blocks by the estimate
    rig.device.pull(kBlock);               // 6 handed: 4 heard by the output
    rig.device.pull(kBlock);               // 7 handed at once: 5 heard
    EXPECT_DOUBLE_EQ(rig.mixer.heardFrame(), 5.0 * kBlock);
}

TEST(Mixer, VoicePositionCountsFromItsFirstHandedFrameAndRebases) {
    MixerRig rig;  // nothing queued: heard == handed
    ConstantSource source(1, 1);
    rig.device.pull(441);
    rig.mixer.start(Mixer::kStreamVoice, &source, 0.0);
    EXPECT_EQ(rig.mixer.positionMs(Mixer::kStreamVoice), 0.0);
    rig.device.pull(441);
    EXPECT_DOUBLE_EQ(rig.mixer.positionMs(Mixer::kStreamVoice), 10.0);
    rig.mixer.rebase(Mixer::kStreamVoice, 12500.0);
    EXPECT_DOUBLE_EQ(rig.mixer.positionMs(Mixer::kStreamVoice), 12500.0);
    rig.device.pull(4410);
    EXPECT_DOUBLE_EQ(rig.mixer.positionMs(Mixer::kStreamVoice), 12600.0);
    rig.mixer.stop(Mixer::kStreamVoice);
    rig.device.pull(4410);
    EXPECT_DOUBLE_EQ(rig.mixer.positionMs(Mixer::kStreamVoice), 12600.0);  // frozen
}

// The device plays 100 ppm faster or slower than the clock says and calls
// back late by a random 0-4 ms (the first callback too); the player reads the
// clock at 60 frames per second for 20 s. The reading stays within one block
// of the sample really heard, never goes backwards, and steps evenly.
class MixerClock : public ::testing::TestWithParam<double> {};

TEST_P(MixerClock, IsSmoothAt60FpsUnderCallbackJitterAndDrift) {
    MixerRig rig;
    rig.device.queued = 2 * kBlock;
    ConstantSource source(0, 0);
    rig.mixer.start(Mixer::kSongVoice, &source, 0.0);
    std::mt19937 random(42);
    std::uniform_real_distribution<double> late(0.0, 0.004);

    const double deviceRate = kRate * (1.0 + GetParam());
    const double blockSeconds = kBlock / deviceRate;
    double nextCallback = late(random);
    int callbacks = 0;
    double previous = -1.0;
    double worstStepMs = 0.0;
    double worstErrorFrames = 0.0;
    double naivePrevious = -1.0;
    double naiveWorstStepMs = 0.0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const double t = 0.5 + frame / 60.0;
        while (nextCallback <= t) {
            rig.now = nextCallback;
            rig.device.pull(kBlock);
            ++callbacks;
            nextCallback = callbacks * blockSeconds + late(random);
        }
        rig.now = t;
        const double ms = rig.mixer.positionMs(Mixer::kSongVoice);
        // Block k starts to sound one block after it was handed.
        const double trueHeard = t * deviceRate - kBlock;
        worstErrorFrames = std::max(worstErrorFrames, std::abs(ms * kRate / 1000.0 - trueHeard));
        // Without the clock in between, the position would step per callback.
        const double naive =
            std::max(0.0, (rig.mixer.handedFrames() - 2.0 * kBlock)) * 1000.0 / kRate;
        if (previous >= 0.0) {
            ASSERT_GE(ms, previous);
            const double wallMs = 1000.0 / 60.0 * deviceRate / kRate;
            worstStepMs = std::max(worstStepMs, std::abs((ms - previous) - wallMs));
            naiveWorstStepMs =
                std::max(naiveWorstStepMs, std::abs((naive - naivePrevious) - wallMs));
        }
        previous = ms;
        naivePrevious = naive;
    }
    std::printf(
        "clock at 60 fps, drift %+.0f ppm: worst step error %.3f ms (per-callback steps: "
        "%.3f ms), worst distance to the heard sample %.1f frames\n",
        GetParam() * 1e6, worstStepMs, naiveWorstStepMs, worstErrorFrames);
    EXPECT_LE(worstErrorFrames, kBlock);
    EXPECT_LT(worstStepMs, 1.0);
    EXPECT_GT(naiveWorstStepMs, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Drift, MixerClock, ::testing::Values(100e-6, -100e-6, 0.0));

}  // namespace
}  // namespace halvane
