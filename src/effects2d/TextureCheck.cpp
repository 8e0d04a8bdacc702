/*
 * Checks layer sizes and reports failures through failEffect, which throws, so a normal return
 * means that the condition holds. The three checks cover a minimum pixel count, an exact size and
 * a maximum side.
 */
#include "effects2d/TextureCheck.h"

#include <string>

#include "effects2d/EffectCheck.h"
#include "pixels/Layer.h"

namespace halvane {

namespace {

std::string sizeOf(const char* role, const Layer& layer) {
    return std::string(role) + " is " + std::to_string(layer.width) + " x " +
           std::to_string(layer.height);
}

}  // namespace

void requireTexels(const char* className, const char* role, const Layer& layer,
                   std::size_t texels) {
    // Only the product of the sides counts: for 65536 texels, 512 x 128 passes as well as 256 x
    // 256. The sides are tested for being positive first, since a negative one would become huge
    // as size_t, and the casts come before the multiplication so that it is not done in int.
    if (layer.pixels == nullptr || layer.width <= 0 || layer.height <= 0 ||
        static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height) < texels) {
        failEffect(className,
                   sizeOf(role, layer) + ", needs at least " + std::to_string(texels) + " pixels");
    }
}

void requireSameSize(const char* className, const char* role, const Layer& layer,
                     const char* referenceRole, const Layer& reference) {
    // Both sides have to match; an equal pixel count in another shape, such as 128 x 512 against
    // 512 x 128, is refused.
    if (layer.pixels == nullptr || layer.width != reference.width ||
        layer.height != reference.height) {
        failEffect(className, sizeOf(role, layer) + ", needs the size of " +
                                  std::string(referenceRole) + " (" +
                                  std::to_string(reference.width) + " x " +
                                  std::to_string(reference.height) + ")");
    }
}

void requireTarget(const char* className, const char* role, const Layer& layer, int maxSide) {
    // Rejects empty layers first, so the test below has only the upper limit left to check.
    requireLayerSize(className, role, layer, 1, 1);
    if (layer.width > maxSide || layer.height > maxSide) {
        failEffect(className,
                   sizeOf(role, layer) + ", at most " + std::to_string(maxSide) + " pixels a side");
    }
}

}  // namespace halvane
