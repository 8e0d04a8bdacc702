#include "shell/TextOverlay.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DemoFolder.h"
#include "TestSupport.h"

namespace halvane {
namespace {

TEST(TextOverlay, LinesKeepAtMost79CharsAndClearRewindsEveryLine) {
    test::ScopedWorkDir dir;
    std::filesystem::copy_file(test::DemoFolder::fontFile(), "police.pcx");
    TextOverlay overlay;
    // std::ends puts the terminating zero after the text.
    overlay.currentStream() << std::string(100, 'A') << std::ends;
    EXPECT_EQ(std::string(overlay.line(0)), std::string(79, 'A'));
    EXPECT_EQ(std::string(overlay.line(1)), "");

    overlay.clear();
    EXPECT_EQ(std::string(overlay.line(0)), "");
    overlay.currentStream() << 12 << "  " << 61 << " FPS" << std::ends;
    EXPECT_EQ(std::string(overlay.line(0)), "12  61 FPS");
}

}  // namespace
}  // namespace halvane
