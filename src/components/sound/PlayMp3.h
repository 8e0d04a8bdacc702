#pragma once

#include <string>

#include "script/Component.h"

namespace halvane {

class TextParser;

// "filename startTime timeOffset": starts a compressed stream on its first
// run, seeks it to startTime (read in seconds, kept in whole milliseconds)
// and re-bases the demo clock on it, replacing whatever played before.
class PlayMp3 : public Component {
public:
    static constexpr const char* kClassName = "PlayMp3";
    explicit PlayMp3(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    std::string filename_;
    int startTime_;  // milliseconds
    float timeOffset_;
    bool started_ = false;
};

}  // namespace halvane
