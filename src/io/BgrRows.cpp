#include "io/BgrRows.h"

#include "base/CpuFeatures.h"
#include "io/BgrRowsScalar.h"
#include "io/BgrRowsSsse3.h"

namespace halvane {

void convertBgrRows(const std::uint8_t* rows, std::size_t pitch, int width, int height,
                    std::uint32_t* pixels) {
    // SSE2 has no byte shuffle: without SSSE3 the scalar loop is the fastest.
    static const auto convert =
        CpuFeatures::instance().ssse3 ? ssse3::convertBgrRows : scalar::convertBgrRows;
    convert(rows, pitch, width, height, pixels);
}

}  // namespace halvane
