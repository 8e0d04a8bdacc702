#pragma once

#include "shell/DisplayConsole.h"
#include "shell/PlayerHost.h"

namespace halvane {

// The interactive player's host: the console window, its key queue and the
// demo clock on the real-time timer.
class WindowHost final : public PlayerHost {
public:
    void open(const DisplaySurface& surface) override;
    bool nextFrame() override { return true; }
    float clock() override;
    bool pollKey(DisplayKey& key) override;
    void present(const DisplaySurface& surface) override;
    void close() override;

    static constexpr const char* kTitle = "Halvane - demo player";

private:
    DisplayConsole console_;
};

}  // namespace halvane
