#pragma once

#include <cstdint>

namespace halvane {

// Every pixel offset (dx, dy) with dx, dy in -128 .. 127, sorted by increasing
// distance from the origin. A disc of N pixels is the first N entries; its
// soft edge is the entries that follow. Built once per process by the first
// shape and shared; the address offsets dy * width + dx are kept per width.
class SpiralOrder {
public:
    static constexpr int kEntries = 65536;

    // The shared table, built on first use.
    static const SpiralOrder& instance();

    // dy * width + dx for every entry, for layers of this width (built on the
    // first request for a width, then kept for the process).
    const std::int32_t* offsetsFor(int width) const;

    // trunc(sqrt(dx^2 + dy^2) * 2^20), sorted.
    std::int32_t keys[kEntries];
    // The offsets, sorted together with the keys.
    std::int32_t dx[kEntries];
    std::int32_t dy[kEntries];

    // Builds and sorts a table (instance() keeps one); public for benchmarks.
    SpiralOrder();
    SpiralOrder(const SpiralOrder&) = delete;
    SpiralOrder& operator=(const SpiralOrder&) = delete;

private:
    void sort(int low, int high);
};

}  // namespace halvane
