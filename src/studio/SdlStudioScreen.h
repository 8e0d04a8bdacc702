#pragma once

#include <cstdint>

#include "studio/StudioScreen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace halvane::studio {

// The studio window: shows the composed frame scaled to the window keeping
// its proportions (whole multiples when the window is large enough,
// letterboxed otherwise), presents in step with the display's refresh, and
// switches to full-screen desktop mode and back without changing the display
// mode. Failures raise DisplayError.
class SdlStudioScreen final : public StudioScreen {
public:
    static constexpr const char* kTitle = "Halvane - studio";

    SdlStudioScreen() = default;
    ~SdlStudioScreen() override;
    SdlStudioScreen(const SdlStudioScreen&) = delete;
    SdlStudioScreen& operator=(const SdlStudioScreen&) = delete;

    void show(const std::uint32_t* pixels, int width, int height) override;
    bool poll(StudioEvent& event) override;
    void toggleFullscreen() override;
    void close() override;

private:
    void openWindow(int width, int height);
    void resize(int width, int height);
    void updateScaling();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fullscreen_ = false;
};

}  // namespace halvane::studio
