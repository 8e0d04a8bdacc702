#include "io/PcxRunsScalar.h"

#include <cstring>

namespace halvane::scalar {

namespace {

// A run byte has both top bits set; its low six bits are the count.
constexpr std::uint8_t kRunFlags = 0xC0;
constexpr std::uint8_t kRunCount = 0x3F;

}  // namespace

bool decodePcxRuns(const std::uint8_t*& cursor, const std::uint8_t* end, std::uint8_t* out,
                   std::size_t count) {
    const std::uint8_t* p = cursor;
    std::size_t pos = 0;
    while (pos < count) {
        if (p == end) {
            return false;
        }
        const std::uint8_t c = *p++;
        if ((c & kRunFlags) != kRunFlags) {
            out[pos++] = c;
            continue;
        }
        if (p == end) {
            return false;
        }
        const std::uint8_t v = *p++;
        std::size_t n = c & kRunCount;
        if (n > count - pos) {
            n = count - pos;
        }
        std::memset(out + pos, v, n);
        pos += n;
    }
    cursor = p;
    return true;
}

}  // namespace halvane::scalar
