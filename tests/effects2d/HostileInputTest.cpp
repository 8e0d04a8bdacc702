// Every 32-bit effect run with non-finite, huge and out-of-range parameters on
// small targets whose memory is framed by guard words: nothing may be written
// outside the target, and nothing may hang.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "effects2d/discs/DiscComponents.h"
#include "effects2d/outlines/OutlineComponents.h"
#include "effects2d/particles/ParticleComponents.h"
#include "effects2d/plasma/FlowerState.h"
#include "effects2d/plasma/PlasmaState.h"

namespace halvane {
namespace {

class HostileInput : public test::EffectFixture {
protected:
    // A target over guarded memory, registered under `name`.
    void addGuarded(const char* name, int w, int h) {
        auto memory = std::make_unique<std::vector<std::uint32_t>>(
            static_cast<std::size_t>(w * h + 2 * kGuard), kGuardWord);
        auto layer = std::make_unique<Layer32bpp>(memory->data() + kGuard, w, h);
        Repository::instance().add(std::make_unique<Layer32bppSymbol>(std::move(layer)), name);
        memories_.push_back(std::move(memory));
    }
    bool guardsIntact() const {
        for (const auto& m : memories_) {
            for (int i = 0; i < kGuard; ++i) {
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
    static constexpr int kGuard = 1024;
    static constexpr std::uint32_t kGuardWord = 0xDEADBEEF;
    std::vector<std::unique_ptr<std::vector<std::uint32_t>>> memories_;
};

template <typename T>
std::function<std::unique_ptr<Component>(TextParser&)> make() {
    return [](TextParser& p) { return std::unique_ptr<Component>(std::make_unique<T>(p)); };
}

TEST_F(HostileInput, EffectsStayInsideTheirTargets) {
    addGuarded("g", 5, 4);
    addGuarded("g16", 16, 16);
    addPalette("pal");
    addColour("ink", 0x00FFFFFF);
    addColour("back", 0x00000000);
    addLayer8("texture", 256, 256, 3);
    addLayer8("full", 4, 4, 255);
    addLayer8("pattern", 16, 16, 200);
    addLayer32("flare", 8, 8, 0x00FF0000);
    addLayer32("film", 2, 4, 0x0000FF00);
    const struct {
        const char* line;
        std::function<std::unique_ptr<Component>(TextParser&)> create;
    } cases[] = {
        {"circle32bpp g pal 7 constVector2 nan inf constFloat 1e30 constInt 99",
         make<Circle32bpp>()},
        {"circle32bpp g pal 5 constVector2 0.9 -0.9 constFloat 3 constInt 33", make<Circle32bpp>()},
        {"dashedCircle32bpp g pal constFloat inf constFloat nan constVector2 0 0 constFloat 1e30 "
         "constFloat 5 constInt 32",
         make<DashedCircle32bpp>()},
        {"dashedCircle32bpp g pal constFloat 3 constFloat 0.5 constVector2 0 0 constFloat 1e20 "
         "constFloat 5 constInt 32",
         make<DashedCircle32bpp>()},
        {"nubisTunnel32bpp g ink constInt 33", make<NubisTunnel32bpp>()},
        {"shapeDisc32bpp g ink constVector2 nan 0 constFloat inf constFloat nan",
         make<ShapeDisc32bpp>()},
        {"shapeDisc32bpp g ink constVector2 0.9 0.9 constFloat 300 constFloat 300",
         make<ShapeDisc32bpp>()},
        {"shapeCorona32bpp g ink constVector2 -1 1 constFloat 200 constFloat -50 constFloat 1e9",
         make<ShapeCorona32bpp>()},
        {"bigDiscs32bpp g back ink 50", make<BigDiscs32bpp>()},
        {"sinusCircles32bpp g ink", make<SinusCircles32bpp>()},
        {"rotatedSinusCircles32bpp g ink 3 3 nan 0 1e30 1 inf -5 2 1e10",
         make<RotatedSinusCircles32bpp>()},
        {"backSinus32bpp g ink back", make<BackSinus32bpp>()},
        {"flowerPlasma32bpp g pal", make<FlowerPlasma32bpp>()},
        {"starFlower32bpp g texture pal constVector2 inf nan -3", make<StarFlower32bpp>()},
        {"dynamicSystem32bpp g 50 pal flare constVector2 nan 1e30 constFloat inf constInt 33",
         make<DynamicSystem32bpp>()},
        {"dynamicSystem32bpp g 50 pal flare constVector2 3 3 constFloat 1e6 constInt 16",
         make<DynamicSystem32bpp>()},
        {"ochreDot32bpp g16 full ink", make<OchreDot32bpp>()},
        {"ochreSprite32bpp g pattern film constInt 200", make<OchreSprite32bpp>()},
    };
    const float times[] = {0.0f,
                           0.5f,
                           -3.0f,
                           1e6f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (const auto& c : cases) {
        std::unique_ptr<Component> component = c.create(parse(c.line));
        for (float t : times) {
            component->run(t);
        }
        EXPECT_TRUE(guardsIntact()) << c.line;
    }
}

}  // namespace
}  // namespace halvane
