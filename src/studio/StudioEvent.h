#pragma once

namespace halvane::studio {

// Keys the studio reacts to that have no character of their own. Characters
// arrive as their ASCII code (lower case for letters).
enum StudioKeyCode : int {
    kKeyEscape = 27,
    kKeyEnter = 13,
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeySpace = 32,
    kKeyLeft = 0x1000,
    kKeyRight,
    kKeyPageUp,
    kKeyPageDown,
    kKeyHome,
};

// One input event of the studio window: a key press, a click in frame
// coordinates (the picture and the timeline strip below it), or the window
// being closed.
struct StudioEvent {
    enum class Kind { kKey, kClick, kQuit };
    Kind kind = Kind::kKey;
    int key = 0;
    bool shift = false;
    int x = 0;
    int y = 0;
};

}  // namespace halvane::studio
