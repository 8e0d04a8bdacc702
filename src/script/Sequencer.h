#pragma once

#include <array>
#include <memory>
#include <string>

#include "io/TextParser.h"
#include "script/Component.h"
#include "script/ComponentRegistry.h"

namespace halvane {

// Fills the registry of a sequencer; composites use the filler of the
// sequencer that created them for their own inner sequencer (the player's
// is the built-in table). A null filler leaves the inner registry empty.
using RegistryFiller = void (*)(ComponentRegistry& registry);

// Interprets a timeline script: reads it lazily as time passes (loads,
// component lines, timing lines, wait/waitFrame/endDemo), runs every open
// window in order with its local time, and retires windows that are over,
// destroying a component with its last window.
class Sequencer {
public:
    // One time window of one component.
    struct Entry {
        Component* component = nullptr;  // null once the window is retired
        float begin = 0.0f;              // sequencer time of the first frame
        float end = 0.0f;                // excluded; exactly -1.0 runs once
        float offset = 0.0f;             // local time at begin
        float speed = 0.0f;              // local seconds per sequencer second
        int order = 0;                   // lower runs first within a frame
    };

    static constexpr int kMaxEntries = 256;      // timing lines over a lifetime
    static constexpr int kMaxActive = 64;        // windows open in one frame
    static constexpr int kMaxNestingDepth = 16;  // composites inside composites

    // Opens the script (raises error when it cannot be opened); the owner
    // fills registry() afterwards. innerFiller is what composites read by
    // this sequencer fill their own registry with; nestingDepth counts the
    // composites around this sequencer and may not pass kMaxNestingDepth.
    explicit Sequencer(const std::string& scriptName, RegistryFiller innerFiller = nullptr,
                       int nestingDepth = 0);
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // One frame at sequencer time t.
    void run(float t);
    // Destroys every component still held, each once; no window remains.
    void clear();

    ComponentRegistry& registry() { return registry_; }
    const ComponentRegistry& registry() const { return registry_; }
    const std::string& scriptName() const { return scriptName_; }
    RegistryFiller innerFiller() const { return innerFiller_; }
    int nestingDepth() const { return nestingDepth_; }

    int entryCount() const { return entryCount_; }
    const Entry& entry(int index) const { return entries_[index]; }

private:
    void readStatements(float t);
    bool readStatement(float t, Component*& last, std::string& keyword);
    void readTimingLine(Component* last);
    Component* createComponent(const char* keyword);
    void dropPending(bool warn = true);
    void runObserved(const Entry& e, float localTime);

    ComponentRegistry registry_;
    std::array<Entry, kMaxEntries> entries_{};
    int entryCount_ = 0;
    std::array<Entry*, kMaxActive> active_{};
    int activeCount_ = 0;
    TextParser parser_;
    float nextReadTime_ = 0.0f;
    std::string scriptName_;
    RegistryFiller innerFiller_;
    int nestingDepth_;
    // The latest component of the current reading pass while it has no
    // window yet; it is destroyed when it can no longer get one.
    std::unique_ptr<Component> pending_;
    std::string pendingPlace_;  // FILE:LINE of its component line
};

}  // namespace halvane
