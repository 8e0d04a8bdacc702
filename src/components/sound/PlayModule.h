#pragma once

#include <string>

#include "script/Component.h"

namespace halvane {

class TextParser;

// Starts a tracker module on its first run and re-bases the demo clock on it:
// whatever played before is stopped and released, the timer restarts at zero
// and clockOffset becomes timeOffset.
class PlayModule final : public Component {
public:
    static constexpr const char* kClassName = "PlayModule";

    // Reads "filename startPosition timeOffset".
    explicit PlayModule(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float localTime) override;

    std::string filename;
    int startPosition = 0;  // order number the module starts at
    float timeOffset = 0.0f;
    bool started = false;
};

}  // namespace halvane
