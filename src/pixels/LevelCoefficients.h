#pragma once

// The translucency levels 0-31 as signed sums of thirteen packed terms, for
// the vector spans whose level changes from pixel to pixel. A level form is
// exactly such a sum, evaluated modulo 2^32, so a sum with per-lane
// coefficients equals the form bit for bit. Terms, in order: s, s/2, s/4,
// s/8, s/16, s/32, s', d, d/2, d/4, d/8, d/16, d/32 ((x/8)/4 equals x/32 and
// 2*(x/32) is twice it, channel by channel). Data only, built at compile time.

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace halvane {
namespace {

inline constexpr int kLevelTermCount = 13;
enum LevelTerm { S0, S1, S2, S3, S4, S5, SE, D0, D1, D2, D3, D4, D5 };

// Coefficients [term][level]; level 0 keeps d.
template <typename T>
struct LevelCoefficients {
    alignas(64) T c[kLevelTermCount][32] = {};

    constexpr void set(int level, std::initializer_list<std::pair<LevelTerm, int>> terms) {
        for (auto [t, v] : terms)
            c[t][level] = static_cast<T>(v);
    }
    constexpr LevelCoefficients() {
        set(0, {{D0, 1}});
        set(1, {{D0, 1}, {S5, 1}, {D5, -1}});
        set(2, {{D0, 1}, {S4, 1}, {D4, -1}});
        set(3, {{D0, 1}, {S4, 1}, {S5, 1}, {D4, -1}, {D5, -1}});
        set(4, {{D0, 1}, {S3, 1}, {D3, -1}});
        set(5, {{D0, 1}, {S3, 1}, {S5, 1}, {D3, -1}, {D5, -1}});
        set(6, {{D0, 1}, {S3, 1}, {S4, 1}, {D3, -1}, {D4, -1}});
        set(7, {{D0, 1}, {S2, 1}, {S5, -1}, {D2, -1}, {D5, 1}});
        set(8, {{S2, 1}, {D2, 3}});
        set(9, {{D0, 1}, {S2, 1}, {S5, 1}, {D2, -1}, {D5, -1}});
        set(10, {{D0, 1}, {S2, 1}, {S4, 1}, {D2, -1}, {D4, -1}});
        set(11, {{D0, 1}, {S1, 1}, {S3, -1}, {S5, -1}, {D1, -1}, {D3, 1}, {D5, 1}});
        set(12, {{S2, 1}, {S3, 1}, {D1, 1}, {D3, 1}});
        set(13, {{S1, 1}, {S5, -3}, {D1, 1}, {D5, 3}});
        set(14, {{S1, 1}, {S4, -1}, {D1, 1}, {D4, 1}});
        set(15, {{S1, 1}, {S5, -1}, {D1, 1}, {D5, 1}});
        set(16, {{S1, 1}, {D1, 1}});
        set(17, {{S1, 1}, {S5, 1}, {D1, 1}, {D5, -1}});
        set(18, {{S1, 1}, {S4, 1}, {D1, 1}, {D4, -1}});
        set(19, {{S1, 1}, {S5, 3}, {D1, 1}, {D5, -3}});
        set(20, {{S1, 1}, {S3, 1}, {D2, 1}, {D3, 1}});
        set(21, {{S0, 1}, {S1, -1}, {S3, 1}, {S5, 1}, {D1, 1}, {D3, -1}, {D5, -1}});
        set(22, {{SE, 1}, {S2, -1}, {S4, -1}, {D2, 1}, {D4, 1}});
        set(23, {{S0, 1}, {S2, -1}, {S5, -1}, {D2, 1}, {D5, 1}});
        set(24, {{S2, 3}, {D2, 1}});
        set(25, {{S0, 1}, {S2, -1}, {S5, 1}, {D2, 1}, {D5, -1}});
        set(26, {{SE, 1}, {S3, -1}, {S4, -1}, {D3, 1}, {D4, 1}});
        set(27, {{S0, 1}, {S3, -1}, {S5, -1}, {D3, 1}, {D5, 1}});
        set(28, {{S0, 1}, {S3, -1}, {D3, 1}});
        set(29, {{S0, 1}, {S4, -1}, {S5, -1}, {D4, 1}, {D5, 1}});
        set(30, {{S0, 1}, {S4, -1}, {D4, 1}});
        set(31, {{S0, 1}, {S5, -1}, {D5, 1}});
    }
};

constexpr LevelCoefficients<std::int8_t> kLevelCoefficients8;
constexpr LevelCoefficients<std::int32_t> kLevelCoefficients32;

}  // namespace
}  // namespace halvane
