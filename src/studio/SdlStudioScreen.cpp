/*
 * Puts frames of 32-bit pixels on an SDL window and turns SDL input into studio events. The window
 * and renderer are created by the first show(), and the texture is rebuilt whenever the frame size
 * differs from the last one, so a caller just passes frames. Until that first show(), poll()
 * reports nothing and toggleFullscreen() does nothing. close() returns the object to a state from
 * which show() can open a window again.
 */
#include "studio/SdlStudioScreen.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "shell/DisplayError.h"

namespace halvane::studio {

double SteadyWallClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyWallClock::sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

SdlStudioScreen::~SdlStudioScreen() {
    close();
}

void SdlStudioScreen::openWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayError::fromLibrary("SdlStudioScreen: starting the video subsystem");
    }
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        throw DisplayError::fromLibrary("SdlStudioScreen: opening the window");
    }
    // A renderer synchronised with the display is tried first; the software one is the fallback,
    // and only when both fail is an error raised.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        throw DisplayError::fromLibrary("SdlStudioScreen: creating the renderer");
    }
}

void SdlStudioScreen::resize(int width, int height) {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr) {
        throw DisplayError::fromLibrary("SdlStudioScreen: creating the texture");
    }
    // Without blending the alpha byte of the pixels has no effect on the picture.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // In full screen the window keeps the desktop's size. When a texture is remade for an
    // unchanged frame size, a window the user has resized is left alone.
    if (!fullscreen_ && (width != width_ || height != height_)) {
        SDL_SetWindowSize(window_, width, height);
    }
    width_ = width;
    height_ = height;
    // The logical size makes SDL scale and centre the frame, and it has to be in place for mouse
    // positions to arrive in frame pixels.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    updateScaling();
}

void SdlStudioScreen::updateScaling() {
    // Whole multiples when at least one fits, else the largest letterbox.
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // A 320x200 frame in a 1000x600 output is shown at 3x, 960x600, with side borders; in a
    // 300x200 output no whole multiple fits, so it is scaled down by a fraction.
    SDL_RenderSetIntegerScale(renderer_, outW >= width_ && outH >= height_ ? SDL_TRUE : SDL_FALSE);
}

void SdlStudioScreen::show(const std::uint32_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    if (window_ == nullptr) {
        openWindow(width, height);
    }
    // The very first frame arrives here without a texture, and so does the first one after
    // close().
    if (texture_ == nullptr || width != width_ || height != height_) {
        resize(width, height);
    }
    // The pitch is in bytes: four per pixel, with no padding between rows.
    SDL_UpdateTexture(texture_, nullptr, pixels, width * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing to black paints the borders that the scaled frame does not cover.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

namespace {

// Maps an SDL key to the studio's code, or to 0 for a key the studio has no code for. Keypad keys
// give the same codes as their main-keyboard counterparts.
int studioKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT:
            return kKeyLeft;
        case SDLK_RIGHT:
            return kKeyRight;
        case SDLK_PAGEUP:
            return kKeyPageUp;
        case SDLK_PAGEDOWN:
            return kKeyPageDown;
        case SDLK_HOME:
            return kKeyHome;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return kKeyEnter;
        case SDLK_KP_PERIOD:
            return '.';
        default:
            break;
    }
    // SDL numbers the keypad digits 1 to 9 in a row and puts 0 after 9, so 0 needs its own test.
    // Keypad 5 gives '1' + 4, which is '5'.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        return '1' + static_cast<int>(sym - SDLK_KP_1);
    }
    if (sym == SDLK_KP_0) {
        return '0';
    }
    // Escape, Tab, Backspace, Space and the printable keys are their ASCII codes.
    return sym < 128 ? static_cast<int>(sym) : 0;
}

}  // namespace

// Takes events from SDL until one matters to the studio, so false means the queue is empty, not
// that nothing happened. `event` is written only when the result is true.
bool SdlStudioScreen::poll(StudioEvent& event) {
    if (window_ == nullptr) {
        return false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            event = StudioEvent{StudioEvent::Kind::kQuit};
            return true;
        }
        // A new output size can change whether a whole multiple fits. The studio is not told, and
        // the loop goes on to the next event.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            updateScaling();
        } else if (e.type == SDL_KEYDOWN) {
            const int key = studioKey(e.key.keysym.sym);
            // Keys without a code are swallowed and the search continues.
            if (key != 0) {
                event =
                    StudioEvent{StudioEvent::Kind::kKey, key, (e.key.keysym.mod & KMOD_SHIFT) != 0};
                return true;
            }
        } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            // With a logical size set, SDL gives the coordinates in frame pixels.
            event = StudioEvent{StudioEvent::Kind::kClick, 0, false, e.button.x, e.button.y};
            return true;
        }
    }
    return false;
}

void SdlStudioScreen::toggleFullscreen() {
    if (window_ == nullptr) {
        return;
    }
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateScaling();
}

void SdlStudioScreen::close() {
    // The texture belongs to the renderer and the renderer to the window, so they are released in
    // that order. Nulling each pointer makes a second call, such as the destructor's, harmless.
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
    width_ = 0;
    height_ = 0;
}

}  // namespace halvane::studio
