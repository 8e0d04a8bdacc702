// The tunnels and the warpers run with hostile tracks and odd sizes on
// targets framed by guard words: nothing is written outside the target and
// nothing crashes.

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "TunnelWarperFixture.h"
#include "effects2d/tunnels/TunnelComponents.h"
#include "effects2d/warpers/WarperComponents.h"

namespace halvane {
namespace {

using test::GuardedLayer;

// Test data for the hostile runs. The source picture has 7 x 3 pixels, so pattern's index ends at
// 20 and the largest value is 21 times 0x00010203, 0x00152A3F. No channel carries into the next,
// so the pixels stay distinct.
class TunnelWarperHostileInput : public test::TunnelWarperFixture {
protected:
    // Distinct, never 0 (0 is the sprites' transparent pixel).
    static std::uint32_t pattern(int i) { return 0x00010203u * static_cast<std::uint32_t>(i + 1); }
};

TEST_F(TunnelWarperHostileInput, EffectsStayInsideTheirTargets) {
    GuardedLayer guarded(13, 11, 0);
    // Registers a layer built on the guarded pixels as "g", the name by which the script lines
    // below find it. It must be in the repository before any component is created.
    Repository::instance().add(std::make_unique<Layer32bppSymbol>(std::make_unique<Layer32bpp>(
                                   guarded.layer().pixels32(), 13, 11)),
                               "g");
    addIdentityMap("map");
    addIdentityMap("lut");
    // The cast keeps the low byte of the index, so on a width of 256 each texel holds its column.
    addIndexed8("map8", 256, 256, [](int i) { return static_cast<std::uint8_t>(i); });
    addLayer8("light", 13, 11, 9);
    addLayer8("t8", 13, 11);
    addIndexed32("picture", 7, 3, pattern);
    // All four bytes of an entry equal its index, 0 to 142. From entry 128 on the top bit is set
    // as well, so large and, read as signed, negative values occur.
    addOffsets("offsets", 13, 11,
               [](int i) { return 0x01010101u * static_cast<std::uint32_t>(i); });
    // Each script line is paired with the factory of the component it names. Some effects appear
    // more than once, with different extreme tracks.
    const struct {
        const char* line;
        ComponentFactory create;
    } cases[] = {
        {"tunnel32bpp g map offsets constVector2 nan inf", &createComponent<Tunnel32bpp>},
        {"tunnel8bpp t8 map8 offsets constVector2 -1e30 1e30", &createComponent<Tunnel8bpp>},
        {"tunnelLighted32bpp g map8 light lut offsets constVector2 inf -inf",
         &createComponent<TunnelLighted32bpp>},
        {"multiTunnels32bpp g map constVector2 nan 3 64", &createComponent<MultiTunnels32bpp>},
        {"multiTunnels32bpp g map constVector2 1 1 -5", &createComponent<MultiTunnels32bpp>},
        {"stylerTunnel32bpp g map", &createComponent<StylerTunnel32bpp>},
        {"morvenCouloir32bpp g map8 lut constFloat 1e30 constFloat nan",
         &createComponent<MorvenCouloir32bpp>},
        {"morvenCouloir32bpp g map8 lut constFloat -400 constFloat inf",
         &createComponent<MorvenCouloir32bpp>},
        {"rotozoomKeytrack32bpp g map constVector2 nan 1e30 constFloat inf constFloat nan",
         &createComponent<RotozoomKeytrack32bpp>},
        {"rotozoomKeytrack32bpp g map constVector2 -1e9 1e9 constFloat 1e20 constFloat 1e30",
         &createComponent<RotozoomKeytrack32bpp>},
        {"tamselWarper32bpp g map", &createComponent<TamselWarper32bpp>},
        {"tamselWarperLight32bpp g map8 lut", &createComponent<TamselWarperLight32bpp>},
        {"tamselFloor32bpp g map8 lut", &createComponent<TamselFloor32bpp>},
        {"quenbyWarper32bpp g map8 lut", &createComponent<QuenbyWarper32bpp>},
        {"displacement32bpp g picture offsets constVector2 inf -1e30",
         &createComponent<Displacement32bpp>},
        {"zoom32bpp g constFloat nan constInt 99", &createComponent<Zoom32bpp>},
        {"zoom32bpp g constFloat 1e30 constInt 33", &createComponent<Zoom32bpp>},
        {"zoom32bpp g constFloat 0.0001 constInt 16", &createComponent<Zoom32bpp>},
        {"zoomBlur32bpp g constVector2 nan inf constFloat inf", &createComponent<ZoomBlur32bpp>},
        {"zoomBlur32bpp g constVector2 0.9 -0.9 constFloat 7", &createComponent<ZoomBlur32bpp>},
        {"scaleDownQuad32bpp g ", &createComponent<ScaleDownQuad32bpp>},
    };
    // Ordinary, negative and huge times. 3e9 is above the 32-bit signed maximum of 2147483647, and
    // the last three are not finite.
    const float times[] = {0.0f,
                           0.7f,
                           -3.0f,
                           1e6f,
                           3e9f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (const auto& c : cases) {
        std::unique_ptr<Component> component = create(c.create, c.line);
        // One component takes all the times in turn, so state left by one run is carried into the
        // next.
        for (float t : times) {
            component->run(t);
        }
        // Checked once per line, after its eight runs. All lines share the same guarded layer, so
        // if several fail, start with the first one reported.
        EXPECT_TRUE(guarded.guardsIntact()) << c.line;
    }
}

}  // namespace
}  // namespace halvane
