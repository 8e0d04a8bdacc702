/*
 * Wraps an SDL software surface as one contiguous block of 32-bit pixels. The constructor refuses
 * padded rows, so callers can index a pixel as y * width + x. lock() and unlock() pair up through
 * locked_, so a repeated call to either changes nothing.
 */
#include "shell/DisplaySurface.h"

#include <SDL.h>

#include <string>

#include "shell/DisplayError.h"

namespace halvane {

DisplaySurface::DisplaySurface(int width, int height, const DisplayFormat& format)
    : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || format.bits != 32) {
        throw DisplayError("DisplaySurface: unsupported surface " + std::to_string(width) + " x " +
                           std::to_string(height) + " at " + std::to_string(format.bits) + " bits");
    }
    surface_ = SDL_CreateRGBSurface(0, width, height, format.bits, format.redMask, format.greenMask,
                                    format.blueMask, format.alphaMask);
    if (surface_ == nullptr) {
        throw DisplayError::fromLibrary("DisplaySurface: creating the surface");
    }
    // The screen layer and the clear rely on rows without padding.
    if (surface_->pitch != width * 4) {
        // The destructor does not run when a constructor throws, so the surface has to be freed
        // here.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        throw DisplayError("DisplaySurface: the surface rows are padded");
    }
}

DisplaySurface::~DisplaySurface() {
    if (surface_ != nullptr) {
        // A run that ends by an exception skips its unlock() call, so the lock can still be held
        // here.
        if (locked_) {
            SDL_UnlockSurface(surface_);
        }
        SDL_FreeSurface(surface_);
    }
}

std::uint32_t* DisplaySurface::lock() {
    if (!locked_) {
        if (SDL_LockSurface(surface_) != 0) {
            throw DisplayError::fromLibrary("DisplaySurface: locking the surface");
        }
        locked_ = true;
    }
    return static_cast<std::uint32_t*>(surface_->pixels);
}

void DisplaySurface::unlock() {
    if (locked_) {
        SDL_UnlockSurface(surface_);
        locked_ = false;
    }
}

const std::uint32_t* DisplaySurface::pixels() const {
    return static_cast<const std::uint32_t*>(surface_->pixels);
}

}  // namespace halvane
