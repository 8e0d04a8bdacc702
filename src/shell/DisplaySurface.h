#pragma once

#include <cstdint>

#include "shell/DisplayFormat.h"

struct SDL_Surface;

namespace halvane {

// An off-screen pixel buffer of width x height pixels in the 32-bit format.
// Rows are contiguous: row y starts at pixel y * width (pitch = width * 4).
// Raises DisplayError when it cannot be created with that layout.
class DisplaySurface {
public:
    DisplaySurface(int width, int height, const DisplayFormat& format);
    ~DisplaySurface();
    DisplaySurface(const DisplaySurface&) = delete;
    DisplaySurface& operator=(const DisplaySurface&) = delete;

    // The pixels, valid until unlock; the player keeps it locked for the run.
    std::uint32_t* lock();
    void unlock();
    bool locked() const { return locked_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels whether locked or not (for presentation and capture).
    const std::uint32_t* pixels() const;

private:
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool locked_ = false;
};

}  // namespace halvane
