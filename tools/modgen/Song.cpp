/*
 * Builds a short tracker song from arithmetic and note tables alone. The sample functions compute
 * 8-bit waveforms, decaying drum sounds through render and short looped cycles through tone. A
 * Parts value says which instruments play, and pattern turns it into 64 rows of cells by way of
 * Writer, following the four chords bar by bar. makeDemoSong joins samples, patterns and playing
 * order. Cells refer to samples by number, so the Sample enumeration and the sample list must keep
 * the same order.
 */
#include "Song.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace modgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Playback rates of a sample at C-2 and C-3 (PAL clock / (2 * period)).
constexpr double kRateC2 = 7093789.2 / (2 * 428);
constexpr double kRateC3 = 7093789.2 / (2 * 214);

// Numbered from 1 in the order of song.samples in makeDemoSong; a new sample goes into both at the
// same position.
enum Sample { kKick = 1, kSnare, kHat, kBass, kLead, kArp, kCrash };

// A small deterministic noise source in -1..1.
class Noise {
public:
    double next() {
        // The generator relies on unsigned arithmetic wrapping at 32 bits. The top 24 bits divided
        // by 2^23 give 0 to just under 2, and the subtraction moves that to -1 to just under 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_ = 12345;
};

// The clamp is symmetric: 1.0 and anything above give 127, -1.0 and below give -127, and -128 is
// never produced.
std::int8_t to8(double v) {
    return static_cast<std::int8_t>(std::clamp(std::lround(v * 127.0), -127L, 127L));
}

// Calls shape once per sample in rising time order, which the drum shapes need because they carry
// phase or noise state from call to call. An odd length gets one zero byte more, so 995 would give
// 996 bytes.
std::vector<std::int8_t> render(int length, double rate, auto&& shape) {
    std::vector<std::int8_t> data(static_cast<std::size_t>(length + (length & 1)));
    for (int i = 0; i < length; ++i) {
        data[static_cast<std::size_t>(i)] = to8(shape(i / rate));
    }
    return data;
}

ModSample kick() {
    double phase = 0.0;
    ModSample s{"kick", {}, 64, 0, 0};
    s.data = render(static_cast<int>(0.3 * kRateC2), kRateC2, [&](double t) {
        const double f = 45.0 + 110.0 * std::exp(-t * 25.0);
        // The pitch falls from 155 Hz towards 45 Hz, so the phase is summed step by step; sin(2 *
        // pi * f * t) with a changing f would not follow that pitch.
        phase += 2.0 * kPi * f / kRateC2;
        return 0.95 * std::exp(-t * 9.0) * std::sin(phase);
    });
    return s;
}

ModSample snare() {
    Noise noise;
    ModSample s{"snare", {}, 48, 0, 0};
    s.data = render(static_cast<int>(0.22 * kRateC3), kRateC3, [&](double t) {
        return 0.6 * noise.next() * std::exp(-t * 18.0) +
               0.45 * std::sin(2.0 * kPi * 190.0 * t) * std::exp(-t * 30.0);
    });
    return s;
}

ModSample hat(const char* name, double seconds, double decay, int volume) {
    Noise noise;
    double last = 0.0;
    ModSample s{name, {}, volume, 0, 0};
    s.data = render(static_cast<int>(seconds * kRateC3), kRateC3, [&](double t) {
        const double n = noise.next();
        const double high = n - last;  // first difference: keeps the top end
        last = n;
        return 0.45 * high * std::exp(-t * decay);
    });
    return s;
}

// One looped cycle of `period` samples with harmonic amplitudes amps[n-1].
ModSample tone(const char* name, int period, int cycles, std::initializer_list<double> amps,
               int volume) {
    // The buffer holds whole cycles, and harmonic n repeats n times in each, so the end runs
    // smoothly into the start when looped. The bass takes 64 * 2 = 128 samples, the lead 32.
    std::vector<double> wave(static_cast<std::size_t>(period * cycles));
    double peak = 0.0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double x = 2.0 * kPi * static_cast<double>(i) / period;
        double v = 0.0;
        int n = 1;
        for (double a : amps) {
            v += a * std::sin(n * x);
            ++n;
        }
        wave[i] = v;
        peak = std::max(peak, std::abs(v));
    }
    ModSample s{name, {}, volume, 0, 0};
    for (double v : wave) {
        // Dividing by the measured peak puts the loudest sample at 0.85, which to8 turns into 108,
        // whatever the harmonics add up to. At least one amplitude must be non-zero, or peak stays
        // 0.
        s.data.push_back(to8(0.85 * v / peak));
    }
    s.loopStart = 0;
    s.loopLength = static_cast<int>(s.data.size());
    return s;
}

