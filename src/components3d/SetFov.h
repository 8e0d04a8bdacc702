#pragma once

#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// "floatTrack": sets the mesh players' static field of view to the track's
// value in degrees, converted to radians and truncated to a whole number
// (120 gives 2; below 57.3 gives 0).
class SetFov : public Component {
public:
    static constexpr const char* kClassName = "SetFov";
    explicit SetFov(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    KeytrackFloat* degrees_;
};

}  // namespace halvane
