#pragma once

#include <cstdint>

namespace halvane {

struct Polygon;

// sortKey = nearest integer of 10920 * (invZ of corners 0, 1 and 2): near
// polygons get large keys.
void computeSortKey(Polygon& polygon);

// Stable two-pass byte radix sort of list by the low 16 bits of sortKey,
// ascending (far to near); scratch holds count pointers. At most
// FrameLists::kMaxCollected polygons are sorted.
void sortByDepth(Polygon** list, Polygon** scratch, int count);

}  // namespace halvane
