/*
 * Builds the table that ties filter and transition classes to the names, parameter lists and
 * French descriptions under which they are listed. The class is the template argument of
 * builtinKind and the three texts are its arguments. The table holds no effect objects and does no
 * parsing; it is constant data handed out as a span.
 */
#include <span>

#include "effects2d/BoxBlur.h"
#include "effects2d/ImageFilters.h"
#include "effects2d/KernelFilters.h"
#include "effects2d/PatternTransitions.h"
#include "effects2d/RadialBlur.h"
#include "effects2d/TvNoise.h"
#include "script/BuiltinKind.h"

namespace halvane {

// Returns a view of the table, not a copy; the view stays valid for the whole program because the
// array has static storage. A new effect needs its header included above and one entry here. The
// parameter text is a plain string that the compiler does not compare with the constructor, so a
// change to the parameters a class reads has to be repeated in its entry by hand.
std::span<const BuiltinKind> filterTransitionKinds() {
    // A non-static local array would end with the call and leave the returned span dangling.
    // constexpr has the table built at compile time, so it does not depend on the initialisation
    // order of other globals; in return, the arguments have to be constants such as string
    // literals. Texts may repeat, but the class may not be swapped: noiseLines32bpp and
    // interleaving32bpp list the same parameters and still create different components.
    static constexpr BuiltinKind kKinds[] = {
        builtinKind<PatternTransitionBool32bpp>(
            "patternTransitionBool32bpp", "target32bpp buffer layer8bpp",
            "transition selon un motif en niveaux de gris, à bord franc"),
        builtinKind<PatternTransitionAdd32bpp>(
            "patternTransitionAdd32bpp", "target32bpp buffer layer8bpp palette (int)rayon",
            "transition selon un motif avec un front lumineux coloré par une palette"),
        builtinKind<PatternTransitionAlpha32bpp>("patternTransitionAlpha32bpp",
                                                 "target32bpp buffer layer8bpp (int)rayon",
                                                 "transition selon un motif avec un front adouci"),
        builtinKind<Antialiasing32bpp>("antialiasing32bpp", "target32bpp source",
                                       "blurre seulement les pixels avec une difference de "
                                       "contraste"),
        builtinKind<ConcreteBands32bpp>(
            "concreteBands32bpp", "target32bpp Color minLargeur maxLargeur coverTrack renduTrack",
            "bandes horizontales aléatoires d'une couleur, changées chaque seconde"),
        builtinKind<CanalPlus32bpp>("canalPlus32bpp", "target32bpp source amplitudeTrack",
                                    "brouillage horizontal"),
        builtinKind<NoiseLines32bpp>("noiseLines32bpp", "target32bpp color renduTrack",
                                     "brouillage horizontal"),
        builtinKind<Interleaving32bpp>("interleaving32bpp", "target32bpp color renduTrack",
                                       "comme sur amiga"),
        builtinKind<RadialBlurFilter32bpp>(
            "radialBlurFilter32bpp", "target32bpp positionTrack intensityTrack smoothnessTrack",
            "applique un flou radial en place"),
        builtinKind<HblurFilter32bpp>("hBlurFilter32bpp", "target32bpp source intensityTrack",
                                      "blur horitontal"),
        builtinKind<VblurFilter32bpp>("vBlurFilter32bpp", "target32bpp source intensityTrack",
                                      "blur vertical"),
        builtinKind<KernelBlurFilter32bpp>("kernelBlurFilter32bpp", "target32bpp source",
                                           "applique un flou a l'ecran"),
        builtinKind<FuzzifyFilter32bpp>("fuzzifyFilter32bpp",
                                        "target32bpp source floatTrack(min) floatTrack(max)",
                                        "remappe chaque pixels (effet de bruit)"),
        builtinKind<EcouleImage32bpp>("ecouleImage32bpp",
                                      "target32bpp int : direction de l'ecoulement (entre 0 et 3)",
                                      "imitation de l'effet de stretching hardware"),
        builtinKind<ParticleBlurFilter32bpp>("particleBlurFilter32bpp",
                                             "target32bpp source trackIntensity",
                                             "effet d'explosion des pixels"),
        builtinKind<CanalPlusFilter32bpp>(
            "canalPlusFilter32bpp",
            "target32bpp source trackfloat(amplitude) trackfloat(frequence)",
            "lignes de l'image décalées le long d'une onde cosinus"),
        builtinKind<HighlightFilter32bpp>("highlightFilter32bpp",
                                          "target32bpp Layer32bpp renduTrack",
                                          "affiche un sprite d'etoile sur les pixels blancs"),
        builtinKind<AddCorners32bpp>("addCorners32bpp", "target32bpp backcolor (int)rayon",
                                     "les coins ronds !!"),
        builtinKind<PixelizeFilter32bpp>("pixelizeFilter32bpp",
                                         "target32bpp image32bpp pattern8bpp",
                                         "pixelisation selon un pattern en niveau de gris"),
    };
    // The array converts to a span that takes its length from the array type, 19 entries here, so
    // there is no separate count to keep in step when an entry is added or removed.
    return kKinds;
}

}  // namespace halvane
