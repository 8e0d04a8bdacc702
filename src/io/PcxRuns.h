#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane {

// PCX run-length data to `count` pixel bytes at `out`, taken as one stream:
// a byte with both top bits set repeats the byte after it as many times as its
// low six bits say (0 to 63), any other byte is one pixel. A run that would
// pass the end of the picture stops there. Returns false when the data in
// [cursor, end) ends before `count` pixels are out; otherwise moves `cursor`
// past the data used. Writes nothing outside out[0, count). Each call runs
// the widest variant built for the processor; all give the results of the
// plain reference in PcxRunsScalar.h.
bool decodePcxRuns(const std::uint8_t*& cursor, const std::uint8_t* end, std::uint8_t* out,
                   std::size_t count);

}  // namespace halvane
