/*
 * Checks the module writer in modgen: note names and their periods, the bytes it lays out for the
 * demo song, and the songs it refuses. The written bytes are also saved and loaded through
 * SoundSong, so writer and player have to agree on the number of orders.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ModFile.h"
#include "Song.h"
#include "SoundTestSupport.h"
#include "sound/SoundSong.h"

namespace {

TEST(ModFile, NoteNamesAndPeriods) {
    struct Case {
        const char* name;
        int index;
        int period;
    };
    // An index is 12 per octave plus the step within it: A-2 is 12 + 9 = 21. Octaves 1 to 3 fill 0
    // to 35, so 36 is the first index too high.
    for (const Case& c : {Case{"C-1", 0, 856}, Case{"A-1", 9, 508}, Case{"C-2", 12, 428},
                          Case{"C#2", 13, 404}, Case{"A-2", 21, 254}, Case{"B-3", 35, 113}}) {
        EXPECT_EQ(modgen::noteIndex(c.name), c.index) << c.name;
        EXPECT_EQ(modgen::notePeriod(c.index), c.period) << c.name;
    }
    for (const char* bad : {"H-2", "C-4", "C-", "C--1", ""}) {
        EXPECT_EQ(modgen::noteIndex(bad), -1) << bad;
    }
    EXPECT_THROW(modgen::notePeriod(36), std::invalid_argument);
}

TEST(ModFile, LayoutOfTheDemoSong) {
    const modgen::ModSong song = modgen::makeDemoSong();
    const std::vector<std::uint8_t> bytes = modgen::serialise(song);
    std::size_t sampleBytes = 0;
    for (const auto& s : song.samples) {
        sampleBytes += s.data.size();
    }
    ASSERT_EQ(bytes.size(), 1084 + song.patterns.size() * 1024 + sampleBytes);
    EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
    EXPECT_EQ(bytes[950], song.orders.size());
    // Row 0, channel 0 of pattern 0: the kick (sample 1) at C-2 (period 428).
    EXPECT_EQ(bytes[1084], 0x01);
    // 428 is 0x1ac: the 1 sits in the byte before, 0xac here. The next byte carries sample 1 in
    // its upper half.
    EXPECT_EQ(bytes[1085], 428 & 0xff);
    EXPECT_EQ(bytes[1086], 0x10);

    halvane::test::ScopedWorkDir dir;
    halvane::test::writeFile("song.mod", std::string(bytes.begin(), bytes.end()));
    std::string reason;
    auto loaded = halvane::SoundSong::load("song.mod", 44100, 1 << 20, reason);
    ASSERT_NE(loaded, nullptr) << reason;
    EXPECT_EQ(loaded->orderCount(), static_cast<int>(song.orders.size()));
}

TEST(ModFile, RefusesWhatAModuleCannotHold) {
    modgen::ModSong song = modgen::makeDemoSong();
    song.samples[0].data.push_back(0);  // odd length
    EXPECT_THROW(modgen::serialise(song), std::invalid_argument);
    // A fresh song each time, so the earlier change cannot be what throws.
    song = modgen::makeDemoSong();
    song.orders.push_back(static_cast<int>(song.patterns.size()));
    EXPECT_THROW(modgen::serialise(song), std::invalid_argument);
    song = modgen::makeDemoSong();
    // One more than the 31 samples a module has room for.
    song.samples.resize(32);
    EXPECT_THROW(modgen::serialise(song), std::invalid_argument);
}

}  // namespace
