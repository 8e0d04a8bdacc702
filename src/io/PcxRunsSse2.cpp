#include "io/PcxRunsSse2.h"

#include <emmintrin.h>

#include "io/PcxRunsScalar.h"

namespace halvane::sse2 {

namespace {

constexpr std::uint8_t kRunFlags = 0xC0;
constexpr std::uint8_t kRunCount = 0x3F;
// Room for a whole run written as four 16-byte stores.
constexpr std::size_t kFastRunRoom = 64;

}  // namespace

bool decodePcxRuns(const std::uint8_t*& cursor, const std::uint8_t* end, std::uint8_t* out,
                   std::size_t count) {
    const std::uint8_t* p = cursor;
    std::size_t pos = 0;
    // While a full 64-byte store fits, runs are written without a length check.
    while (pos + kFastRunRoom <= count && end - p >= 2) {
        const std::uint8_t c = *p++;
        if ((c & kRunFlags) != kRunFlags) {
            out[pos++] = c;
            continue;
        }
        const __m128i v = _mm_set1_epi8(static_cast<char>(*p++));
        std::uint8_t* dst = out + pos;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 32), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 48), v);
        pos += c & kRunCount;
    }
    // The last runs, which must not write past the end of the picture.
    const std::uint8_t* rest = p;
    if (!scalar::decodePcxRuns(rest, end, out + pos, count - pos)) {
        return false;
    }
    cursor = rest;
    return true;
}

}  // namespace halvane::sse2
