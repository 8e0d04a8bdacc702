/*
 * Moves heat up two rows per pass, in place and from the top down, so a pass reads rows that no
 * earlier pass has written.
 */
#include "effects2d/plasma/FireState.h"

#include <cstddef>

namespace halvane::scalar {

void riseFire(std::uint8_t* pixels, int width, int height) {
    const int w = width;
    const int passes = (height - 4) / 2;
    for (int p = 0; p < passes; ++p) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(2 * p + 1) * w;
        for (int x = 0; x < w; ++x) {
            // Column -1 and column W reach into the neighbouring rows.
            const int below4 = row[4 * w + x];
            int s = (row[2 * w + x - 1] + row[2 * w + x] + row[2 * w + x + 1] + below4) >> 2;
            // Four bytes of 40 give s = 40, cooled to 39; an s of 1 stays 1.
            if (s > 1) {
                s -= 1;
            }
            row[x] = static_cast<std::uint8_t>(s);
            row[w + x] = static_cast<std::uint8_t>((s + below4) >> 1);
        }
    }
}

}  // namespace halvane::scalar
