#include "io/PcxRuns.h"

#include "io/PcxRunsSse2.h"

namespace halvane {

// SSE2 is the x86-64 baseline: the vector runs need no processor check.
bool decodePcxRuns(const std::uint8_t*& cursor, const std::uint8_t* end, std::uint8_t* out,
                   std::size_t count) {
    return sse2::decodePcxRuns(cursor, end, out, count);
}

}  // namespace halvane
