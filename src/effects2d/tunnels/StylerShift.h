#pragma once

#include <cstdint>

namespace halvane {

// The styler tunnel bends its radial table by depth: every depth row v of
// the table gets its own angle shift, rebuilt each frame.

inline constexpr int kStylerShiftRows = 256;

// shift[v] for time t (256 entries): the sum of four sine terms whose phase
// follows the whole seconds of t, scaled by an amplitude that breathes with
// t. Far-off or non-finite times start the depths at 0.
void buildStylerShift(std::int32_t* shift, float t);

// destination[i] = map[(e + shift[(e >> 8) & 255]) & 0xFFFF], e = entries[i]:
// the texel of the bent angle, the block bits dropped. map holds 65536
// texels.
void stylerFetch(std::uint32_t* destination, const std::uint32_t* map, const std::uint32_t* entries,
                 const std::int32_t* shift, int count);

}  // namespace halvane
