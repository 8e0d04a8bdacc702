#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/DisplaySurface.h"
#include "shell/PlayerHost.h"

namespace halvane::test {

// A host that plays a script of frames: each frame has a clock reading and
// maybe a key press. Records what the run asked of it.
class FakeHost final : public PlayerHost {
public:
    struct Frame {
        float time = 0.0f;
        std::optional<DisplayKey> key;
    };

    explicit FakeHost(std::vector<Frame> frames) : frames_(std::move(frames)) {}

    void open(const DisplaySurface&) override { ++opens; }
    bool nextFrame() override { return next_ < frames_.size(); }
    float clock() override { return frames_[next_].time; }
    bool pollKey(DisplayKey& key) override {
        if (!frames_[next_].key) {
            return false;
        }
        key = *frames_[next_].key;
        return true;
    }
    void present(const DisplaySurface& surface) override {
        ++presents;
        lastFrame.assign(
            surface.pixels(),
            surface.pixels() + static_cast<std::size_t>(surface.width()) * surface.height());
        ++next_;
    }
    void close() override { ++closes; }

    int opens = 0;
    int presents = 0;
    int closes = 0;
    std::vector<std::uint32_t> lastFrame;

private:
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
};

// Frames at the given times without keys.
inline std::vector<FakeHost::Frame> framesAt(std::initializer_list<float> times) {
    std::vector<FakeHost::Frame> frames;
    for (float t : times) {
        frames.push_back({t, std::nullopt});
    }
    return frames;
}

}  // namespace halvane::test
