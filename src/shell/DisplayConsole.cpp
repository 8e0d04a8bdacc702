#include "shell/DisplayConsole.h"

#include <SDL.h>

#include "shell/DisplayError.h"
#include "shell/DisplaySurface.h"

namespace halvane {

namespace {

// The video subsystem starts once and stays up for the process: shutting it
// down drops the display connection, and an X server that loses its last
// client resets and refuses connections for a moment.
void startVideo() {
    static bool started = false;
    if (started) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayError::fromLibrary("DisplayConsole: starting the video subsystem");
    }
    // Without a display server the library falls back to drivers that show
    // nothing; accept those only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        (requested == nullptr || SDL_strcmp(requested, driver) != 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError(
            "DisplayConsole: no display is available (no X server or Wayland compositor found)");
    }
    started = true;
}

}  // namespace

DisplayConsole::~DisplayConsole() {
    close();
}

void DisplayConsole::open(const char* title, int width, int height, const DisplayFormat& format,
                          int /*pages*/) {
    close();
    if (format.bits != 32 || width <= 0 || height <= 0) {
        throw DisplayError("DisplayConsole: unsupported console mode");
    }
    startVideo();
    // Whatever is queued belongs to an earlier window.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        DisplayError failure = DisplayError::fromLibrary("DisplayConsole: opening the window");
        close();
        throw failure;
    }
    // Presentation waits for the display's refresh where it can: the demo
    // clock, not the frame count, drives every effect, so only tearing goes.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        DisplayError failure = DisplayError::fromLibrary("DisplayConsole: creating the renderer");
        close();
        throw failure;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr) {
        DisplayError failure = DisplayError::fromLibrary("DisplayConsole: creating the texture");
        close();
        throw failure;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // A resized window shows the frame scaled, keeping its proportions.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    width_ = width;
    height_ = height;
    keyHead_ = 0;
    keyCount_ = 0;
    closeRequested_ = false;
    pumpEvents();
}

void DisplayConsole::close() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void DisplayConsole::copy(const DisplaySurface& surface) {
    if (texture_ == nullptr) {
        throw DisplayError("DisplayConsole: copy to a console that is not open");
    }
    if (surface.width() != width_ || surface.height() != height_) {
        throw DisplayError("DisplayConsole: the surface size differs from the console size");
    }
    if (SDL_UpdateTexture(texture_, nullptr, surface.pixels(), width_ * 4) != 0) {
        throw DisplayError::fromLibrary("DisplayConsole: copying the surface");
    }
}

void DisplayConsole::drawFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) {
        throw DisplayError::fromLibrary("DisplayConsole: drawing the frame");
    }
}

void DisplayConsole::update() {
    if (renderer_ == nullptr) {
        throw DisplayError("DisplayConsole: update of a console that is not open");
    }
    drawFrame();
    SDL_RenderPresent(renderer_);
    pumpEvents();
}

void DisplayConsole::readFrame(std::uint32_t* pixels) {
    if (renderer_ == nullptr) {
        throw DisplayError("DisplayConsole: reading a console that is not open");
    }
    // Read before presenting: after a present the back buffer is undefined.
    drawFrame();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, width_ * 4) !=
        0) {
        throw DisplayError::fromLibrary("DisplayConsole: reading the frame");
    }
    // The window has no alpha of its own: drop whatever the renderer reports.
    for (int i = 0; i < width_ * height_; ++i) {
        pixels[i] &= 0x00FFFFFF;
    }
}

bool DisplayConsole::keyPending() {
    if (keyCount_ == 0 && !closeRequested_) {
        pumpEvents();
    }
    return closeRequested_ || keyCount_ > 0;
}

DisplayKey DisplayConsole::readKey() {
    if (closeRequested_) {
        // Closing the window ends the run as Escape does.
        closeRequested_ = false;
        return DisplayKey{DisplayKey::kEscape};
    }
    if (keyCount_ == 0) {
        return DisplayKey{};
    }
    DisplayKey key = keys_[keyHead_];
    keyHead_ = (keyHead_ + 1) % kKeyQueueSize;
    --keyCount_;
    return key;
}

void DisplayConsole::pushKey(const DisplayKey& key) {
    if (keyCount_ == kKeyQueueSize) {
        return;  // a full queue drops new presses rather than growing
    }
    keys_[(keyHead_ + keyCount_) % kKeyQueueSize] = key;
    ++keyCount_;
}

void DisplayConsole::pumpEvents() {
    if (window_ == nullptr) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closeRequested_ = true;
        } else if (event.type == SDL_KEYDOWN) {
            const SDL_Keysym& sym = event.key.keysym;
            DisplayKey key;
            // SDL's key symbols for Escape and Space are their ASCII codes 27 and 32.
            key.code = static_cast<int>(sym.sym);
            key.alt = (sym.mod & KMOD_ALT) != 0;
            key.shift = (sym.mod & KMOD_SHIFT) != 0;
            key.control = (sym.mod & KMOD_CTRL) != 0;
            pushKey(key);
        }
    }
}

}  // namespace halvane
