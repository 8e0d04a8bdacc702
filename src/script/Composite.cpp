#include "script/Composite.h"

#include <limits>

#include "io/TextParser.h"

namespace halvane {

namespace {

// The inner sequencer sits one level deeper than the one reading the line
// and gets its registry the same way that one's composites do.
std::unique_ptr<Sequencer> makeInner(Sequencer& outer, TextParser& parser) {
    auto inner = std::make_unique<Sequencer>(parser.readToken(), outer.innerFiller(),
                                             outer.nestingDepth() + 1);
    if (outer.innerFiller()) {
        outer.innerFiller()(inner->registry());
    }
    return inner;
}

}  // namespace

Composite::Composite(Sequencer& outer, TextParser& parser) : inner_(makeInner(outer, parser)) {}

void Composite::run(float localTime) {
    inner_->run(localTime);
}

FrameDependentComposite::FrameDependentComposite(Sequencer& outer, TextParser& parser)
    : inner_(makeInner(outer, parser)) {
    const float fps = parser.readFloat();
    // fps 0 gives an infinite period: the inner script never runs.
    period_ = fps == 0.0f ? std::numeric_limits<float>::infinity()
                          : static_cast<float>(1.0 / static_cast<double>(fps));
}

void FrameDependentComposite::run(float localTime) {
    if (localTime - lastRunTime_ > period_) {
        lastRunTime_ = localTime;
        inner_->run(localTime);
    }
}

}  // namespace halvane
