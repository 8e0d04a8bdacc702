// Every 32-bit effect run with non-finite, huge and out-of-range parameters on
// small targets whose memory is framed by guard words: nothing may be written
// outside the target, and nothing may hang.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "effects2d/discs/DiscComponents.h"
#include "effects2d/outlines/OutlineComponents.h"
#include "effects2d/particles/ParticleComponents.h"
#include "effects2d/plasma/PlasmaComponents.h"
#include "effects2d/tunnels/TunnelComponents.h"

namespace halvane {
namespace {

// Builds its guarded targets itself: the repository owns the layer objects, while the fixture owns
// the memory under them and inspects the words on both sides.
class HostileInput : public test::EffectFixture {
protected:
    // A target over guarded memory, registered under `name`.
    void addGuarded(const char* name, int w, int h) {
        // One block holds guard, pixels and guard. For 5 x 4 that is 20 + 2 * 1024 = 2068 words,
        // with the pixels at index 1024 to 1043. The pixels start out with the guard value too,
        // not black.
        auto memory = std::make_unique<std::vector<std::uint32_t>>(
            static_cast<std::size_t>(w * h + 2 * kGuard), kGuardWord);
        // The layer points into the vector, so the vector must not be resized from here on.
        auto layer = std::make_unique<Layer32bpp>(memory->data() + kGuard, w, h);
        // The name is handed on as it is, without the copy that addLayer32 keeps, so pass a string
        // literal.
        Repository::instance().add(std::make_unique<Layer32bppSymbol>(std::move(layer)), name);
        memories_.push_back(std::move(memory));
    }
    bool guardsIntact() const {
        for (const auto& m : memories_) {
            for (int i = 0; i < kGuard; ++i) {
                // Walks inwards from both ends at once: with 2068 words, i = 0 looks at 0 and
                // 2067, and i = 1023 at 1023 and 1044, just short of the pixels.
                if ((*m)[i] != kGuardWord || (*m)[m->size() - 1 - i] != kGuardWord) {
                    return false;
                }
            }
        }
        return true;
    }
    void addColour(const char* name, std::uint32_t value) {
        Repository::instance().add(std::make_unique<ColorSymbol>(Color{value}), name);
    }

private:
    // In words, on each side. Next to a row of 5 pixels this catches a stray write up to 204 rows
    // away.
    static constexpr int kGuard = 1024;
    // Its top byte is not zero, so a stray colour of the form 0x00RRGGBB cannot be mistaken for
    // it.
    static constexpr std::uint32_t kGuardWord = 0xDEADBEEF;
    // Freed before the base destructor clears the repository, so for a moment the layers there
    // point at released memory. Their destructors must therefore not touch the pixels.
    std::vector<std::unique_ptr<std::vector<std::uint32_t>>> memories_;
};

TEST_F(HostileInput, EffectsStayInsideTheirTargets) {
    addGuarded("g", 5, 4);
    addGuarded("g16", 16, 16);
    addPalette("pal");
    addColour("ink", 0x00FFFFFF);
    addColour("back", 0x00000000);
    // This layer and the four after it are inputs without guards; the check watches g and g16
    // alone.
    addLayer8("texture", 256, 256, 3);
    addLayer8("full", 4, 4, 255);
    addLayer8("pattern", 16, 16, 200);
    addLayer32("flare", 8, 8, 0x00FF0000);
    addLayer32("film", 2, 4, 0x0000FF00);
    // As the factory pointer picks the class and the keyword is only skipped, a new row needs both
    // to match.
    const struct {
        const char* line;
        ComponentFactory create;
    } cases[] = {
        {"circle32bpp g pal 7 constVector2 nan inf constFloat 1e30 constInt 99",
         &createComponent<Circle32bpp>},
        {"circle32bpp g pal 5 constVector2 0.9 -0.9 constFloat 3 constInt 33",
         &createComponent<Circle32bpp>},
        {"dashedCircle32bpp g pal constFloat inf constFloat nan constVector2 0 0 constFloat 1e30 "
         "constFloat 5 constInt 32",
         &createComponent<DashedCircle32bpp>},
        {"dashedCircle32bpp g pal constFloat 3 constFloat 0.5 constVector2 0 0 constFloat 1e20 "
         "constFloat 5 constInt 32",
         &createComponent<DashedCircle32bpp>},
        {"nubisTunnel32bpp g ink constInt 33", &createComponent<NubisTunnel32bpp>},
        {"shapeDisc32bpp g ink constVector2 nan 0 constFloat inf constFloat nan",
         &createComponent<ShapeDisc32bpp>},
        {"shapeDisc32bpp g ink constVector2 0.9 0.9 constFloat 300 constFloat 300",
         &createComponent<ShapeDisc32bpp>},
        {"shapeCorona32bpp g ink constVector2 -1 1 constFloat 200 constFloat -50 constFloat 1e9",
         &createComponent<ShapeCorona32bpp>},
        {"bigDiscs32bpp g back ink 50", &createComponent<BigDiscs32bpp>},
        {"sinusCircles32bpp g ink", &createComponent<SinusCircles32bpp>},
        {"rotatedSinusCircles32bpp g ink 3 3 nan 0 1e30 1 inf -5 2 1e10",
         &createComponent<RotatedSinusCircles32bpp>},
        {"backSinus32bpp g ink back", &createComponent<BackSinus32bpp>},
        {"flowerPlasma32bpp g pal", &createComponent<FlowerPlasma32bpp>},
        {"starFlower32bpp g texture pal constVector2 inf nan -3",
         &createComponent<StarFlower32bpp>},
        {"dynamicSystem32bpp g 50 pal flare constVector2 nan 1e30 constFloat inf constInt 33",
         &createComponent<DynamicSystem32bpp>},
        {"dynamicSystem32bpp g 50 pal flare constVector2 3 3 constFloat 1e6 constInt 16",
         &createComponent<DynamicSystem32bpp>},
        {"ochreDot32bpp g16 full ink", &createComponent<OchreDot32bpp>},
        {"ochreSprite32bpp g pattern film constInt 200", &createComponent<OchreSprite32bpp>},
    };
    // Ordinary times come first and the non-finite ones last. Infinity minus infinity gives NaN,
    // so an infinite time can also bring NaN into later steps.
    const float times[] = {0.0f,
                           0.5f,
                           -3.0f,
                           1e6f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (const auto& c : cases) {
        // Built afresh for each line but kept for all six times, so particles or other state carry
        // over from one time to the next.
        std::unique_ptr<Component> component = create(c.create, c.line);
        for (float t : times) {
            component->run(t);
        }
        // The guards are not restored after a failure, so once one is broken the later lines fail
        // as well and the first one reported is the cause.
        EXPECT_TRUE(guardsIntact()) << c.line;
    }
}

}  // namespace
}  // namespace halvane
