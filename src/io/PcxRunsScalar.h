#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane::scalar {

// The reference of decodePcxRuns (PcxRuns.h), one run at a time, with the
// same contract.
bool decodePcxRuns(const std::uint8_t*& cursor, const std::uint8_t* end, std::uint8_t* out,
                   std::size_t count);

}  // namespace halvane::scalar
