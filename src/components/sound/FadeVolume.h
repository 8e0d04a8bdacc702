#pragma once

#include "script/Component.h"

namespace halvane {

class TextParser;

// Ramps the playing module's master volume from begin to end over one second
// of local time (streams are never faded).
class FadeVolume final : public Component {
public:
    static constexpr const char* kClassName = "FadeVolume";

    // Reads "(float)begin (float)end".
    explicit FadeVolume(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float localTime) override;

    // The master volume (0..255, unclamped below) for local time t.
    static int volumeAt(float begin, float end, float t);

    float begin = 0.0f;
    float end = 0.0f;
};

}  // namespace halvane
