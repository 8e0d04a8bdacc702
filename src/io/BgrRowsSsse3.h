#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane::ssse3 {

// SSSE3 version of convertBgrRows (BgrRows.h), four pixels per byte shuffle;
// callable only when CpuFeatures::ssse3 is set. Same results as the scalar
// reference.
void convertBgrRows(const std::uint8_t* rows, std::size_t pitch, int width, int height,
                    std::uint32_t* pixels);

}  // namespace halvane::ssse3
