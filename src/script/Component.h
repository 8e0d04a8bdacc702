#pragma once

namespace halvane {

// Base of everything that runs on a timeline. A component is created from one
// script line by its creator and run once per frame for each of its open time
// windows. The owning sequencer counts in usageCount how many of the
// component's windows are not retired yet, and destroys the component when
// that count falls back to 0.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The class name, the same text that the component's creator returns.
    virtual const char* name() const = 0;
    // One frame; localTime is in seconds of the component's own time line.
    virtual void run(float localTime) = 0;

    int usageCount = 0;
};

}  // namespace halvane
