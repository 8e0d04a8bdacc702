// The filters, transitions and TV noise run with non-finite, huge and
// out-of-range parameters and times on small guarded targets: nothing may be
// written outside a layer, and nothing may hang.

#include <gtest/gtest.h>

#include <limits>

#include "FilterFixture.h"
#include "effects2d/filters/FilterComponents.h"
#include "effects2d/noise/NoiseComponents.h"
#include "effects2d/transitions/TransitionComponents.h"

namespace halvane {
namespace {

// Adds nothing to its base; the class gives the suite its name and the tests their access to the
// protected helpers.
class FilterHostileInput : public test::FilterFixture {};

// No pixel values are checked: a case passes when its component can be built, returns from each
// run and leaves the guard words alone. An endless loop would show as a test that does not finish.
TEST_F(FilterHostileInput, EffectsStayInsideTheirLayers) {
    // White fills every colour channel to 255, so sums over neighbouring pixels start as large as
    // they can get. Later cases work on whatever the earlier ones left in these layers.
    addGuarded("g", 5, 4, 0x00FFFFFF);
    addGuarded("src", 5, 4, 0x00FFFFFF);
    // Larger than g in both directions, so the pair can serve as source and target of unequal size
    // either way round.
    addGuarded("big", 9, 7, 0x00FFFFFF);
    // A single pixel has no neighbours, and its first and last row and column coincide, which is
    // hard on code that treats edges separately.
    addGuarded("one", 1, 1, 0x00FFFFFF);
    addGuarded("star", 3, 3, 0x00FFFFFF);
    // The value 200 would turn into -56 if a pixel were read as a signed byte. This layer comes
    // from the base helper and has no guards, and the cases use it only as an input.
    addLayer8("pattern", 5, 4, 200);
    addPalette("pal");
    addColour("ink", 0x00FFFFFF);
    // Several lines name one layer as both target and source, so an effect also has to cope with
    // reading pixels it has already overwritten. The integer 2147483647 is the largest an int
    // holds, so adding even 1 to it overflows.
    const struct {
        // The keyword comes first, and parse() steps over it before the component reads its
        // parameters.
        const char* line;
        // This pointer alone decides which class is built; the keyword in the line is not looked
        // up, so the two must be kept in step by hand.
        ComponentFactory create;
    } cases[] = {
        {"hBlurFilter32bpp g src constInt 2147483647", &createComponent<HblurFilter32bpp>},
        {"vBlurFilter32bpp g g constInt -2147483647", &createComponent<VblurFilter32bpp>},
        {"hBlurFilter32bpp one one constInt 64", &createComponent<HblurFilter32bpp>},
        {"vBlurFilter32bpp one one constInt 64", &createComponent<VblurFilter32bpp>},
        {"kernelBlurFilter32bpp one one", &createComponent<KernelBlurFilter32bpp>},
        {"kernelBlurFilter32bpp g g", &createComponent<KernelBlurFilter32bpp>},
        {"antialiasing32bpp one one", &createComponent<Antialiasing32bpp>},
        {"antialiasing32bpp g src", &createComponent<Antialiasing32bpp>},
        {"radialBlurFilter32bpp g constVector2 nan inf constFloat inf constFloat nan",
         &createComponent<RadialBlurFilter32bpp>},
        {"radialBlurFilter32bpp g constVector2 1e30 -1e30 constFloat -inf constFloat -inf",
         &createComponent<RadialBlurFilter32bpp>},
        {"radialBlurFilter32bpp one constVector2 1 1 constFloat 1 constFloat 1e-30",
         &createComponent<RadialBlurFilter32bpp>},
        {"fuzzifyFilter32bpp g src constFloat nan constFloat inf",
         &createComponent<FuzzifyFilter32bpp>},
        {"fuzzifyFilter32bpp g g constFloat -1e30 constFloat 1e30",
         &createComponent<FuzzifyFilter32bpp>},
        {"fuzzifyFilter32bpp one one constFloat 3 constFloat 900",
         &createComponent<FuzzifyFilter32bpp>},
        {"particleBlurFilter32bpp big src constFloat -inf",
         &createComponent<ParticleBlurFilter32bpp>},
        {"particleBlurFilter32bpp big big constFloat nan",
         &createComponent<ParticleBlurFilter32bpp>},
        {"particleBlurFilter32bpp g src constFloat -1e30",
         &createComponent<ParticleBlurFilter32bpp>},
        {"pixelizeFilter32bpp g src pattern", &createComponent<PixelizeFilter32bpp>},
        {"highlightFilter32bpp g star constInt 99", &createComponent<HighlightFilter32bpp>},
        {"highlightFilter32bpp big star constInt 32", &createComponent<HighlightFilter32bpp>},
        {"ecouleImage32bpp g 1", &createComponent<EcouleImage32bpp>},
        {"ecouleImage32bpp g 2", &createComponent<EcouleImage32bpp>},
        {"ecouleImage32bpp one 3", &createComponent<EcouleImage32bpp>},
        {"ecouleImage32bpp g -7", &createComponent<EcouleImage32bpp>},
        {"interleaving32bpp g ink constInt -40", &createComponent<Interleaving32bpp>},
        {"patternTransitionBool32bpp g src pattern", &createComponent<PatternTransitionBool32bpp>},
        {"patternTransitionAdd32bpp g src pattern pal 127",
         &createComponent<PatternTransitionAdd32bpp>},
        {"patternTransitionAdd32bpp g src pattern pal -2147483647",
         &createComponent<PatternTransitionAdd32bpp>},
        {"patternTransitionAlpha32bpp g src pattern",
         &createComponent<PatternTransitionAlpha32bpp>},
        {"concreteBands32bpp g ink -2147483647 2147483647 constFloat -inf constInt 33",
         &createComponent<ConcreteBands32bpp>},
        {"concreteBands32bpp g ink 5 -5 constFloat nan constInt 99",
         &createComponent<ConcreteBands32bpp>},
        {"canalPlus32bpp g big constFloat inf", &createComponent<CanalPlus32bpp>},
        {"canalPlus32bpp big g constFloat -1e30", &createComponent<CanalPlus32bpp>},
        {"canalPlus32bpp g one constFloat nan", &createComponent<CanalPlus32bpp>},
        {"canalPlusFilter32bpp g big constFloat 1e30 constFloat nan",
         &createComponent<CanalPlusFilter32bpp>},
        {"canalPlusFilter32bpp big g constFloat -inf constFloat 1e30",
         &createComponent<CanalPlusFilter32bpp>},
        {"noiseLines32bpp g ink constInt 77", &createComponent<NoiseLines32bpp>},
        {"noiseLines32bpp one ink constInt 33", &createComponent<NoiseLines32bpp>},
        {"addCorners32bpp g ink 64", &createComponent<AddCorners32bpp>},
        {"addCorners32bpp one ink 3", &createComponent<AddCorners32bpp>},
    };
    // NaN makes every ordered comparison false, so it slips through a clamp written as two tests.
    // The value 1e30 is finite but far beyond the range of an int, while 1e6 still converts. Both
    // signs are covered because a bound on one side does not help on the other.
    const float times[] = {0.0f,
                           0.5f,
                           -3.0f,
                           1e6f,
                           -1e30f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (const auto& c : cases) {
        std::unique_ptr<Component> component = create(c.create, c.line);
        for (float t : times) {
            // One component goes through all eight times in this order, so any state it keeps from
            // a bad time is carried into the next run.
            component->run(t);
        }
        // The check follows the last time, so the message names the script line but not the time
        // that did the damage. Nothing repairs a guard between cases, so look at the first line
        // reported.
        EXPECT_TRUE(guardsIntact()) << c.line;
    }
}

}  // namespace
}  // namespace halvane
