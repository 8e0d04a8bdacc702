#pragma once

#include <array>
#include <unordered_map>

#include "script/RunObserver.h"

namespace halvane::studio {

// What ran in one frame: every component run of every sequencer, in the
// order the runs began, with its window and its cost.
class ComponentTimes final : public RunObserver {
public:
    static constexpr int kMaxRows = 128;
    static constexpr int kScriptChars = 32;

    struct Row {
        const char* keyword = "";
        std::array<char, kScriptChars> script{};  // copied: a composite may die this frame
        float begin = 0.0f;
        float end = 0.0f;
        int order = 0;
        float localTime = 0.0f;
        double microseconds = 0.0;
        int depth = 0;  // composites around the component's sequencer
    };

    // Installs itself as the run observer; the destructor removes it.
    ComponentTimes();
    ~ComponentTimes() override;
    ComponentTimes(const ComponentTimes&) = delete;
    ComponentTimes& operator=(const ComponentTimes&) = delete;

    // Forgets the rows of the previous frame.
    void beginFrame();

    int componentStarting(const Sequencer& sequencer, const Sequencer::Entry& entry,
                          float localTime) override;
    void componentRan(int handle, double microseconds) override;

    int rowCount() const { return count_; }
    const Row& row(int i) const { return rows_[i]; }
    // Runs beyond kMaxRows in this frame (not listed).
    int dropped() const { return dropped_; }
    // The row of the costliest top-level run, or -1.
    int costliest() const;

private:
    const char* keywordOf(const char* className);

    std::array<Row, kMaxRows> rows_{};
    int count_ = 0;
    int dropped_ = 0;
    std::unordered_map<const char*, const char*> keywords_;  // class name text -> keyword
};

}  // namespace halvane::studio
