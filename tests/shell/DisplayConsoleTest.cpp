#include "shell/DisplayConsole.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
    DisplaySurface surface(32, 16, kFormat32);
    surface.lock()[0] = 0xff8040;
    EXPECT_NO_THROW(console.copy(surface));
    EXPECT_NO_THROW(console.update());
    DisplaySurface other(16, 16, kFormat32);
    EXPECT_THROW(console.copy(other), DisplayError);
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
