/*
 * Connects the frame loop to the console window: present() copies the surface and then updates the
 * console, which also pumps the window events behind the key queue that pollKey() drains.
 */
#include "shell/WindowHost.h"

#include "shell/DisplayFormat.h"
#include "shell/DisplaySurface.h"
#include "sound/SoundState.h"

namespace halvane {

void WindowHost::open(const DisplaySurface& surface) {
    console_.open(kTitle, surface.width(), surface.height(), kFormat32, 0);
}

float WindowHost::clock() {
    return demoTime();
}

bool WindowHost::pollKey(DisplayKey& key) {
    if (!console_.keyPending()) {
        return false;
    }
    key = console_.readKey();
    return true;
}

void WindowHost::present(const DisplaySurface& surface) {
    console_.copy(surface);
    console_.update();
}

void WindowHost::close() {
    console_.close();
}

}  // namespace halvane
