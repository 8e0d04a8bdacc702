#pragma once

#include <array>
#include <cstdint>

#include "shell/DisplayFormat.h"
#include "shell/DisplayKey.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace halvane {

class DisplaySurface;

// The display window. Created closed; open() makes a window of the given size
// that shows copied surfaces through a streaming ARGB8888 texture. Keys arrive
// in a fixed-size queue that never blocks; window events are pumped on every
// update, and closing the window queues Escape. Every failure raises
// DisplayError.
class DisplayConsole {
public:
    DisplayConsole() = default;
    ~DisplayConsole();
    DisplayConsole(const DisplayConsole&) = delete;
    DisplayConsole& operator=(const DisplayConsole&) = delete;

    void open(const char* title, int width, int height, const DisplayFormat& format, int pages);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Copies the surface's pixels into the console; shown at the next update.
    void copy(const DisplaySurface& surface);
    // Shows the copied frame and pumps window events.
    void update();
    // Reads back the frame as update() draws it: width × height pixels
    // 0x00RRGGBB, row after row (a screenshot of the console).
    void readFrame(std::uint32_t* pixels);

    // True when a key press is waiting; never blocks.
    bool keyPending();
    // The oldest waiting key, removed from the queue (code 0 when none).
    DisplayKey readKey();

    static constexpr int kKeyQueueSize = 64;

private:
    void drawFrame();
    void pumpEvents();
    void pushKey(const DisplayKey& key);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool closeRequested_ = false;
    std::array<DisplayKey, kKeyQueueSize> keys_{};
    int keyHead_ = 0;
    int keyCount_ = 0;
};

}  // namespace halvane
