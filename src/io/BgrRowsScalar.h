#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane::scalar {

// The reference of convertBgrRows (BgrRows.h), with the same contract.
void convertBgrRows(const std::uint8_t* rows, std::size_t pitch, int width, int height,
                    std::uint32_t* pixels);

}  // namespace halvane::scalar
