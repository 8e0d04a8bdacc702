#pragma once

#include <string>

#include "script/Component.h"

namespace halvane {

class TextParser;

// "filename startPosition timeOffset": starts a tracker module at order
// startPosition on its first run and re-bases the demo clock on it: whatever
// played before is stopped and released, the timer restarts at zero and
// clockOffset becomes timeOffset.
class PlayModule : public Component {
public:
    static constexpr const char* kClassName = "PlayModule";
    explicit PlayModule(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    std::string filename_;
    int startPosition_;  // order number the module starts at
    float timeOffset_;
    bool started_ = false;
};

}  // namespace halvane
