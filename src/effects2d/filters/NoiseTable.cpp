/*
 * Builds a table of short random displacements, stored as offsets into a layer of one fixed size,
 * and uses it to scatter the pixels of a source. The constructor fills the table once; refill
 * continues from the stored seed, so a second call gives other offsets.
 */
#include "effects2d/filters/NoiseTable.h"

#include <cmath>

#include "pixels/Layer.h"
#include "pixels/NoiseSource.h"

namespace halvane {

namespace {

constexpr double kInverse16 = 1.0 / 65535.0;

}  // namespace

NoiseTable::NoiseTable(int w, int h) : width(w), height(h) {
    refill(0.5f, 1.5f);
}

void NoiseTable::refill(float minimum, float spread) {
    // The angles are whole radians, 0 .. 6.
    static const struct Trig {
        double sine[7], cosine[7];
        Trig() {
            for (int a = 0; a < 7; ++a) {
                sine[a] = std::sin(static_cast<double>(a));
                cosine[a] = std::cos(static_cast<double>(a));
            }
        }
    } trig;
    const long long count = static_cast<long long>(width) * height;
    for (int e = 0; e < kEntries; ++e) {
        seed = nextRandom(seed);
        // A seed of 65535 gives 6.28, cut to 6, the last index of the trig tables.
        const int angle = static_cast<int>(seed * kInverse16 * 6.2831854820251465);
        seed = nextRandom(seed);
        // With spread 1.5 the truncated part is 0 or 1, so the radius is 0.5 or 1.5.
        const double radius = std::trunc(seed * kInverse16 * spread) + minimum;
        const long long dy = Layer::truncateToInt(radius * trig.sine[angle]);
        const long long dx = Layer::truncateToInt(radius * trig.cosine[angle]);
        // The remainder keeps the sign of the offset: in a 100 x 50 layer, dy = -1 and dx = 0 give
        // -100, stored as 4900.
        const long long offset = (dy * width + dx) % count;
        offsets[e] = static_cast<std::int32_t>(offset < 0 ? offset + count : offset);
    }
}

void NoiseTable::remap(std::uint32_t* target, const std::uint32_t* source) const {
    const int count = width * height;
    for (int i = 0; i < count; ++i) {
        // The mask replaces a modulo and works because kEntries is a power of two.
        int o = offsets[(start + i) & (kEntries - 1)] + i;
        // Offset and i are both below count, so one subtraction is enough to wrap the sum.
        if (o >= count) {
            o -= count;
        }
        target[i] = source[o];
    }
}

}  // namespace halvane
