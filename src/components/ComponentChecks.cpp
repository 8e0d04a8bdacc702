/*
 * Guards component constructors against layers whose size would lead a later run outside their
 * pixels. Each check returns silently when the layer fits and otherwise throws through
 * rejectParameters, so a constructor can call several in a row and the first failure ends it.
 */
#include "components/ComponentChecks.h"

#include <string>

namespace halvane {

namespace {

// "<role> <name> (WxH)".
std::string named(const CheckedLayer& l) {
    return std::string(l.role) + " " + describe(l.name, l.layer);
}

// A layer without pixels or with a side of zero or less counts as empty. Testing the sides first
// also keeps a negative one from turning into a huge unsigned value in the product below.
std::size_t pixelsOf(const Layer& layer) {
    if (layer.pixels == nullptr || layer.width <= 0 || layer.height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
}

}  // namespace

void requireLayerSize(const Sequencer& sequencer, const char* component, const CheckedLayer& l,
                      int minWidth, int minHeight) {
    if (l.layer.pixels == nullptr || l.layer.width < minWidth || l.layer.height < minHeight) {
        rejectParameters(sequencer, component,
                         named(l) + " must be at least " + std::to_string(minWidth) + "x" +
                             std::to_string(minHeight));
    }
}

void requireTarget(const Sequencer& sequencer, const char* component, const CheckedLayer& l,
                   int maxSide) {
    // Runs first so that a missing or empty layer is reported as too small; the upper limit is
    // then tested on real dimensions.
    requireLayerSize(sequencer, component, l, 1, 1);
    if (l.layer.width > maxSide || l.layer.height > maxSide) {
        rejectParameters(
            sequencer, component,
            named(l) + " must be at most " + std::to_string(maxSide) + " pixels a side");
    }
}

void requireTexels(const Sequencer& sequencer, const char* component, const CheckedLayer& l,
                   std::size_t count) {
    if (pixelsOf(l.layer) < count) {
        rejectParameters(sequencer, component,
                         named(l) + " must hold at least " + std::to_string(count) + " pixels");
    }
}

void requirePixelsOf(const Sequencer& sequencer, const char* component, const CheckedLayer& l,
                     const CheckedLayer& reference) {
    // The null test is needed on its own: against an empty reference both counts are 0, and the
    // comparison alone would let a layer without pixels through.
    if (l.layer.pixels == nullptr || pixelsOf(l.layer) < pixelsOf(reference.layer)) {
        rejectParameters(sequencer, component,
                         named(l) + " holds fewer pixels than " + named(reference));
    }
}

void requireSameSize(const Sequencer& sequencer, const char* component, const CheckedLayer& l,
                     const CheckedLayer& reference) {
    // Equal pixel counts are not enough here: 320x200 and 200x320 both hold 64000 pixels but are
    // rejected.
    if (l.layer.pixels == nullptr || l.layer.width != reference.layer.width ||
        l.layer.height != reference.layer.height) {
        rejectParameters(sequencer, component,
                         named(l) + " must have the size of " + named(reference));
    }
}

}  // namespace halvane
