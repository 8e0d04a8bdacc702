#pragma once

namespace halvane {

// One key press from the console's queue: a key code (27 Escape, 32 Space,
// otherwise the character or the windowing library's key symbol) and three
// modifier flags.
struct DisplayKey {
    static constexpr int kEscape = 27;
    static constexpr int kSpace = 32;

    int code = 0;
    bool alt = false;
    bool shift = false;
    bool control = false;

    friend bool operator==(const DisplayKey&, const DisplayKey&) = default;
};

}  // namespace halvane