// Refers to the caller's pattern, which must outlive it. put replaces the whole cell, while effect
// keeps the cell's note and sample.
struct Writer {
    ModPattern& p;
    void put(int row, int channel, const char* note, int sample, int effect = 0, int param = 0) {
        const int index = noteIndex(note);
        if (index < 0) {
            throw std::invalid_argument(std::string("bad note ") + note);
        }
        p[static_cast<std::size_t>(row)][static_cast<std::size_t>(channel)] =
            ModCell{index, sample, effect, param};
    }
    void effect(int row, int channel, int effect, int param) {
        ModCell& c = p[static_cast<std::size_t>(row)][static_cast<std::size_t>(channel)];
        c.effect = effect;
        c.param = param;
    }
};

constexpr int kDrums = 0;
constexpr int kPercussion = 1;
constexpr int kBassChannel = 2;
constexpr int kLeadChannel = 3;

// The chord of each bar: bass root, octave, fifth; arpeggio root and shape.
struct Chord {
    const char* root;
    const char* octave;
    const char* fifth;
    const char* arpRoot;
    int arp;  // 0xy: +x and +y semitones
};
// 0x37 adds 3 and 7 semitones to the root, a minor triad; 0x47 adds 4 and 7, a major one.
constexpr Chord kChords[4] = {
    {"A-1", "A-2", "E-2", "A-2", 0x37},  // A minor
    {"F-1", "F-2", "C-2", "F-2", 0x47},  // F major
    {"C-2", "C-3", "G-2", "C-3", 0x47},  // C major
    {"G-1", "G-2", "D-2", "G-2", 0x47},  // G major
};

struct Note {
    int row;
    const char* note;
};
using Melody = std::vector<std::vector<Note>>;  // per bar

const Melody kMelodyA = {
    {{0, "A-2"}, {6, "C-3"}, {8, "E-3"}, {12, "D-3"}, {14, "C-3"}},
    {{0, "A-2"}, {6, "C-3"}, {8, "F-3"}, {12, "E-3"}, {14, "C-3"}},
    {{0, "G-2"}, {6, "C-3"}, {8, "E-3"}, {12, "G-3"}, {14, "E-3"}},
    {{0, "D-3"}, {6, "B-2"}, {8, "G-2"}, {12, "B-2"}, {14, "D-3"}},
};
const Melody kMelodyB = {
    {{0, "E-3"}, {4, "D-3"}, {6, "C-3"}, {8, "B-2"}, {10, "C-3"}, {12, "A-2"}},
    {{0, "F-3"}, {4, "E-3"}, {6, "C-3"}, {8, "A-2"}, {12, "C-3"}},
    {{0, "E-3"}, {4, "G-3"}, {6, "E-3"}, {8, "C-3"}, {12, "D-3"}, {14, "E-3"}},
    {{0, "D-3"}, {4, "B-2"}, {8, "G-2"}, {10, "A-2"}, {12, "B-2"}},
};

struct Parts {
    bool kick = true;
    bool snare = true;
    bool hats = true;
    bool busyHats = false;
    bool crash = false;
    bool pluckedBass = true;
    bool arp = false;
    const Melody* melody = nullptr;
    int quietLastBar = false;  // outro: drums rest in the last bar
};

