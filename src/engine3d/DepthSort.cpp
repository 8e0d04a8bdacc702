#include "engine3d/DepthSort.h"

#include <emmintrin.h>

#include "engine3d/FrameLists.h"
#include "engine3d/Polygon.h"
#include "engine3d/ProjectedVertex.h"

namespace halvane {

namespace {

// The keys travel beside the pointers, so that neither pass reads a polygon.
std::uint16_t keys[FrameLists::kMaxCollected];
std::uint16_t scratchKeys[FrameLists::kMaxCollected];

// One stable counting pass by the byte of the keys at shift.
void radixPass(Polygon* const* from, const std::uint16_t* fromKeys, Polygon** to,
               std::uint16_t* toKeys, const int* counts, int count, int shift) {
    int offsets[256];
    int sum = 0;
    for (int b = 0; b < 256; ++b) {
        offsets[b] = sum;
        sum += counts[b];
    }
    for (int i = 0; i < count; ++i) {
        const int slot = offsets[(fromKeys[i] >> shift) & 0xFF]++;
        to[slot] = from[i];
        toKeys[slot] = fromKeys[i];
    }
}

}  // namespace

void computeSortKey(Polygon& polygon) {
    const float sum =
        polygon.vertices[0]->invZ + polygon.vertices[1]->invZ + polygon.vertices[2]->invZ;
    // Nearest integer (ties to even, the default rounding); invZ is at most 1
    // inside the view, so the key stays within 16 bits.
    polygon.sortKey = _mm_cvtss_si32(_mm_set_ss(10920.0f * sum));
}

void sortByDepth(Polygon** list, Polygon** scratch, int count) {
    if (count > FrameLists::kMaxCollected) {
        count = FrameLists::kMaxCollected;
    }
    int low[256] = {};
    int high[256] = {};
    for (int i = 0; i < count; ++i) {
        const auto key = static_cast<std::uint16_t>(list[i]->sortKey);
        keys[i] = key;
        ++low[key & 0xFF];
        ++high[key >> 8];
    }
    radixPass(list, keys, scratch, scratchKeys, low, count, 0);
    radixPass(scratch, scratchKeys, list, keys, high, count, 8);
}

}  // namespace halvane
