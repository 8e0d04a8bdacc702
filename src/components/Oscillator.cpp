/*
 * Computes the wobble from t alone, keeping no state between calls.
 */
#include "components/Oscillator.h"

#include <cmath>

namespace halvane {

float Oscillator::sample(float t) const {
    return amplitude * std::sin(std::cos(frequency * t) + t);
}

}  // namespace halvane
