#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modgen {

// A 4-channel ProTracker module ("M.K."), built in memory and serialised.
struct ModSample {
    std::string name;               // at most 22 characters
    std::vector<std::int8_t> data;  // signed 8-bit, even length, at most 131070 bytes
    int volume = 64;                // 0..64
    int loopStart = 0;              // bytes, even
    int loopLength = 0;             // bytes, even; 0 for a one-shot sample
};

struct ModCell {
    int note = -1;   // index into the period table (0 = C-1 ... 35 = B-3), -1 none
    int sample = 0;  // 1..31, 0 none
    int effect = 0;  // 0x0..0xF
    int param = 0;   // 0x00..0xFF
};

inline constexpr int kRows = 64;
inline constexpr int kChannels = 4;
inline constexpr int kNotes = 36;

using ModPattern = std::array<std::array<ModCell, kChannels>, kRows>;

struct ModSong {
    std::string title;               // at most 20 characters
    std::vector<ModSample> samples;  // at most 31
    std::vector<ModPattern> patterns;
    std::vector<int> orders;  // 1..128 pattern numbers
};

// The Amiga period of a note index (finetune 0).
int notePeriod(int note);
// A note index from a name such as "A-2" or "C#3"; -1 for anything else.
int noteIndex(const char* name);

// The module file's bytes; throws std::invalid_argument on a song that does not fit.
std::vector<std::uint8_t> serialise(const ModSong& song);

}  // namespace modgen
