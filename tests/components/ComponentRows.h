/*
 * Maps a script keyword to the BuiltinKind row that creates its component, for tests that start
 * from a line of script text. The rows sit in a constant table inside findComponentRow, each tying
 * a keyword to a class through the builtinKind template. ComponentFixture::create reads the first
 * token of a line, looks it up here and calls the row's create with a sequencer and the parser,
 * which by then has consumed the keyword. A component needs a row here before a fixture test can
 * build it by keyword.
 */
#pragma once

#include <cstring>

#include "components/Combination.h"
#include "components/CopyComponents.h"
#include "components/DepthComponents.h"
#include "components/FillComponents.h"
#include "components/KeytrackGenerators.h"
#include "components/LutBuilders.h"
#include "components/PaletteComponents.h"
#include "components/SpriteComponents.h"
#include "components/TextComponents.h"
#include "components/TilingComponents.h"
#include "components/VideoComponents.h"
#include "components/sound/FadeVolume.h"
#include "components/sound/PlayModule.h"
#include "components/sound/PlayMp3.h"
#include "script/BuiltinKind.h"

namespace halvane::test {

// The keywords of this layer's components with their classes, so that the
// tests build components from whole script lines as the player's table does.
inline const BuiltinKind* findComponentRow(const char* keyword) {
    // Static storage keeps the returned pointer valid after the call; an automatic array would
    // leave it dangling. As the function is inline with external linkage, the including
    // translation units share one array. constexpr has the rows built at compile time, so no
    // initialisation order matters. The template argument chooses the class, and the string need
    // not resemble it: "crop" creates a Crop32bpp.
    static constexpr BuiltinKind kRows[] = {
        builtinKind<BlendColor>("blendColor", "", ""),
        builtinKind<BlendPalette>("blendPalette", "", ""),
        builtinKind<RotatePalette>("rotatePalette", "", ""),
        builtinKind<SetPaletteAlpha>("setPaletteAlpha", "", ""),
        builtinKind<SetPaletteAlphagradient>("setPaletteAlphagradient", "", ""),
        builtinKind<ShadingLut>("shadingLut", "", ""),
        builtinKind<ShadingLutPalette>("shadingLutPalette", "", ""),
        builtinKind<AlphaLut>("alphaLut", "", ""),
        builtinKind<FadeVolume>("fadeVolume", "", ""),
        builtinKind<PlayModule>("playModule", "", ""),
        builtinKind<PlayMp3>("playMp3", "", ""),
        builtinKind<PlayVideo32bpp>("playVideo32bpp", "", ""),
        builtinKind<PlayBitmapVideo32bpp>("playBitmapVideo32bpp", "", ""),
        builtinKind<ScaleDown32bpp>("scaleDown32bpp", "", ""),
        builtinKind<Crop32bpp>("crop", "", ""),
        builtinKind<FadeColors32bpp>("fadeColors32bpp", "", ""),
        builtinKind<FillColor32bpp>("fillColor32bpp", "", ""),
        builtinKind<FillColorAlphamap32bpp>("fillColorAlphamap32bpp", "", ""),
        builtinKind<FillColor8bpp>("fillColor8bpp", "", ""),
        builtinKind<CopyLayer32bpp>("copyLayer32bpp", "", ""),
        builtinKind<CopyLayerAlphamap32bpp>("copyLayerAlphamap32bpp", "", ""),
        builtinKind<CopyLayerAlphachanel32bpp>("copyLayerAlphachanel32bpp", "", ""),
        builtinKind<CopyAlphachannel32bpp>("copyAlphachannel32bpp", "", ""),
        builtinKind<FillAlphachannel32bpp>("fillAlphachannel32bpp", "", ""),
        builtinKind<CopyBitmapLayer32bpp>("copyBitmapLayer32bpp", "", ""),
        builtinKind<CopyLayer8bpp>("copyLayer8bpp", "", ""),
        builtinKind<FadeLayer32bpp>("fadeLayer32bpp", "", ""),
        builtinKind<CopyLayerRandomOffset32bpp>("copyLayerRandomOffset32bpp", "", ""),
        builtinKind<CopyBitmapLayerRandomOffset32bpp>("copyBitmapLayerRandomOffset32bpp", "", ""),
        builtinKind<CopyLayerWrapAround32bpp>("copyLayerWrapAround32bpp", "", ""),
        builtinKind<CopyBitmapLayerWrapAround32bpp>("copyBitmapLayerWrapAround32bpp", "", ""),
        builtinKind<Combination32bpp>("combination32bpp", "", ""),
        builtinKind<UpdateZbuffer>("updateZbuffer", "", ""),
        builtinKind<FogZbuffer32bpp>("fogZbuffer32bpp", "", ""),
        builtinKind<SpriteKeytrack32bpp>("spriteKeytrack32bpp", "", ""),
        builtinKind<SpriteAlphamapKeytrack32bpp>("spriteAlphamapKeytrack32bpp", "", ""),
        builtinKind<SpriteAlphachanelKeytrack32bpp>("spriteAlphachanelKeytrack32bpp", "", ""),
        builtinKind<SpriteBitmapKeytrack32bpp>("spriteBitmapKeytrack32bpp", "", ""),
        builtinKind<KeytrackSpriteNoise>("keytrackSpriteNoise", "", ""),
        builtinKind<KeytrackVector2Noise>("keytrackVector2Noise", "", ""),
        builtinKind<KeytrackFloatNoise>("keytrackFloatNoise", "", ""),
        builtinKind<KeytrackSpriteSinus>("keytrackSpriteSinus", "", ""),
        builtinKind<KeytrackVector2Sinus>("keytrackVector2Sinus", "", ""),
        builtinKind<KeytrackFloatSinus>("keytrackFloatSinus", "", ""),
        builtinKind<PutStringKeytrack32bpp>("PutStringKeytrack32bpp", "", ""),
        builtinKind<PutStringCool32bpp>("PutStringCool32bpp", "", ""),
        builtinKind<PutStringSlide32bpp>("PutStringSlide32bpp", "", ""),
    };
    // By reference, because the address of the row is returned; a copy would die with the loop.
    // Table order would matter only if a keyword were listed twice, when the first row wins.
    for (const BuiltinKind& row : kRows) {
        // strcmp compares whole strings with case significant, so "Crop" finds nothing. It needs a
        // non-null, terminated keyword.
        if (std::strcmp(row.keyword, keyword) == 0) {
            return &row;
        }
    }
    // An unknown keyword is no error here; the fixture turns the null into a test failure and a
    // null component.
    return nullptr;
}

}  // namespace halvane::test
