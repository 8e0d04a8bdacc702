#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane::sse2 {

// SSE2 version of decodePcxRuns (PcxRuns.h, x86-64 baseline): while a whole
// run of 63 fits before the end of the picture, a run is written as four
// 16-byte stores without a length check. Same results as the scalar reference.
bool decodePcxRuns(const std::uint8_t*& cursor, const std::uint8_t* end, std::uint8_t* out,
                   std::size_t count);

}  // namespace halvane::sse2
