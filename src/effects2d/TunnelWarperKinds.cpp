/*
 * Lists the zoom, warper and tunnel effects as constant data for the component system. Each entry
 * joins a class with its listed name, the parameters it expects and a French description. The
 * entries that take a lut32bpp also take a map8bpp and are described as lit, whereas an unlit
 * counterpart such as tamselWarper32bpp takes a map32bpp instead.
 */
#include <span>

#include "effects2d/TunnelEffects.h"
#include "effects2d/WarperEffects.h"
#include "effects2d/ZoomEffects.h"
#include "script/BuiltinKind.h"

namespace halvane {

// The order of words in a parameter text tells a script author what to write, so it should follow
// the order in which the constructor reads. Descriptions do not identify an effect: tunnel32bpp
// and tunnel8bpp share theirs and differ in the depth of target and map.
std::span<const BuiltinKind> tunnelWarperKinds() {
    // Static storage keeps the entries alive after the return, and constexpr rejects at compile
    // time an entry that cannot be built from constants. The array length is left to the compiler,
    // so entries can be added without touching a count.
    static constexpr BuiltinKind kKinds[] = {
        builtinKind<ScaleDownQuad32bpp>("scaleDownQuad32bpp", "target32bpp ",
                                        "reduit l'ecran 4 x et copie le resultat 4 x"),
        builtinKind<Zoom32bpp>("zoom32bpp", "target32bpp zoomfactorTrack(float) renduTrack",
                               "zoome l'ecran pour les effets de feedback"),
        builtinKind<ZoomBlur32bpp>("zoomBlur32bpp",
                                   "target32bpp positionTrack zoomfactorTrack(float)",
                                   "zoome et blurKernel l'ecran pour les effets de feedback"),
        builtinKind<RotozoomKeytrack32bpp>(
            "rotozoomKeytrack32bpp", "target32bpp map32bpp positionTrack angleTrack zoomtrack",
            "un rotozoom"),
        builtinKind<TamselFloor32bpp>("tamselFloor32bpp", "target32bpp map8bpp lut32bpp",
                                      "l'effet de double plan warped and lighted"),
        builtinKind<TamselWarperLight32bpp>("tamselWarperLight32bpp",
                                            "target32bpp map8bpp lut32bpp", "disto lightee"),
        builtinKind<TamselWarper32bpp>("tamselWarper32bpp", "target32bpp map32bpp",
                                       "disto pas lightee"),
        builtinKind<Displacement32bpp>("displacement32bpp",
                                       "target32bpp layer32bpp offset32bpp trackDecal(vector2)",
                                       "une bete disto avec map de taille arbitraire"),
        builtinKind<QuenbyWarper32bpp>("quenbyWarper32bpp", "target32bpp map8bpp lut32bpp",
                                       "disto tourbillonnante lightee"),
        builtinKind<MorvenCouloir32bpp>("morvenCouloir32bpp",
                                        "target32bpp map8bpp lut32bpp amplitudeTrack speedTrack",
                                        "couloir carré éclairé qui vole le long d'un chemin"),
        builtinKind<MultiTunnels32bpp>("multiTunnels32bpp",
                                       "target32bpp map32bpp speedRotationTrack(vector2) int "
                                       "numTunnels",
                                       "effet de tunnel non lighté"),
        builtinKind<Tunnel32bpp>("tunnel32bpp",
                                 "target32bpp map32bpp offset32bpp speedRotationTrack(vector2)",
                                 "effet de tunnel"),
        builtinKind<Tunnel8bpp>("tunnel8bpp",
                                "target8bpp map8bpp offset32bpp speedRotationTrack(vector2)",
                                "effet de tunnel"),
        builtinKind<TunnelLighted32bpp>("tunnelLighted32bpp",
                                        "target32bpp map8bpp lightmap8bpp lut32bpp offset32bpp "
                                        "speedRotationTrack(vector2)",
                                        "effet de tunnel ilumine par une lightmap"),
        builtinKind<StylerTunnel32bpp>("stylerTunnel32bpp", "target32bpp map32bpp",
                                       "effet de tunnel deformé"),
    };
    // The returned span covers the 15 entries in the order written above; its elements are const,
    // so callers can read the table but not change it.
    return kKinds;
}

}  // namespace halvane
