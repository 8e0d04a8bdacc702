#include "components3d/SetFov.h"

#include <numbers>

#include "components3d/StaticFov.h"
#include "pixels/Layer.h"
#include "resources/Parameters.h"

namespace halvane {

SetFov::SetFov(TextParser& parser) : degrees_(aquireKeytrackFloat(parser)) {}

void SetFov::run(float t) {
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    // Saturates instead of overflowing on a wild track value.
    staticFov() = Layer::truncateToInt(degrees_->evaluate(t) * kRadiansPerDegree);
}

}  // namespace halvane
