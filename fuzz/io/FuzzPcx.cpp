/*
 * Decodes the input as a PCX picture straight from memory and, on success, reads each pixel back
 * through a volatile sum that the optimiser must keep.
 */
#include <cstddef>
#include <cstdint>

#include "io/PcxDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    halvane::IndexedPicture picture;
    if (halvane::decodePcx({data, size}, picture)) {
        // Every pixel must have been written.
        volatile std::uint32_t sum = 0;
        for (std::size_t i = 0; i < picture.pixelCount(); ++i) {
            sum = sum + picture.pixels[i];
        }
    }
    return 0;
}
