// "asc" model files through both asc loaders, against a repository holding a
// few materials and a symbol of another type.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "../resources/FuzzInputFile.h"
#include "ModelFuzzing.h"
#include "base/Error.h"
#include "scene3d/GenModels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool filled = (halvane::fuzz::addModelSymbols(), true);
    (void)filled;
    halvane::fuzz::writeScratch(data, size);
    const std::string& file = halvane::fuzz::scratchFile();
    static halvane::Material material;
    try {
        if (auto mesh = halvane::GenModels::loadAsc(file, &material)) {
            halvane::fuzz::walkMesh(*mesh);
            halvane::fuzz::drawMesh(*mesh);
        }
    } catch (const halvane::error&) {
    }
    try {
        if (auto mesh = halvane::GenModels::loadAscMaterial(file)) {
            halvane::fuzz::walkMesh(*mesh);
            halvane::fuzz::drawMesh(*mesh);
        }
    } catch (const halvane::error&) {
    }
    return 0;
}
