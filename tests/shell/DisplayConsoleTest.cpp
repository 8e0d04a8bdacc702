#include "shell/DisplayConsole.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "shell/DisplayError.h"
#include "shell/DisplaySurface.h"

namespace halvane {
namespace {

// These need a display; the build also runs them under a virtual X server.
class DisplayConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        try {
            console.open("test", 32, 16, kFormat32, 0);
        } catch (const DisplayError& e) {
            FAIL() << e.message();
        }
    }

    static void pushKey(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    DisplayConsole console;
};

TEST_F(DisplayConsoleTest, KeysArriveInOrderWithCodesAndModifiers) {
    EXPECT_FALSE(console.keyPending());
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_SPACE, KMOD_LSHIFT);
    pushKey(SDLK_a, KMOD_RCTRL | KMOD_LALT);
    ASSERT_TRUE(console.keyPending());
    EXPECT_EQ(console.readKey(), (DisplayKey{27, false, false, false}));
    EXPECT_EQ(console.readKey(), (DisplayKey{32, false, true, false}));
    EXPECT_EQ(console.readKey(), (DisplayKey{'a', true, false, true}));
    EXPECT_FALSE(console.keyPending());
}

TEST_F(DisplayConsoleTest, ClosingTheWindowReadsAsEscapeAheadOfWaitingKeys) {
    pushKey(SDLK_SPACE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    ASSERT_TRUE(console.keyPending());
    EXPECT_EQ(console.readKey(), DisplayKey{DisplayKey::kEscape});
    EXPECT_EQ(console.readKey(), DisplayKey{DisplayKey::kSpace});
}

TEST_F(DisplayConsoleTest, FullQueueDropsNewPresses) {
    for (int i = 0; i < DisplayConsole::kKeyQueueSize + 20; ++i) {
        pushKey(SDLK_SPACE);
    }
    int read = 0;
    while (console.keyPending()) {
        console.readKey();
        ++read;
    }
    EXPECT_EQ(read, DisplayConsole::kKeyQueueSize);
}

TEST_F(DisplayConsoleTest, PresentsSurfacesOfItsOwnSizeOnly) {
    // Every pixel told apart by its red (column), green (row) and blue (both)
    // channels, so a swapped channel, a wrong row pitch or a shifted row shows.
    DisplaySurface surface(32, 16, kFormat32);
    std::uint32_t* pixels = surface.lock();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            pixels[y * 32 + x] = static_cast<std::uint32_t>((x * 8 + 3) << 16 | (y * 16 + 5) << 8 |
                                                            ((x + y * 32) & 0xFF));
        }
    }
    const std::vector<std::uint32_t> first(pixels, pixels + 32 * 16);
    console.copy(surface);
    console.update();
    std::vector<std::uint32_t> shown(32 * 16, 0xDEADBEEF);
    console.readFrame(shown.data());
    EXPECT_EQ(shown, first);

    // The next copy replaces the frame; a surface of another size is refused
    // and leaves it alone.
    pixels[0] = 0x00FF8040;
    pixels[32 * 16 - 1] = 0x000102FF;
    console.copy(surface);
    console.update();
    DisplaySurface other(16, 16, kFormat32);
    EXPECT_THROW(console.copy(other), DisplayError);
    console.readFrame(shown.data());
    EXPECT_EQ(shown, std::vector<std::uint32_t>(pixels, pixels + 32 * 16));
    EXPECT_NE(shown, first);
}

TEST(DisplaySurface, RowsAreContiguousAndTheLockedPointerStaysPut) {
    DisplaySurface surface(37, 5, kFormat32);
    std::uint32_t* pixels = surface.lock();
    pixels[37 * 5 - 1] = 0x123456;  // the last pixel of width * height words
    EXPECT_EQ(surface.lock(), pixels);
    EXPECT_EQ(surface.pixels(), pixels);
    EXPECT_THROW(DisplaySurface(0, 5, kFormat32), DisplayError);
}

}  // namespace
}  // namespace halvane
