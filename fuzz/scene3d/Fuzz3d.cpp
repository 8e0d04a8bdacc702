// "3d" model files through load3d.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "../resources/FuzzInputFile.h"
#include "ModelFuzzing.h"
#include "base/Error.h"
#include "scene3d/GenModels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    halvane::fuzz::writeScratch(data, size);
    // Shared by all inputs; being static, it outlives each mesh built with its address.
    static halvane::Material material;
    try {
        // A null mesh is skipped, and a halvane::error, here or while walking or drawing, ends the
        // input normally.
        if (auto mesh = halvane::GenModels::load3d(halvane::fuzz::scratchFile(), &material)) {
            halvane::fuzz::walkMesh(*mesh);
            halvane::fuzz::drawMesh(*mesh);
        }
    } catch (const halvane::error&) {
    }
    return 0;
}
