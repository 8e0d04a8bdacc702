#pragma once

#include <string>

#include "script/Component.h"

namespace halvane {

class TextParser;

// Starts a compressed stream on its first run, seeks it to startTime and
// re-bases the demo clock on it, replacing whatever played before.
class PlayMp3 final : public Component {
public:
    static constexpr const char* kClassName = "PlayMp3";

    // Reads "filename startTime timeOffset"; startTime in seconds, kept in ms.
    explicit PlayMp3(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float localTime) override;

    std::string filename;
    int startTime = 0;  // milliseconds
    float timeOffset = 0.0f;
    bool started = false;
};

}  // namespace halvane
