/*
 * Turns SDL's current error text into a DisplayError, so fromLibrary() must run before another SDL
 * call can replace that text.
 */
#include "shell/DisplayError.h"

#include <SDL.h>

#include <cstdio>

namespace halvane {

DisplayError DisplayError::fromLibrary(const std::string& what) {
    const char* text = SDL_GetError();
    return DisplayError(what +
                        " failed: " + (text != nullptr && *text != '\0' ? text : "unknown error"));
}

void DisplayError::report() const {
    std::fprintf(stderr, "halvane: display error: %s\n", message_.c_str());
    std::fflush(stderr);
}

}  // namespace halvane
