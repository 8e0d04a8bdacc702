#include "effects2d/discs/SpiralOrder.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace halvane {

namespace {

constexpr int kSide = 256;
constexpr int kHalfSide = 128;
constexpr double kKeyScale = 1048576.0;  // distances in 12.20 fixed point

// Address offsets per layer width, kept for the process.
std::map<int, std::unique_ptr<std::int32_t[]>>& offsetCache() {
    static std::map<int, std::unique_ptr<std::int32_t[]>> cache;
    return cache;
}

}  // namespace

SpiralOrder::SpiralOrder() {
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const int i = r * kSide + c;
            const int x = c - kHalfSide;
            const int y = r - kHalfSide;
            dx[i] = x;
            dy[i] = y;
            keys[i] = static_cast<std::int32_t>(std::sqrt(static_cast<double>(x * x + y * y)) *
                                                kKeyScale);
        }
    }
    sort(0, kEntries - 1);
}

// The quicksort whose exchanges fix the order of equally distant offsets:
// middle pivot, both scans stop on equal keys, recursion on the left part and
// a loop on the right part.
void SpiralOrder::sort(int low, int high) {
    while (true) {
        const std::int32_t pivot = keys[(low + high) / 2];
        int i = low;
        int j = high;
        do {
            while (keys[i] < pivot) {
                ++i;
            }
            while (keys[j] > pivot) {
                --j;
            }
            if (i > j) {
                break;
            }
            std::swap(keys[i], keys[j]);
            std::swap(dx[i], dx[j]);
            std::swap(dy[i], dy[j]);
            ++i;
            --j;
        } while (i <= j);
        if (low < j) {
            sort(low, j);
        }
        if (i < high) {
            low = i;
        } else {
            return;
        }
    }
}

const SpiralOrder& SpiralOrder::instance() {
    static const std::unique_ptr<SpiralOrder> table = std::make_unique<SpiralOrder>();
    return *table;
}

const std::int32_t* SpiralOrder::offsetsFor(int width) const {
    auto& cache = offsetCache();
    auto it = cache.find(width);
    if (it != cache.end()) {
        return it->second.get();
    }
    auto offsets = std::make_unique<std::int32_t[]>(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        offsets[i] = dy[i] * width + dx[i];
    }
    const std::int32_t* result = offsets.get();
    cache.emplace(width, std::move(offsets));
    return result;
}

}  // namespace halvane
