#include "engine3d/DepthSort.h"

#include <cmath>

#include "engine3d/Polygon.h"
#include "engine3d/ProjectedVertex.h"

namespace halvane {

namespace {

// One stable counting pass by the byte of the key at shift.
void radixPass(Polygon* const* from, Polygon** to, int count, int shift) {
    int offsets[256] = {};
    for (int i = 0; i < count; ++i) {
        ++offsets[(from[i]->sortKey >> shift) & 0xFF];
    }
    int sum = 0;
    for (int& offset : offsets) {
        const int n = offset;
        offset = sum;
        sum += n;
    }
    for (int i = 0; i < count; ++i) {
        to[offsets[(from[i]->sortKey >> shift) & 0xFF]++] = from[i];
    }
}

}  // namespace

void computeSortKey(Polygon& polygon) {
    const float sum =
        polygon.vertices[0]->invZ + polygon.vertices[1]->invZ + polygon.vertices[2]->invZ;
    // invZ is at most 1 inside the view, so the key stays within 16 bits.
    polygon.sortKey = static_cast<std::int32_t>(std::lrint(10920.0f * sum));
}

void sortByDepth(Polygon** list, Polygon** scratch, int count) {
    radixPass(list, scratch, count, 0);
    radixPass(scratch, list, count, 8);
}

}  // namespace halvane
