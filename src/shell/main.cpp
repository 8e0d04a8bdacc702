// The player: plays the demo of the working directory in a window.
#include "shell/Player.h"
#include "shell/WindowHost.h"

int main() {
    halvane::WindowHost host;
    return halvane::runPlayer(host);
}
