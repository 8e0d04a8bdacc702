#pragma once

#include <memory>
#include <span>

#include "script/Component.h"
#include "script/Sequencer.h"

namespace halvane {

// A component whose work is a whole timeline script: it owns a full inner
// sequencer (with its own registry) and runs it at the composite's local time.
// Parameters: script file name.
class Composite : public Component {
public:
    static constexpr const char* kClassName = "Composite";

    Composite(Sequencer& outer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float localTime) override;

    const Sequencer& inner() const { return *inner_; }

private:
    std::unique_ptr<Sequencer> inner_;
};

// A composite that runs its script at most fps times per second of local
// time: a frame runs only when more than 1/fps has passed since the last run.
// Parameters: script file name, fps.
class FrameDependentComposite : public Component {
public:
    static constexpr const char* kClassName = "FrameDependentComposite";

    FrameDependentComposite(Sequencer& outer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float localTime) override;

    const Sequencer& inner() const { return *inner_; }

private:
    float lastRunTime_ = -1.0f;
    float period_ = 0.0f;
    std::unique_ptr<Sequencer> inner_;
};

}  // namespace halvane
