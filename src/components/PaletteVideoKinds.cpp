// The rows of the built-in vocabulary for the palette and lookup-table
// components, the track generators, the film players, the combination and
// the depth-buffer components of this folder.

#include <span>

#include "components/Combination.h"
#include "components/DepthComponents.h"
#include "components/KeytrackGenerators.h"
#include "components/LutBuilders.h"
#include "components/PaletteComponents.h"
#include "components/VideoComponents.h"
#include "script/BuiltinKind.h"

namespace halvane {

// Returns a view of the table that ties each script name to a component class, a parameter list
// and a French description. The name in a row is the class name with a small first letter. For the
// palette and lookup-table rows, the parameter list gives the order in which the constructor takes
// values from the parser, so a change to those reads has to be matched here. Of these rows, the
// lookup-table ones do their work at creation and the palette ones on every run.
std::span<const BuiltinKind> paletteVideoKinds() {
    // static keeps the array alive after the return, which the span needs because it owns nothing.
    // constexpr requires each builtinKind call to be a constant expression, so the rows are ready
    // before any code runs and don't depend on start-up order. The array size comes from the
    // initialiser: a new component needs one more row and its header included above, with no count
    // to update. The class is given as template argument, separately from the strings, so a copied
    // row needs both changed.
    static constexpr BuiltinKind kKinds[] = {
        builtinKind<BlendColor>("blendColor", "target background foreground floatTrack",
                                "fait passer une couleur du fond au premier plan selon une piste"),
        builtinKind<BlendPalette>(
            "blendPalette", "target background foreground floatTrack",
            "fait passer une palette d'une palette de fond à une autre selon une piste"),
        builtinKind<RotatePalette>("rotatePalette", "target source intTrack",
                                   "fait tourner les entrées d'une palette selon une piste"),
        builtinKind<SetPaletteAlpha>("setPaletteAlpha", "target unsignedChar",
                                     "fixe l'octet alpha de toutes les entrées d'une palette"),
        builtinKind<SetPaletteAlphagradient>(
            "setPaletteAlphagradient", "target",
            "donne à chaque entrée d'une palette son indice comme octet alpha"),
        builtinKind<ShadingLut>(
            "shadingLut", "target Palette colorDark colorLight",
            "construit une table d'éclairage allant de la couleur sombre à la couleur claire"),
        builtinKind<ShadingLutPalette>(
            "shadingLutPalette", "target PaletteDark PaletteLight",
            "construit une table d'éclairage par le produit de deux palettes"),
        builtinKind<AlphaLut>("alphaLut", "target Palette1 Palette2",
                              "construit une table de mélange entre deux palettes"),
        builtinKind<PlayVideo32bpp>("playVideo32bpp",
                                    "target32bpp image32bpp numFrames frameTrack renduTrack",
                                    "affiche une image d'un film rangé dans une couche haute"),
        builtinKind<PlayBitmapVideo32bpp>(
            "playBitmapVideo32bpp", "target32bpp image8bpp Palette numFrames frameTrack",
            "affiche une image d'un film 8 bits à travers une palette"),
        builtinKind<Combination32bpp>(
            "combination32bpp", "target32bpp image8bpp ligtmap8bpp lut",
            "éclaire une image 8 bits par une carte de lumière à travers une table"),
        builtinKind<UpdateZbuffer>("updateZbuffer", "target",
                                   "fait avancer d'une image le tampon de profondeur"),
        builtinKind<FogZbuffer32bpp>("fogZbuffer32bpp", "screen32bpp source zbuffer fogColor",
                                     "ajoute un brouillard selon le tampon de profondeur"),
        builtinKind<KeytrackSpriteNoise>(
            "keytrackSpriteNoise", "target source amplX amplY frequence",
            "secoue une piste de placement de sprite par un bruit tenu"),
        builtinKind<KeytrackVector2Noise>("keytrackVector2Noise",
                                          "target source amplX amplY frequence",
                                          "secoue une piste de vecteurs 2D par un bruit tenu"),
        builtinKind<KeytrackFloatNoise>("keytrackFloatNoise", "target source ampl frequence",
                                        "secoue une piste de réels par un bruit tenu"),
        builtinKind<KeytrackSpriteSinus>(
            "keytrackSpriteSinus", "target source amplX amplY frequence",
            "fait osciller une piste de placement de sprite par un sinus"),
        builtinKind<KeytrackVector2Sinus>("keytrackVector2Sinus",
                                          "target source amplX amplY frequence",
                                          "fait osciller une piste de vecteurs 2D par un sinus"),
        builtinKind<KeytrackFloatSinus>("keytrackFloatSinus", "target source ampl frequence",
                                        "fait osciller une piste de réels par un sinus"),
    };
    // The array turns into a span here and passes on its length, so callers see every row.
    return kKinds;
}

}  // namespace halvane
