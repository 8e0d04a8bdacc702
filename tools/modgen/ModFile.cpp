/*
 * Serialises an in-memory song into the byte layout of a 31-sample module: title, sample headers,
 * order table, tag, patterns, then sample data. The fields have fixed widths and no offsets are
 * stored, so the writing order is itself the format. Limits are checked as the bytes are built,
 * and a violation throws, so no partial result reaches the caller. The note helpers share one
 * numbering, in which a name becomes an index and the index a period.
 */
#include "ModFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace modgen {

namespace {

constexpr int kPeriods[kNotes] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // octave 1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // octave 2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // octave 3
};

// Writes exactly width bytes: longer names are cut, shorter ones padded with zeros, and a name
// that fills the field has no terminator.
void putName(std::vector<std::uint8_t>& out, const std::string& name, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    }
}

void put16be(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
}

}  // namespace

int notePeriod(int note) {
    if (note < 0 || note >= kNotes) {
        throw std::invalid_argument("note out of range");
    }
    return kPeriods[note];
}

int noteIndex(const char* name) {
    static const char* kNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                     "F#", "G-", "G#", "A-", "A#", "B-"};
    // The length is tested before the third character is read. Only octaves 1 to 3 exist in the
    // period table.
    if (name == nullptr || std::strlen(name) != 3 || name[2] < '1' || name[2] > '3') {
        return -1;
    }
    for (int i = 0; i < 12; ++i) {
        if (name[0] == kNames[i][0] && name[1] == kNames[i][1]) {
            // "C#3" gives 2 * 12 + 1 = 25, whose period is 202.
            return (name[2] - '1') * 12 + i;
        }
    }
    return -1;
}

std::vector<std::uint8_t> serialise(const ModSong& song) {
    if (song.samples.size() > 31 || song.orders.empty() || song.orders.size() > 128 ||
        song.patterns.empty() || song.patterns.size() > 64) {
        throw std::invalid_argument("song does not fit a module");
    }
    std::vector<std::uint8_t> out;
    putName(out, song.title, 20);
    // All 31 headers of 30 bytes are written whatever the sample count, since the order table must
    // start at a fixed position.
    for (std::size_t i = 0; i < 31; ++i) {
        if (i >= song.samples.size()) {
            putName(out, "", 22);
            put16be(out, 0);
            out.push_back(0);
            out.push_back(0);
            put16be(out, 0);
            // A loop length of one word is the format's way of saying that there is no loop.
            put16be(out, 1);
            continue;
        }
        const ModSample& s = song.samples[i];
        // Lengths and loop points are stored in 16-bit words, hence the even sizes; 131070 bytes
        // is 65535 words, the largest count the field holds.
        if (s.data.size() % 2 != 0 || s.data.size() > 131070 || s.volume < 0 || s.volume > 64 ||
            s.loopStart % 2 != 0 || s.loopLength % 2 != 0 ||
            static_cast<std::size_t>(s.loopStart + s.loopLength) > s.data.size()) {
            throw std::invalid_argument("bad sample " + s.name);
        }
        putName(out, s.name, 22);
        put16be(out, static_cast<int>(s.data.size() / 2));
        out.push_back(0);  // finetune
        out.push_back(static_cast<std::uint8_t>(s.volume));
        // A one-shot sample drops its loop start and gets the same 0 and 1 as an empty slot.
        put16be(out, s.loopLength > 0 ? s.loopStart / 2 : 0);
        put16be(out, s.loopLength > 0 ? s.loopLength / 2 : 1);
    }
    out.push_back(static_cast<std::uint8_t>(song.orders.size()));
    out.push_back(127);
    for (std::size_t i = 0; i < 128; ++i) {
        // Unused entries become 0, which passes the check below because the song has at least one
        // pattern.
        const int order = i < song.orders.size() ? song.orders[i] : 0;
        if (order < 0 || order >= static_cast<int>(song.patterns.size())) {
            throw std::invalid_argument("order names a missing pattern");
        }
        out.push_back(static_cast<std::uint8_t>(order));
    }
    // Going through a string leaves out the literal's terminating zero, which a loop over the
    // literal itself would write.
    for (char c : std::string("M.K.")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    for (const ModPattern& pattern : song.patterns) {
        for (const auto& row : pattern) {
            for (const ModCell& cell : row) {
                // Period 0 means no note. Note 0 with sample 17, effect 0xC and parameter 0x40 has
                // period 856 (0x358) and becomes the bytes 13 58 1C 40 in hex.
                const int period = cell.note >= 0 ? notePeriod(cell.note) : 0;
                // byte 0: sample high nibble | period bits 11-8; byte 1: period
                // bits 7-0; byte 2: sample low nibble | effect; byte 3: param.
                out.push_back(static_cast<std::uint8_t>((cell.sample & 0xf0) | (period >> 8)));
                out.push_back(static_cast<std::uint8_t>(period & 0xff));
                out.push_back(
                    static_cast<std::uint8_t>(((cell.sample & 0x0f) << 4) | (cell.effect & 0xf)));
                out.push_back(static_cast<std::uint8_t>(cell.param & 0xff));
            }
        }
    }
    // Sample data follows in header order without separators; a reader finds each start by adding
    // up the lengths before it.
    for (const ModSample& s : song.samples) {
        for (std::int8_t v : s.data) {
            out.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return out;
}

}  // namespace modgen
