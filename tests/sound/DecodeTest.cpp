/*
 * Loads songs and opens streams from disk, pulls sound out of them and checks how much arrives,
 * how loud, at what pitch, and where a seek or an order change leads. Both kinds of source go
 * through render, so the size of its result tells how far a source got. Reading moves a source on,
 * so the order of reads, seeks and checks inside a test matters. Other tests feed useless or
 * damaged files and look for a null result with a reason, or read on from whatever did open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "SoundTestSupport.h"
#include "sound/SoundSong.h"
#include "sound/SoundStream.h"

namespace halvane {
namespace {

constexpr int kRate = 44100;
constexpr long kMaxBytes = 64L * 1024 * 1024;

// Asks for at most 4096 frames at a time and goes on after a short read, since only a count of
// zero or less means the end. The buffer holds two samples a frame, so the next free place is 2 *
// done; the final resize cuts off the part that was never filled.
std::vector<std::int16_t> render(SoundSource& source, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    int done = 0;
    while (done < frames) {
        const int got = source.read(out.data() + 2 * done, std::min(4096, frames - done));
        if (got <= 0) {
            break;
        }
        done += got;
    }
    out.resize(static_cast<std::size_t>(done) * 2);
    return out;
}

TEST(SongDecoding, GeneratedSongPlaysLoopsAndSelectsOrders) {
    std::string reason;
    auto song = SoundSong::load(test::fixture("halvane.mod").string(), kRate, kMaxBytes, reason);
    ASSERT_NE(song, nullptr) << reason;
    EXPECT_EQ(song->orderCount(), 8);
    const auto first = render(*song, kRate);
    EXPECT_GT(test::rms(first), 500.0);

    // Same file, same samples.
    auto again = SoundSong::load(test::fixture("halvane.mod").string(), kRate, kMaxBytes, reason);
    // A second load is needed here because song has already moved on by one second.
    EXPECT_EQ(render(*again, kRate), first);

    EXPECT_TRUE(song->setOrder(5));
    EXPECT_EQ(song->currentOrder(), 5);
    // With 8 orders the valid numbers are 0 to 7; a refused number leaves order 5 in place.
    EXPECT_FALSE(song->setOrder(8));
    EXPECT_FALSE(song->setOrder(-1));
    EXPECT_EQ(song->currentOrder(), 5);
    // Past the last order it starts again instead of falling silent.
    EXPECT_EQ(static_cast<int>(render(*song, 70 * kRate).size()), 70 * kRate * 2);
}

TEST(SongDecoding, EverySharedModuleLoadsAndPlays) {
    const auto data = test::sharedTestData();
    if (!data) {
        GTEST_SKIP() << "shared test data absent";
    }
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*data / "modules")) {
        std::string reason;
        auto song = SoundSong::load(entry.path().string(), kRate, kMaxBytes, reason);
        ASSERT_NE(song, nullptr) << entry.path() << ": " << reason;
        EXPECT_GT(song->orderCount(), 0) << entry.path();
        EXPECT_GT(test::rms(render(*song, 10 * kRate)), 10.0) << entry.path();
        ++seen;
    }
    // An empty folder would otherwise pass without a single module tried.
    EXPECT_GT(seen, 0);
}

TEST(SongDecoding, BadFilesAreRefusedWithAReason) {
    test::ScopedWorkDir dir;
    std::mt19937 random(3);
    std::string noise(5000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    test::writeFile("noise.mod", noise);
    test::writeFile("empty.mod", "");
    // A module header cut short after the sample table.
    const std::string real = test::readFile(test::fixture("halvane.mod"));
    test::writeFile("cut.mod", real.substr(0, 1000));
    struct Case {
        const char* file;
        long maxBytes;
        const char* reason;
    };
    // noise.mod comes twice: under the large limit its 5000 bytes are refused for what they hold,
    // under a limit of 100 for their size alone.
    for (const Case& c :
         {Case{"missing.mod", kMaxBytes, "cannot open"}, Case{"empty.mod", kMaxBytes, "empty"},
          Case{"noise.mod", kMaxBytes, ""}, Case{"cut.mod", kMaxBytes, ""},
          Case{"noise.mod", 100, "larger than 100 bytes"}}) {
        std::string reason;
        EXPECT_EQ(SoundSong::load(c.file, kRate, c.maxBytes, reason), nullptr) << c.file;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.file << ": " << reason;
        EXPECT_FALSE(reason.empty()) << c.file;
    }
}

struct StreamCase {
    const char* file;
    int sourceRate;
    int channels;
    int seconds;
};

class StreamDecoding : public ::testing::TestWithParam<StreamCase> {};

// Second k of each test stream is a sine of 220 + 55 (k mod 16) Hz.
TEST_P(StreamDecoding, DecodesAsStereoAtTheMixRateAndSeeksByTime) {
    const StreamCase& c = GetParam();
    std::string reason;
    auto stream = SoundStream::open(test::fixture(c.file).string(), kRate, reason);
    ASSERT_NE(stream, nullptr) << reason;
    EXPECT_EQ(stream->sourceRate(), c.sourceRate);
    EXPECT_EQ(stream->sourceChannels(), c.channels);
    EXPECT_NEAR(stream->lengthMs(), c.seconds * 1000.0, 100.0);

    auto start = render(*stream, kRate / 2);
    ASSERT_EQ(static_cast<int>(start.size()), kRate);
    EXPECT_NEAR(test::estimateFrequency(start, kRate, 0), 220.0, 5.0);
    EXPECT_NEAR(test::estimateFrequency(start, kRate, 1), 220.0, 5.0);
    // A sine at half of full scale has an rms of 16383.5 / sqrt(2), about 11585.
    EXPECT_NEAR(test::rms(start), 0.5 * 32767 / std::sqrt(2.0), 1500.0);
    EXPECT_NEAR(stream->positionMs(), 500.0, 1.0);

    // Two seconds before the end: second 18 of a 20 s file, second 2 of a 4 s file. Both give 220
    // + 55 * 2 = 330 Hz. Starting at the half second, the quarter second read below stays inside
    // that one tone.
    const int second = c.seconds - 2;
    EXPECT_NEAR(stream->seek(second * 1000.0 + 500.0), second * 1000.0 + 500.0, 1.0);
    const auto later = render(*stream, kRate / 4);
    EXPECT_NEAR(test::estimateFrequency(later, kRate), 220.0 + 55.0 * (second % 16), 8.0);

    // Seeks are clamped to the stream; past the end nothing more is read.
    EXPECT_NEAR(stream->seek(1e9), stream->lengthMs(), 1.0);
    // Fewer than 8820 samples, a tenth of a second, may still come after a seek to the end.
    EXPECT_LT(render(*stream, kRate).size(), 2u * kRate / 10);
    EXPECT_EQ(stream->seek(-50.0), 0.0);
    EXPECT_EQ(static_cast<int>(render(*stream, 100).size()), 200);
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamDecoding,
                         ::testing::Values(StreamCase{"tone.ogg", 44100, 2, 20},
                                           StreamCase{"tone.mp3", 48000, 1, 20},
                                           StreamCase{"tone.opus", 48000, 2, 4},
                                           StreamCase{"tone.flac", 22050, 1, 4}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // Test names may hold only letters, digits and underscores, so
                             // "tone.ogg" becomes "ogg"; two files with the same extension would
                             // clash.
                             return name.substr(name.find('.') + 1);
                         });

TEST(StreamDecodingErrors, BadFilesAreRefusedWithAReason) {
    test::ScopedWorkDir dir;
    std::mt19937 random(5);
    std::string noise(20000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    test::writeFile("noise.ogg", noise);
    test::writeFile("empty.mp3", "");
    const std::string real = test::readFile(test::fixture("tone.ogg"));
    test::writeFile("cut.ogg", real.substr(0, 200));
    for (const char* file : {"missing.ogg", "noise.ogg", "empty.mp3", "cut.ogg"}) {
        std::string reason;
        EXPECT_EQ(SoundStream::open(file, kRate, reason), nullptr) << file;
        EXPECT_FALSE(reason.empty()) << file;
    }
    // A file damaged after its headers opens and plays what it can.
    std::string damaged = real;
    for (std::size_t i = 8000; i < damaged.size(); i += 97) {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    }
    test::writeFile("damaged.ogg", damaged);
    std::string reason;
    // A refusal is accepted too. 30 s is more than the 20 s tone holds, so reading goes on until
    // the source gives out, and the seek then goes back from there.
    if (auto stream = SoundStream::open("damaged.ogg", kRate, reason)) {
        render(*stream, 30 * kRate);
        stream->seek(5000.0);
        render(*stream, kRate);
    }
}

}  // namespace
}  // namespace halvane

namespace halvane {
namespace {

// Damaged copies of real files (bytes flipped, mostly in the headers; cut
// short; runs overwritten) either fail to load with a reason or play, seek
// and select orders without harm.
TEST(HostileMusic, DamagedFilesFailCleanlyOrPlay) {
    std::vector<std::filesystem::path> files = {
        test::fixture("halvane.mod"), test::fixture("tone.ogg"), test::fixture("tone.mp3"),
        test::fixture("tone.flac"), test::fixture("tone.opus")};
    if (const auto data = test::sharedTestData()) {
        for (const auto& entry : std::filesystem::directory_iterator(*data / "modules")) {
            files.push_back(entry.path());
        }
    }
    test::ScopedWorkDir dir;
    // One generator with a fixed seed serves the whole list, so adding a file or changing the
    // order changes the damage done to the files after it.
    std::mt19937 random(11);
    for (const auto& file : files) {
        const std::string original = test::readFile(file);
        ASSERT_FALSE(original.empty()) << file;
        const std::string extension = file.extension().string();
        const bool module = extension != ".ogg" && extension != ".mp3" && extension != ".flac" &&
                            extension != ".opus";
        for (int round = 0; round < 40; ++round) {
            std::string bytes = original;
            // Picks an index from 0 to limit - 1. A limit of 0 would wrap around to the largest
            // size, hence the check above that the file is not empty.
            auto at = [&](std::size_t limit) {
                return std::uniform_int_distribution<std::size_t>(0, limit - 1)(random);
            };
            switch (round % 3) {
                case 0:  // flips, three quarters of them in the first 2 KB
                    // Round 0 changes one byte, round 39 up to forty.
                    for (int i = 0; i < 1 + round; ++i) {
                        const std::size_t limit =
                            i % 4 == 3 ? bytes.size() : std::min<std::size_t>(2048, bytes.size());
                        bytes[at(limit)] = static_cast<char>(random());
                    }
                    break;
                case 1:
                    // The new length is 0 to size - 1, so at least one byte goes and the file can
                    // end up empty.
                    bytes.resize(at(bytes.size()));
                    break;
                default: {
                    const std::size_t start = at(bytes.size());
                    // Between 1 and 4096 bytes, cut down where the file ends so that the fill
                    // stays inside it.
                    const std::size_t length = std::min(bytes.size() - start, at(4096) + 1);
                    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), length,
                                static_cast<char>(0xff));
                }
            }
            const std::string name = "damaged" + extension;
            test::writeFile(name, bytes);
            std::string reason;
            if (module) {
                if (auto song = SoundSong::load(name, kRate, kMaxBytes, reason)) {
                    render(*song, kRate);
                    // max keeps the limit at 1 or more if a damaged song reports no orders.
                    song->setOrder(static_cast<int>(at(std::max(1, song->orderCount()))));
                    render(*song, kRate / 5);
                } else {
                    EXPECT_FALSE(reason.empty()) << file;
                }
            } else if (auto stream = SoundStream::open(name, kRate, reason)) {
                render(*stream, kRate);
                // Up to 29999 ms, so a seek can land beyond the end of the 4 s and 20 s tones.
                stream->seek(static_cast<double>(at(30000)));
                render(*stream, kRate / 5);
            } else {
                EXPECT_FALSE(reason.empty()) << file;
            }
        }
    }
}

}  // namespace
}  // namespace halvane