ModPattern pattern(const Parts& parts) {
    ModPattern p{};
    Writer w{p};
    for (int bar = 0; bar < 4; ++bar) {
        const int base = bar * 16;
        const Chord& chord = kChords[bar];
        const bool drums = !(parts.quietLastBar && bar == 3);
        for (int beat = 0; beat < 4 && drums; ++beat) {
            const int row = base + beat * 4;
            if (parts.kick) {
                w.put(row, kDrums, "C-2", kKick);
            }
            if (parts.snare && (beat == 1 || beat == 3)) {
                w.put(row, kPercussion, "C-3", kSnare);
            }
            if (parts.hats) {
                w.put(row + 2, kPercussion, "C-3", kHat);
                if (parts.busyHats) {
                    // Effect C sets the volume, here 0x14 = 20 against the hat's own 36, so these
                    // extra hats are softer than the off-beat ones.
                    w.put(row + 1, kPercussion, "C-3", kHat, 0xC, 0x14);
                    w.put(row + 3, kPercussion, "C-3", kHat, 0xC, 0x14);
                }
            }
        }
        if (parts.pluckedBass) {
            const Note bassLine[] = {{0, chord.root},   {3, chord.root},   {6, chord.octave},
                                     {8, chord.root},   {10, chord.fifth}, {12, chord.root},
                                     {14, chord.octave}};
            for (const Note& n : bassLine) {
                w.put(base + n.row, kBassChannel, n.note, kBass, 0xA, 0x01);
            }
        } else {
            w.put(base, kBassChannel, chord.root, kBass);
            w.put(base + 8, kBassChannel, chord.root, kBass, 0xA, 0x01);
        }
        if (parts.arp) {
            w.put(base, kLeadChannel, chord.arpRoot, kArp, 0x0, chord.arp);
            // An arpeggio sounds only on rows that carry its effect, so the other 15 rows repeat
            // it without striking a new note.
            for (int row = base + 1; row < base + 16; ++row) {
                w.effect(row, kLeadChannel, 0x0, chord.arp);
            }
        } else if (parts.melody != nullptr) {
            for (const Note& n : (*parts.melody)[static_cast<std::size_t>(bar)]) {
                w.put(base + n.row, kLeadChannel, n.note, kLead, 0xA, 0x01);
            }
        }
    }
    if (parts.crash) {
        w.put(0, kPercussion, "C-3", kCrash);
    }
    if (parts.quietLastBar) {
        // In the outro this replaces melody A's D-3 at the start of the last bar, while the effect
        // on row 56 leaves the note there in place.
        w.put(48, kLeadChannel, "A-2", kLead);
        w.effect(56, kLeadChannel, 0xA, 0x01);
    }
    return p;
}

}  // namespace

ModSong makeDemoSong() {
    ModSong song;
    song.title = "halvane theme";
    song.samples = {
        kick(),
        snare(),
        hat("hat", 0.06, 70.0, 36),
        tone("bass", 64, 2, {1.0, 0.5, 0.33, 0.25, 0.2, 0.12, 0.08, 0.05}, 56),
        tone("lead", 32, 1, {1.0, 0.25, 0.33, 0.08, 0.12}, 44),
        tone("arp", 32, 1, {1.0, 0.0, 0.11, 0.0, 0.04}, 34),
        hat("crash", 0.6, 5.0, 40),
    };
    Parts intro;
    intro.snare = false;
    intro.hats = false;
    Parts groove;
    groove.arp = true;
    groove.crash = true;
    Parts verse;
    verse.melody = &kMelodyA;
    verse.crash = true;
    Parts answer;
    answer.melody = &kMelodyB;
    answer.busyHats = true;
    Parts breakdown;
    breakdown.kick = false;
    breakdown.snare = false;
    breakdown.busyHats = true;
    breakdown.pluckedBass = false;
    breakdown.arp = true;
    Parts outro;
    outro.melody = &kMelodyA;
    outro.quietLastBar = true;
    song.patterns = {pattern(intro),  pattern(groove),    pattern(verse),
                     pattern(answer), pattern(breakdown), pattern(outro)};
    // Speed 6, 125 BPM: a row is 0.12 s, a pattern 7.68 s; eight orders make
    // about one minute.
    ModCell& first = song.patterns[0][0][kLeadChannel];
    // Effect F sets the speed for values below 0x20 and the tempo from there on: 0x06 is six ticks
    // a row, 0x7D is 125 BPM. A cell holds one effect, hence two rows. The intro has neither
    // melody nor arpeggio, so both cells are free.
    first.effect = 0xF;
    first.param = 0x06;
    ModCell& tempo = song.patterns[0][1][kLeadChannel];
    tempo.effect = 0xF;
    tempo.param = 0x7D;
    song.orders = {0, 1, 2, 3, 4, 2, 3, 5};
    return song;
}

}  // namespace modgen
