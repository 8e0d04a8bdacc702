/*
 * Turns a failed size check into a log entry and an exception. requireLayerSize builds the text
 * with the actual and the needed size, and failEffect logs it and throws.
 */
#include "effects2d/EffectCheck.h"

#include "base/Error.h"
#include "base/LogStream.h"
#include "pixels/Layer.h"

namespace halvane {

void failEffect(const char* className, const std::string& what) {
    const std::string message = std::string(className) + " : " + what;
    // Logged before the throw, so the text is recorded whatever the catcher does with the
    // exception.
    logErrorBlock("Fatal: ", message);
    throw error(message);
}

void requireLayerSize(const char* className, const char* role, const Layer& layer, int minWidth,
                      int minHeight) {
    // A layer without pixel memory fails as well, even if the size in the message would be
    // sufficient.
    if (layer.pixels == nullptr || layer.width < minWidth || layer.height < minHeight) {
        failEffect(className, std::string(role) + " is " + std::to_string(layer.width) + " x " +
                                  std::to_string(layer.height) + ", needs at least " +
                                  std::to_string(minWidth) + " x " + std::to_string(minHeight));
    }
}

}  // namespace halvane
