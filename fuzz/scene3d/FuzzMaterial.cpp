// Material files read against a repository holding one symbol of each kind
// a material can name (and a few of the wrong kinds).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzInputFile.h"
#include "base/Error.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"
#include "scene3d/MaterialReader.h"
#include "scene3d/SceneSymbols.h"

namespace {

void fillRepository() {
    using namespace halvane;
    Repository& repository = Repository::instance();
    repository.add(std::make_unique<ColorSymbol>(Color{0x00FF8000}), "tint");
    repository.add(std::make_unique<Layer32bppSymbol>(std::make_unique<Layer32bpp>(16, 16)), "tex");
    repository.add(std::make_unique<Layer8bppSymbol>(std::make_unique<Layer8bpp>(16, 16)), "idx");
    repository.add(std::make_unique<PaletteSymbol>(std::make_unique<Palette>()), "pal");
    repository.add(std::make_unique<SceneSymbol>(), "scene");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs on the first input alone, and the comma operator turns the void
    // call into a value. The symbols then stay for all later inputs, so none is added twice.
    static const bool filled = (fillRepository(), true);
    (void)filled;
    halvane::fuzz::writeScratch(data, size);
    // A malformed file may end in halvane::error and nothing else: an exception of another type
    // leaves the function and stops the fuzzer.
    try {
        const std::unique_ptr<halvane::Material> material =
            halvane::readMaterialFile(halvane::fuzz::scratchFile());
        // Storing into a volatile keeps the compiler from dropping the two reads, so a sanitizer
        // can see a bad material pointer.
        volatile int sink = material->rendu + material->id;
        (void)sink;
    } catch (const halvane::error&) {
    }
    return 0;
}
