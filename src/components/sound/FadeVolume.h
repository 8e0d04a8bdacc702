#pragma once

#include "script/Component.h"

namespace halvane {

class TextParser;

// "(float)begin (float)end": ramps the playing module's master volume from
// begin to end over one second of local time (streams are never faded).
class FadeVolume : public Component {
public:
    static constexpr const char* kClassName = "FadeVolume";
    explicit FadeVolume(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    // The master volume (0..255, unclamped below) at local time t.
    static int volumeAt(float begin, float end, float t);

private:
    float begin_;
    float end_;
};

}  // namespace halvane
