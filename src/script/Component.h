#pragma once

#include <vector>

namespace halvane {

class Symbol;

// Base of everything that runs on a timeline. A component is created from one
// script line by its creator and run once per frame for each of its open time
// windows. The owning sequencer counts in usageCount how many of the
// component's windows are not retired yet, and destroys the component when
// that count falls back to 0.
class Component {
public:
    Component() = default;
    // Releases the repository symbols the component holds.
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The class name, the same text that the component's creator returns.
    virtual const char* name() const = 0;
    // One frame; localTime is in seconds of the component's own time line.
    virtual void run(float localTime) = 0;

    int usageCount = 0;

    // The repository symbols whose values the component keeps, counted as
    // used until it is destroyed (set by the built-in creators).
    void holdSymbols(std::vector<Symbol*> symbols);

private:
    std::vector<Symbol*> heldSymbols_;
};

}  // namespace halvane
