/*
 * Parameters are read token by token from a script line, either as a constant keyword with its
 * numbers or as the name of a symbol in the repository. A constant is stored in the repository as
 * well, so the readers return plain pointers in both cases and the caller owns none of them. Each
 * call moves the parser on, so calls must follow the order of the text. Unknown names, wrong types
 * and missing numbers raise an error.
 */
#include "resources/Parameters.h"

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "base/Error.h"
#include "resources/ResourceSymbols.h"

namespace halvane {
namespace {

class ParametersTest : public test::ResourceFixture {};

TEST_F(ParametersTest, ConstantsBecomeOneKeyTracksAtEveryTime) {
    auto parser = lineParser(
        "constFloat 0.5 constInt -7 constVector2 1 2 constVector3 1 2 3 "
        "constSprite 0 0 1 1");
    KeytrackFloat* f = aquireKeytrackFloat(*parser);
    KeytrackInt* i = aquireKeytrackInt(*parser);
    KeytrackVector2* v2 = aquireKeytrackVector2(*parser);
    KeytrackVector3* v3 = aquireKeytrackVector3(*parser);
    KeytrackSprite* s = aquireKeytrackSprite(*parser);
    // The only key is at time 0, so these times lie on it, before it and after it; the value must
    // not depend on that.
    for (const float t : {0.0f, -0.25f, -1000.0f, 3.5f}) {
        EXPECT_FLOAT_EQ(f->evaluate(t), 0.5f);
        EXPECT_EQ(i->evaluate(t), -7);
        EXPECT_EQ(v2->evaluate(t), (TrackVector2{1.0f, 2.0f}));
        EXPECT_EQ(v3->evaluate(t), (TrackVector3{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(s->evaluate(t), (SpritePlacement{0.0f, 0.0f, 1.0f, 1.0f}));
    }
    EXPECT_EQ(f->keyCount, 1);
    EXPECT_EQ(f->interpolation, kInterpolationSpline);
    EXPECT_FLOAT_EQ(f->times[0], 0.0f);

    // Each constant keeps a slot under the fixed name, without a log line.
    ASSERT_EQ(repository().count(), 5);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_STREQ(repository().at(slot)->name, "dummySymbol");
    }
    EXPECT_EQ(logText(), "");
}

TEST_F(ParametersTest, ConstColorIsRedGreenBlueWithAlphaZero) {
    auto parser = lineParser("constColor 255 128 0 constColor 511 -1 1");
    EXPECT_EQ(aquireColor(*parser)->value, 0x00FF8000u);
    // Each part keeps only its low eight bits: 511 and -1 both become 0xFF. Limiting to the range
    // would turn -1 into 0.
    EXPECT_EQ(aquireColor(*parser)->value, 0x00FFFF01u);
}

TEST_F(ParametersTest, NamesAreLookedUpAndTypesChecked) {
    // Each reader returns the value of the symbol named, not merely one of
    // the right type: decoys of the same types are added after them.
    auto speedTrack = makeConstantTrack<KeytrackFloat>(2.0f);
    auto slowTrack = makeConstantTrack<KeytrackFloat>(0.5f);
    auto screenLayer = std::make_unique<Layer32bpp>(4, 4);
    auto otherLayer = std::make_unique<Layer32bpp>(4, 4);
    auto offsetsTable = std::make_unique<OffsetsTable>(4, 4);
    auto maskLayer = std::make_unique<Layer8bpp>(4, 4);
    auto shadeLayer = std::make_unique<Layer8bpp>(4, 4);
    auto runLayer = std::make_unique<LayerRle>(4, 4, 0);
    // The plain pointers are taken before the owners are moved into the symbols, since a
    // moved-from unique_ptr is null.
    KeytrackFloat* const speed = speedTrack.get();
    Layer32bpp* const screen = screenLayer.get();
    OffsetsTable* const offsets = offsetsTable.get();
    Layer8bpp* const mask = maskLayer.get();
    LayerRle* const run = runLayer.get();
    repository().add(std::make_unique<KeytrackFloatSymbol>(std::move(speedTrack)), "speed");
    repository().add(std::make_unique<KeytrackFloatSymbol>(std::move(slowTrack)), "slow");
    repository().add(std::make_unique<Layer32bppSymbol>(std::move(screenLayer)), "screen");
    repository().add(std::make_unique<OffsetsTableSymbol>(std::move(offsetsTable)), "offsets");
    repository().add(std::make_unique<Layer32bppSymbol>(std::move(otherLayer)), "other");
    repository().add(std::make_unique<Layer8bppSymbol>(std::move(maskLayer)), "mask");
    repository().add(std::make_unique<Layer8bppSymbol>(std::move(shadeLayer)), "shade");
    repository().add(std::make_unique<LayerRleSymbol>(std::move(runLayer)), "run");

    // The tokens match the calls below one by one; the final mask is for the call that must fail.
    auto parser = lineParser("speed screen offsets mask mask offsets run screen mask");
    EXPECT_EQ(aquireKeytrackFloat(*parser), speed);
    EXPECT_EQ(aquireLayer32bpp(*parser), screen);
    EXPECT_EQ(aquireLayer32bpp(*parser), offsets);  // a table is a 32-bit layer
    EXPECT_EQ(aquireLayer8bpp(*parser), mask);
    // Any kind of layer, as its own object.
    EXPECT_EQ(aquireLayer(*parser), static_cast<Layer*>(mask));
    EXPECT_EQ(aquireLayer(*parser), static_cast<Layer*>(offsets));
    EXPECT_EQ(aquireLayer(*parser), static_cast<Layer*>(run));
    EXPECT_EQ(aquireLayer(*parser), static_cast<Layer*>(screen));
    EXPECT_THROW(aquireLayer32bpp(*parser), error);
    EXPECT_NE(logText().find(block("Fatal: mask is a Layer8bpp, expected a Layer32bpp")),
              std::string::npos);

    // In the first case the constant is read and stored before its type is checked, so the message
    // carries the fixed name dummySymbol.
    struct Case {
        const char* line;
        const char* logged;
    } cases[] = {
        {"constInt 3", "Fatal: dummySymbol is a KeytrackInt, expected KeytrackFloat"},
        {"speed2", "Fatal: speed2 was not found"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(aquireKeytrackFloat(*lineParser(c.line)), error) << c.line;
        EXPECT_NE(logText().find(block(c.logged)), std::string::npos) << c.line;
    }
}

TEST_F(ParametersTest, ConstantKeywordsWinOverSymbolNames) {
    repository().add(std::make_unique<KeytrackFloatSymbol>(makeConstantTrack<KeytrackFloat>(2.0f)),
                     "constFloat");
    // The keyword is tested before the repository is searched, so the result is 4 and not the
    // stored 2. The constant takes a second slot.
    EXPECT_FLOAT_EQ(aquireKeytrackFloat(*lineParser("constFloat 4"))->evaluate(0.0f), 4.0f);
    EXPECT_EQ(repository().count(), 2);
}

TEST_F(ParametersTest, MissingNumbersAfterAConstantAreAParserError) {
    try {
        aquireKeytrackVector3(*lineParser("constVector3 1 2"));
        ADD_FAILURE();
    } catch (const error& e) {
        EXPECT_EQ(e.message(), "Fatal: Parser : there is no tokens lefts in the line");
    }
    // The third number is missing, so the error comes before anything is stored and no half-built
    // track stays behind.
    EXPECT_EQ(repository().count(), 0);
}

}  // namespace
}  // namespace halvane
