/*
 * Holds the built-in keyword table against an independent list of 146 keywords and class names
 * written out here. The first test walks builtinKinds() and looks up each row in that list, which
 * fixes order, class names and the form of the help texts. The second fills a ComponentRegistry
 * with registerBuiltins and compares it with the table index by index, so a registry index and a
 * table index mean the same row. The third checks that findBuiltinKind matches whole keywords
 * only. Renaming or reordering a built-in therefore needs the same change in the list here.
 */
#include "builtins/BuiltinTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "script/ComponentCreator.h"
#include "script/ComponentRegistry.h"

namespace halvane {
namespace {

// One expected row. Both members point at string literals, which live for the whole program and
// are constant expressions, so the list can be constexpr and needs no cleanup.
struct Keyword {
    // Case counts: three of the entries, the PutString ones, start with a capital.
    const char* keyword;
    // Spelled out per row instead of being derived from the keyword, since some names differ in
    // more than the first letter: crop goes with Crop32bpp, and hBlurFilter32bpp with
    // HblurFilter32bpp.
    const char* className;
};

// The whole vocabulary in registration order. Class names are the keyword
// with an upper-case first letter, except crop, hBlurFilter32bpp,
// vBlurFilter32bpp and fire8bpp.
constexpr Keyword kVocabulary[] = {
    {"composite", "Composite"},                                                // 1
    {"frameDependentComposite", "FrameDependentComposite"},                    // 2
    {"blendColor", "BlendColor"},                                              // 3
    {"blendPalette", "BlendPalette"},                                          // 4
    {"rotatePalette", "RotatePalette"},                                        // 5
    {"setPaletteAlpha", "SetPaletteAlpha"},                                    // 6
    {"setPaletteAlphagradient", "SetPaletteAlphagradient"},                    // 7
    {"shadingLut", "ShadingLut"},                                              // 8
    {"shadingLutPalette", "ShadingLutPalette"},                                // 9
    {"alphaLut", "AlphaLut"},                                                  // 10
    {"fadeVolume", "FadeVolume"},                                              // 11
    {"playModule", "PlayModule"},                                              // 12
    {"playMp3", "PlayMp3"},                                                    // 13
    {"playVideo32bpp", "PlayVideo32bpp"},                                      // 14
    {"playBitmapVideo32bpp", "PlayBitmapVideo32bpp"},                          // 15
    {"scaleDown32bpp", "ScaleDown32bpp"},                                      // 16
    {"crop", "Crop32bpp"},                                                     // 17
    {"fadeColors32bpp", "FadeColors32bpp"},                                    // 18
    {"fillColor32bpp", "FillColor32bpp"},                                      // 19
    {"fillColorAlphamap32bpp", "FillColorAlphamap32bpp"},                      // 20
    {"fillColor8bpp", "FillColor8bpp"},                                        // 21
    {"copyLayer32bpp", "CopyLayer32bpp"},                                      // 22
    {"copyLayerAlphamap32bpp", "CopyLayerAlphamap32bpp"},                      // 23
    {"copyLayerAlphachanel32bpp", "CopyLayerAlphachanel32bpp"},                // 24
    {"copyAlphachannel32bpp", "CopyAlphachannel32bpp"},                        // 25
    {"fillAlphachannel32bpp", "FillAlphachannel32bpp"},                        // 26
    {"copyBitmapLayer32bpp", "CopyBitmapLayer32bpp"},                          // 27
    {"copyLayer8bpp", "CopyLayer8bpp"},                                        // 28
    {"fadeLayer32bpp", "FadeLayer32bpp"},                                      // 29
    {"copyLayerRandomOffset32bpp", "CopyLayerRandomOffset32bpp"},              // 30
    {"copyBitmapLayerRandomOffset32bpp", "CopyBitmapLayerRandomOffset32bpp"},  // 31
    {"copyLayerWrapAround32bpp", "CopyLayerWrapAround32bpp"},                  // 32
    {"copyBitmapLayerWrapAround32bpp", "CopyBitmapLayerWrapAround32bpp"},      // 33
    {"combination32bpp", "Combination32bpp"},                                  // 34
    {"updateZbuffer", "UpdateZbuffer"},                                        // 35
    {"fogZbuffer32bpp", "FogZbuffer32bpp"},                                    // 36
    {"spriteKeytrack32bpp", "SpriteKeytrack32bpp"},                            // 37
    {"spriteAlphamapKeytrack32bpp", "SpriteAlphamapKeytrack32bpp"},            // 38
    {"spriteAlphachanelKeytrack32bpp", "SpriteAlphachanelKeytrack32bpp"},      // 39
    {"spriteBitmapKeytrack32bpp", "SpriteBitmapKeytrack32bpp"},                // 40
    {"keytrackSpriteNoise", "KeytrackSpriteNoise"},                            // 41
    {"keytrackVector2Noise", "KeytrackVector2Noise"},                          // 42
    {"keytrackFloatNoise", "KeytrackFloatNoise"},                              // 43
    {"keytrackSpriteSinus", "KeytrackSpriteSinus"},                            // 44
    {"keytrackVector2Sinus", "KeytrackVector2Sinus"},                          // 45
    {"keytrackFloatSinus", "KeytrackFloatSinus"},                              // 46
    {"spriteRotKeytrack32bpp", "SpriteRotKeytrack32bpp"},                      // 47
    {"PutStringKeytrack32bpp", "PutStringKeytrack32bpp"},                      // 48
    {"PutStringCool32bpp", "PutStringCool32bpp"},                              // 49
    {"PutStringSlide32bpp", "PutStringSlide32bpp"},                            // 50
    {"patternTransitionBool32bpp", "PatternTransitionBool32bpp"},              // 51
    {"patternTransitionAdd32bpp", "PatternTransitionAdd32bpp"},                // 52
    {"patternTransitionAlpha32bpp", "PatternTransitionAlpha32bpp"},            // 53
    {"antialiasing32bpp", "Antialiasing32bpp"},                                // 54
    {"concreteBands32bpp", "ConcreteBands32bpp"},                              // 55
    {"canalPlus32bpp", "CanalPlus32bpp"},                                      // 56
    {"noiseLines32bpp", "NoiseLines32bpp"},                                    // 57
    {"interleaving32bpp", "Interleaving32bpp"},                                // 58
    {"radialBlurFilter32bpp", "RadialBlurFilter32bpp"},                        // 59
    {"hBlurFilter32bpp", "HblurFilter32bpp"},                                  // 60
    {"vBlurFilter32bpp", "VblurFilter32bpp"},                                  // 61
    {"kernelBlurFilter32bpp", "KernelBlurFilter32bpp"},                        // 62
    {"fuzzifyFilter32bpp", "FuzzifyFilter32bpp"},                              // 63
    {"ecouleImage32bpp", "EcouleImage32bpp"},                                  // 64
    {"particleBlurFilter32bpp", "ParticleBlurFilter32bpp"},                    // 65
    {"canalPlusFilter32bpp", "CanalPlusFilter32bpp"},                          // 66
    {"highlightFilter32bpp", "HighlightFilter32bpp"},                          // 67
    {"scaleDownQuad32bpp", "ScaleDownQuad32bpp"},                              // 68
    {"zoom32bpp", "Zoom32bpp"},                                                // 69
    {"zoomBlur32bpp", "ZoomBlur32bpp"},                                        // 70
    {"addCorners32bpp", "AddCorners32bpp"},                                    // 71
    {"flowerPlasma32bpp", "FlowerPlasma32bpp"},                                // 72
    {"rotozoomKeytrack32bpp", "RotozoomKeytrack32bpp"},                        // 73
    {"tamselFloor32bpp", "TamselFloor32bpp"},                                  // 74
    {"tamselWarperLight32bpp", "TamselWarperLight32bpp"},                      // 75
    {"tamselWarper32bpp", "TamselWarper32bpp"},                                // 76
    {"displacement32bpp", "Displacement32bpp"},                                // 77
    {"quenbyWarper32bpp", "QuenbyWarper32bpp"},                                // 78
    {"starFlower32bpp", "StarFlower32bpp"},                                    // 79
    {"circle32bpp", "Circle32bpp"},                                            // 80
    {"dashedCircle32bpp", "DashedCircle32bpp"},                                // 81
    {"shapeDisc32bpp", "ShapeDisc32bpp"},                                      // 82
    {"shapeCorona32bpp", "ShapeCorona32bpp"},                                  // 83
    {"ochreDot32bpp", "OchreDot32bpp"},                                        // 84
    {"ochreSprite32bpp", "OchreSprite32bpp"},                                  // 85
    {"morvenCouloir32bpp", "MorvenCouloir32bpp"},                              // 86
    {"multiTunnels32bpp", "MultiTunnels32bpp"},                                // 87
    {"tunnel32bpp", "Tunnel32bpp"},                                            // 88
    {"tunnel8bpp", "Tunnel8bpp"},                                              // 89
    {"tunnelLighted32bpp", "TunnelLighted32bpp"},                              // 90
    {"stylerTunnel32bpp", "StylerTunnel32bpp"},                                // 91
    {"dynamicSystem32bpp", "DynamicSystem32bpp"},                              // 92
    {"pixelizeFilter32bpp", "PixelizeFilter32bpp"},                            // 93
    {"bumpLightmap8bpp", "BumpLightmap8bpp"},                                  // 94
    {"backSinus32bpp", "BackSinus32bpp"},                                      // 95
    {"sinusCircles32bpp", "SinusCircles32bpp"},                                // 96
    {"bigDiscs32bpp", "BigDiscs32bpp"},                                        // 97
    {"nubisTunnel32bpp", "NubisTunnel32bpp"},                                  // 98
    {"rotatedSinusCircles32bpp", "RotatedSinusCircles32bpp"},                  // 99
    {"fire8bpp", "PellowFire8bpp"},                                            // 100
    {"meshePlayerPainter8bpp", "MeshePlayerPainter8bpp"},                      // 101
    {"meshePlayerPainter32bpp", "MeshePlayerPainter32bpp"},                    // 102
    {"meshePlayerZbuffer8bpp", "MeshePlayerZbuffer8bpp"},                      // 103
    {"meshePlayerZbuffer32bpp", "MeshePlayerZbuffer32bpp"},                    // 104
    {"meshePlayerWireframe32bpp", "MeshePlayerWireframe32bpp"},                // 105
    {"meshePlayerDot32bpp", "MeshePlayerDot32bpp"},                            // 106
    {"meshePlayerAntialias32bpp", "MeshePlayerAntialias32bpp"},                // 107
    {"meshePlayerMotionblur32bpp", "MeshePlayerMotionblur32bpp"},              // 108
    {"meshePlayerDOF32bpp", "MeshePlayerDOF32bpp"},                            // 109
    {"initScene", "InitScene"},                                                // 110
    {"setCamera", "SetCamera"},                                                // 111
    {"vertigoCamera", "VertigoCamera"},                                        // 112
    {"addMeshe", "AddMeshe"},                                                  // 113
    {"linkMeshe", "LinkMeshe"},                                                // 114
    {"linkRoot", "LinkRoot"},                                                  // 115
    {"scenePlayerPainter32bpp", "ScenePlayerPainter32bpp"},                    // 116
    {"scenePlayerZbuffer32bpp", "ScenePlayerZbuffer32bpp"},                    // 117
    {"scenePlayerWireframe32bpp", "ScenePlayerWireframe32bpp"},                // 118
    {"scenePlayerDot32bpp", "ScenePlayerDot32bpp"},                            // 119
    {"scenePlayerDOF32bpp", "ScenePlayerDOF32bpp"},                            // 120
    {"sceneMaxPlayerZbuffer32bpp", "SceneMaxPlayerZbuffer32bpp"},              // 121
    {"sceneMaxPlayerPainter32bpp", "SceneMaxPlayerPainter32bpp"},              // 122
    {"sceneMaxPlayerWireframe32bpp", "SceneMaxPlayerWireframe32bpp"},          // 123
    {"sceneMaxPlayerDot32bpp", "SceneMaxPlayerDot32bpp"},                      // 124
    {"sceneMaxPlayerDOF32bpp", "SceneMaxPlayerDOF32bpp"},                      // 125
    {"sceneMaxPlayerStreamer32bpp", "SceneMaxPlayerStreamer32bpp"},            // 126
    {"sceneMaxStreamRecorder32bpp", "SceneMaxStreamRecorder32bpp"},            // 127
    {"morphingModel", "MorphingModel"},                                        // 128
    {"blobbyModel", "BlobbyModel"},                                            // 129
    {"spherifyCubeModel", "SpherifyCubeModel"},                                // 130
    {"delayModel", "DelayModel"},                                              // 131
    {"envmapModel", "EnvmapModel"},                                            // 132
    {"phongModel", "PhongModel"},                                              // 133
    {"lightFlatModel", "LightFlatModel"},                                      // 134
    {"lightGouraudModel", "LightGouraudModel"},                                // 135
    {"materialRendu", "MaterialRendu"},                                        // 136
    {"linkMaterial", "LinkMaterial"},                                          // 137
    {"setFov", "SetFov"},                                                      // 138
    {"wireframeFlower32bpp", "WireframeFlower32bpp"},                          // 139
    {"cubeOfCubes32bpp", "CubeOfCubes32bpp"},                                  // 140
    {"cubeOfCubesSinus32bpp", "CubeOfCubesSinus32bpp"},                        // 141
    {"wireframeADN32bpp", "WireframeADN32bpp"},                                // 142
    {"cubesDelay32bpp", "CubesDelay32bpp"},                                    // 143
    {"flareCube32bpp", "FlareCube32bpp"},                                      // 144
    {"metaballs32bpp", "Metaballs32bpp"},                                      // 145
    {"lensflareSpline32bpp", "LensflareSpline32bpp"},                          // 146
};

// Stops the build when a row is added or dropped without changing the count. The trailing numbers
// start at 1 while array indices start at 0, so the last row, 146, has index 145.
static_assert(std::size(kVocabulary) == 146);

// Scans the list from the front and gives the zero-based index of the first match, or -1 when
// there is none. For example "crop", numbered 17 above, gives 16, while "Crop" gives -1. A linear
// scan is enough for 146 short entries.
int vocabularyPosition(const std::string& keyword) {
    for (size_t i = 0; i < std::size(kVocabulary); ++i) {
        // The left side is a std::string, so == compares the characters; two const char* would
        // compare addresses.
        if (keyword == kVocabulary[i].keyword) {
            // The cast is lossless, as i stays below 146, and a signed result leaves room for -1.
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Rows must appear in the order of the list but need not be adjacent in it: positions 0, 1, 4
// pass, while 0, 4, 1 fail at the last. A keyword of the list without a row is thus not reported
// here.
TEST(BuiltinTable, RowsFollowTheVocabularyWithTheirClasses) {
    // Repeats also break the strict order check below; the set names the repeated keyword
    // directly, even when it turns up many rows later.
    std::set<std::string> seen;
    // Starting at -1 lets the first keyword of the list, at position 0, satisfy the greater-than
    // check.
    int previous = -1;
    for (const BuiltinKind& kind : builtinKinds()) {
        // A fatal check, because building a std::string from a null pointer is undefined
        // behaviour.
        ASSERT_NE(kind.keyword, nullptr);
        const std::string keyword = kind.keyword;
        const int position = vocabularyPosition(keyword);
        // Fatal as well: position indexes kVocabulary below, and -1 would read in front of the
        // array.
        ASSERT_GE(position, 0) << keyword << " is not a built-in keyword";
        // Strictly greater, so equality fails too: a second "crop" right after the first gives 16
        // > 16. As this check is not fatal, previous moves on after a failure and later rows are
        // judged against the row just before them.
        EXPECT_GT(position, previous) << keyword << " is out of registration order";
        previous = position;
        // EXPECT_STREQ compares the text, since equal literals in two translation units need not
        // share an address.
        EXPECT_STREQ(kind.className, kVocabulary[position].className) << keyword;
        EXPECT_TRUE(seen.insert(keyword).second) << keyword << " listed twice";
        // strchr needs a valid string, so both pointers are checked fatally before it is called on
        // them.
        ASSERT_NE(kind.syntax, nullptr) << keyword;
        ASSERT_NE(kind.description, nullptr) << keyword;
        // Both texts must stay on a single line. An empty syntax would pass, whereas the
        // description must have at least one character.
        EXPECT_EQ(std::strchr(kind.syntax, '\n'), nullptr) << keyword;
        EXPECT_NE(kind.description[0], '\0') << keyword;
        EXPECT_EQ(std::strchr(kind.description, '\n'), nullptr) << keyword;
        // create is the function that builds the component from a script line; a null one would
        // otherwise show up only when a script uses that keyword.
        EXPECT_NE(kind.create, nullptr) << keyword;
    }
}

// Registration must keep the table's order and neither lose nor add a row, because the loop below
// takes the same index i for both.
TEST(BuiltinTable, RegistersEveryRowInTableOrder) {
    ComponentRegistry registry;
    registerBuiltins(registry);
    const auto kinds = builtinKinds();
    // The size is cast to int to match the signed count(). Equality is fatal, since a larger
    // registry would make kinds[i] run past the end of the table.
    ASSERT_EQ(registry.count(), static_cast<int>(kinds.size()));
    // Guards the two fixed lookups that follow, which need indices 0 and 1.
    ASSERT_GE(registry.count(), 2);
    // These two names are literals rather than values taken from the table, so a table that starts
    // with the wrong rows fails even though registry and table agree.
    EXPECT_EQ(registry.keyword(0), "composite");
    EXPECT_EQ(registry.keyword(1), "frameDependentComposite");
    for (int i = 0; i < registry.count(); ++i) {
        // A reference is enough, as the registry stays alive to the end of the test. The creator's
        // name is the class name, not the keyword: row 0 has keyword "composite" and name
        // "Composite".
        const ComponentCreator& creator = registry.creator(i);
        EXPECT_EQ(registry.keyword(i), kinds[i].keyword);
        EXPECT_STREQ(creator.name(), kinds[i].className);
        EXPECT_STREQ(creator.syntax(), kinds[i].syntax);
        EXPECT_STREQ(creator.description(), kinds[i].description);
    }
    // Every registry gets creators of its own.
    ComponentRegistry other;
    registerBuiltins(other);
    // Both registries are alive here, so different addresses prove two separate objects; after the
    // first registry's destruction an address could be reused.
    EXPECT_NE(&other.creator(0), &registry.creator(0));
}

// The lookup takes no liberties with case or spacing and answers an unknown keyword with null,
// which its callers have to test before use.
TEST(BuiltinTable, FindsRowsByExactKeyword) {
    const BuiltinKind* composite = findBuiltinKind("composite");
    const BuiltinKind* frameDependent = findBuiltinKind("frameDependentComposite");
    // Fatal, since both pointers are dereferenced next.
    ASSERT_NE(composite, nullptr);
    ASSERT_NE(frameDependent, nullptr);
    // The syntax texts are fixed to the letter, French wording included. The second differs by the
    // extra fps argument, which also shows that the two lookups returned different rows.
    EXPECT_STREQ(composite->syntax, "script(nom de fichier)");
    EXPECT_STREQ(frameDependent->syntax, "script(nom de fichier) fps");
    // "Composite" is the class name of the same row, so the lookup must neither fall back on class
    // names nor ignore case.
    EXPECT_EQ(findBuiltinKind("Composite"), nullptr);
    // A trailing space is neither trimmed nor accepted as part of a prefix match.
    EXPECT_EQ(findBuiltinKind("composite "), nullptr);
}

}  // namespace
}  // namespace halvane
