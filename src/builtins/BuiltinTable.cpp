/*
 * Holds the built-in components as one constant table and gives three ways into it: the whole
 * table as a span, one row by keyword, and registration of the rows with a ComponentRegistry. The
 * template argument of a row ties its keyword to a class, so the two names may differ. The table
 * is initialised at compile time and never written, so both lookups work at any moment of a run,
 * without a lock or a set-up call. Registration alone has an effect elsewhere: it also installs
 * the 3D builders, which the lookups do not.
 */
#include "builtins/BuiltinTable.h"

#include <cstring>
#include <iterator>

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
#include "components3d/MeshePlayerDot32bpp.h"
#include "components3d/MeshePlayerPainter.h"
#include "components3d/MeshePlayerWireframe32bpp.h"
#include "components3d/MeshePlayerZbuffer.h"
#include "components3d/SetFov.h"
#include "components3d/SpriteRotKeytrack32bpp.h"
#include "effects2d/discs/DiscComponents.h"
#include "effects2d/filters/FilterComponents.h"
#include "effects2d/noise/NoiseComponents.h"
#include "effects2d/outlines/OutlineComponents.h"
#include "effects2d/particles/ParticleComponents.h"
#include "effects2d/plasma/PlasmaComponents.h"
#include "effects2d/transitions/TransitionComponents.h"
#include "effects2d/tunnels/TunnelComponents.h"
#include "effects2d/warpers/WarperComponents.h"
#include "scene3d/Scene3dBuilders.h"
#include "script/Composite.h"
#include "script/KindCreator.h"

namespace halvane {

namespace {

// The built-in vocabulary in registration order: keyword, syntax and
// description of each component, with its class as the template argument.
// A new component is its class and one row here.
constexpr BuiltinKind kKinds[] = {
    builtinKind<Composite>("composite", "script(nom de fichier)",
                           "joue un script de timeline comme un seul composant"),
    builtinKind<FrameDependentComposite>(
        "frameDependentComposite", "script(nom de fichier) fps",
        "joue un script de timeline à une cadence limitée d'images par seconde"),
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
    builtinKind<FadeVolume>("fadeVolume", "(float)begin (float)end",
                            "fait varier le volume général du module en cours"),
    builtinKind<PlayModule>("playModule", "filename startPosition timeOffset",
                            "joue un module à partir d'un numéro d'ordre"),
    builtinKind<PlayMp3>("playMp3", "filename startTime timeOffset",
                         "joue un flux audio compressé à partir d'un temps donné"),
    builtinKind<PlayVideo32bpp>("playVideo32bpp",
                                "target32bpp image32bpp numFrames frameTrack renduTrack",
                                "affiche une image d'un film rangé dans une couche haute"),
    builtinKind<PlayBitmapVideo32bpp>("playBitmapVideo32bpp",
                                      "target32bpp image8bpp Palette numFrames frameTrack",
                                      "affiche une image d'un film 8 bits à travers une palette"),
    builtinKind<ScaleDown32bpp>("scaleDown32bpp", "target32bpp source(4*plus grand) ",
                                "réduit la source de moitié dans le quart haut gauche de la cible"),
    builtinKind<Crop32bpp>("crop", "target32bpp source (int)posX (int)posY",
                           "copie une fenêtre de la source de la taille de la cible"),
    builtinKind<FadeColors32bpp>(
        "fadeColors32bpp", "target32bpp background foreground renduTrack",
        "remplit la cible d'une couleur qui passe du fond au premier plan en une seconde"),
    builtinKind<FillColor32bpp>("fillColor32bpp", "target32bpp background renduTrack",
                                "remplit la cible avec une couleur"),
    builtinKind<FillColorAlphamap32bpp>(
        "fillColorAlphamap32bpp", "target32bpp background alpha8bpp",
        "remplit la cible avec une couleur à travers une carte alpha"),
    builtinKind<FillColor8bpp>("fillColor8bpp", "target8bpp background",
                               "remplit une couche 8 bits avec une valeur"),
    builtinKind<CopyLayer32bpp>("copyLayer32bpp", "target32bpp layer32bpp renduTrack",
                                "copie une couche sur la cible dans un mode de rendu"),
    builtinKind<CopyLayerAlphamap32bpp>("copyLayerAlphamap32bpp",
                                        "target32bpp layer32bpp alpha8bpp",
                                        "copie une couche sur la cible à travers une carte alpha"),
    builtinKind<CopyLayerAlphachanel32bpp>("copyLayerAlphachanel32bpp", "target32bpp layer32bpp",
                                           "copie une couche sur la cible selon son canal alpha"),
    builtinKind<CopyAlphachannel32bpp>("copyAlphachannel32bpp", "target32bpp layer8bpp",
                                       "copie une couche 8 bits dans le canal alpha de la cible"),
    builtinKind<FillAlphachannel32bpp>("fillAlphachannel32bpp", "target32bpp unsignedChar",
                                       "remplit le canal alpha de la cible avec une valeur"),
    builtinKind<CopyBitmapLayer32bpp>(
        "copyBitmapLayer32bpp", "target32bpp layer8bpp Palette",
        "convertit une couche 8 bits en 32 bits à travers une palette"),
    builtinKind<CopyLayer8bpp>("copyLayer8bpp", "target8bpp layer8bpp", "copie une couche 8 bits"),
    builtinKind<FadeLayer32bpp>("fadeLayer32bpp", "target32bpp foreground",
                                "fait apparaître une couleur sur la cible en une seconde"),
    builtinKind<CopyLayerRandomOffset32bpp>(
        "copyLayerRandomOffset32bpp", "target32bpp source maxOffsetX maxOffsetY fps renduTrack",
        "pave la cible avec une couche décalée au hasard"),
    builtinKind<CopyBitmapLayerRandomOffset32bpp>(
        "copyBitmapLayerRandomOffset32bpp", "target32bpp source palette maxOffsetX maxOffsetY fps",
        "pave la cible avec une couche 8 bits décalée au hasard"),
    builtinKind<CopyLayerWrapAround32bpp>(
        "copyLayerWrapAround32bpp",
        "target32bpp layer32bpp (int)offsetXtrack (int)offsetYtrack renduTrack",
        "pave la cible avec une couche qui défile en boucle"),
    builtinKind<CopyBitmapLayerWrapAround32bpp>(
        "copyBitmapLayerWrapAround32bpp",
        "target32bpp layer8bpp Palette (int)offsetXtrack (int)offsetYtrack",
        "pave la cible avec une couche 8 bits qui défile en boucle"),
    builtinKind<Combination32bpp>(
        "combination32bpp", "target32bpp image8bpp ligtmap8bpp lut",
        "éclaire une image 8 bits par une carte de lumière à travers une table"),
    builtinKind<UpdateZbuffer>("updateZbuffer", "target",
                               "fait avancer d'une image le tampon de profondeur"),
    builtinKind<FogZbuffer32bpp>("fogZbuffer32bpp", "screen32bpp source zbuffer fogColor",
                                 "ajoute un brouillard selon le tampon de profondeur"),
    builtinKind<SpriteKeytrack32bpp>("spriteKeytrack32bpp",
                                     "target32bpp image32bpp tracksprite renduTrack",
                                     "affiche un sprite placé par une piste"),
    builtinKind<SpriteAlphamapKeytrack32bpp>(
        "spriteAlphamapKeytrack32bpp", "target32bpp image32bpp alphamap8bpp tracksprite",
        "affiche un sprite avec une carte alpha placé par une piste"),
    builtinKind<SpriteAlphachanelKeytrack32bpp>(
        "spriteAlphachanelKeytrack32bpp", "target32bpp image32bpp tracksprite",
        "affiche un sprite selon son canal alpha placé par une piste"),
    builtinKind<SpriteBitmapKeytrack32bpp>(
        "spriteBitmapKeytrack32bpp", "target32bpp image8bpp palette trackSprite",
        "affiche un sprite 8 bits à travers une palette placé par une piste"),
    builtinKind<KeytrackSpriteNoise>("keytrackSpriteNoise", "target source amplX amplY frequence",
                                     "secoue une piste de placement de sprite par un bruit tenu"),
    builtinKind<KeytrackVector2Noise>("keytrackVector2Noise", "target source amplX amplY frequence",
                                      "secoue une piste de vecteurs 2D par un bruit tenu"),
    builtinKind<KeytrackFloatNoise>("keytrackFloatNoise", "target source ampl frequence",
                                    "secoue une piste de réels par un bruit tenu"),
    builtinKind<KeytrackSpriteSinus>("keytrackSpriteSinus", "target source amplX amplY frequence",
                                     "fait osciller une piste de placement de sprite par un sinus"),
    builtinKind<KeytrackVector2Sinus>("keytrackVector2Sinus", "target source amplX amplY frequence",
                                      "fait osciller une piste de vecteurs 2D par un sinus"),
    builtinKind<KeytrackFloatSinus>("keytrackFloatSinus", "target source ampl frequence",
                                    "fait osciller une piste de réels par un sinus"),
    builtinKind<SpriteRotKeytrack32bpp>(
        "spriteRotKeytrack32bpp",
        "target32bpp image32bpp (Vector3)positionTrack zoomTrack rotationTrack renduTrack",
        "affiche une image tournee et zoomee en perspective"),
    builtinKind<PutStringKeytrack32bpp>(
        "PutStringKeytrack32bpp",
        "target32bpp (police)image32bpp spriteTrack renduTrack espaceTrack string",
        "écrit un texte placé par une piste"),
    builtinKind<PutStringCool32bpp>(
        "PutStringCool32bpp",
        "target32bpp (police)image32bpp trackSprite amplX amplY renduTrack string",
        "écrit un texte dont les lettres dispersées se rassemblent"),
    builtinKind<PutStringSlide32bpp>(
        "PutStringSlide32bpp",
        "target32bpp (police)image32bpp trackSprite delay renduTrack (float)espace string",
        "écrit un texte dont les lettres tombent une à une"),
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
    builtinKind<RadialBlurFilter32bpp>("radialBlurFilter32bpp",
                                       "target32bpp positionTrack intensityTrack smoothnessTrack",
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
        "canalPlusFilter32bpp", "target32bpp source trackfloat(amplitude) trackfloat(frequence)",
        "lignes de l'image décalées le long d'une onde cosinus"),
    builtinKind<HighlightFilter32bpp>("highlightFilter32bpp", "target32bpp Layer32bpp renduTrack",
                                      "affiche un sprite d'etoile sur les pixels blancs"),
    builtinKind<ScaleDownQuad32bpp>("scaleDownQuad32bpp", "target32bpp ",
                                    "reduit l'ecran 4 x et copie le resultat 4 x"),
    builtinKind<Zoom32bpp>("zoom32bpp", "target32bpp zoomfactorTrack(float) renduTrack",
                           "zoome l'ecran pour les effets de feedback"),
    builtinKind<ZoomBlur32bpp>("zoomBlur32bpp", "target32bpp positionTrack zoomfactorTrack(float)",
                               "zoome et blurKernel l'ecran pour les effets de feedback"),
    builtinKind<AddCorners32bpp>("addCorners32bpp", "target32bpp backcolor (int)rayon",
                                 "les coins ronds !!"),
    builtinKind<FlowerPlasma32bpp>("flowerPlasma32bpp", "target32bpp palette",
                                   "un plasma a trois couches en forme de fleur"),
    builtinKind<RotozoomKeytrack32bpp>("rotozoomKeytrack32bpp",
                                       "target32bpp map32bpp positionTrack angleTrack zoomtrack",
                                       "un rotozoom"),
    builtinKind<TamselFloor32bpp>("tamselFloor32bpp", "target32bpp map8bpp lut32bpp",
                                  "l'effet de double plan warped and lighted"),
    builtinKind<TamselWarperLight32bpp>("tamselWarperLight32bpp", "target32bpp map8bpp lut32bpp",
                                        "disto lightee"),
    builtinKind<TamselWarper32bpp>("tamselWarper32bpp", "target32bpp map32bpp",
                                   "disto pas lightee"),
    builtinKind<Displacement32bpp>("displacement32bpp",
                                   "target32bpp layer32bpp offset32bpp trackDecal(vector2)",
                                   "une bete disto avec map de taille arbitraire"),
    builtinKind<QuenbyWarper32bpp>("quenbyWarper32bpp", "target32bpp map8bpp lut32bpp",
                                   "disto tourbillonnante lightee"),
    builtinKind<StarFlower32bpp>("starFlower32bpp",
                                 "target32bpp Map8bpp palette positionTrack (float)profondeur",
                                 "une fleur texturee dont les petales changent de forme"),
    builtinKind<Circle32bpp>(
        "circle32bpp", "target32bpp Palette (int)precision positionTrack radiusTrack renduTrack",
        "affiche un cercle antialiase"),
    builtinKind<DashedCircle32bpp>(
        "dashedCircle32bpp",
        "target32bpp Palette (float)numDashesTrack ratioTrack positionTrack "
        "(float)rotationTrack radiusTrack renduTrack",
        "affiche un cercle antialiase en pointillé"),
    builtinKind<ShapeDisc32bpp>("shapeDisc32bpp",
                                "target32bpp Color positionTrack radiusTrack blurTrack",
                                "affiche un disque antialiase"),
    builtinKind<ShapeCorona32bpp>(
        "shapeCorona32bpp", "target32bpp Color positionTrack radiusTrack thicknessTrack blurTrack",
        "affiche unen couronne antialiase"),
    builtinKind<OchreDot32bpp>("ochreDot32bpp", "target32bpp pattern8bpp Color",
                               "effet de halftoning"),
    builtinKind<OchreSprite32bpp>(
        "ochreSprite32bpp", "target32bpp pattern8bpp Video32bpp renduTrack", "effet de halftoning"),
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
    builtinKind<DynamicSystem32bpp>(
        "dynamicSystem32bpp",
        "target32bpp nbrPoints palette flareImage positionTrack amplitudeTrack renduTrack",
        "une chaine de flares tourbillonnante reliee par des lignes"),
    builtinKind<PixelizeFilter32bpp>("pixelizeFilter32bpp", "target32bpp image32bpp pattern8bpp",
                                     "pixelisation selon un pattern en niveau de gris"),
    builtinKind<BumpLightmap8bpp>("bumpLightmap8bpp",
                                  "target8bpp bumpmap8bpp lightmap8bpp(256*256) trackPosition",
                                  "effet de bump :-)"),
    builtinKind<BackSinus32bpp>("backSinus32bpp", "target32bpp color1 color2",
                                "desine un fond oldskool"),
    builtinKind<SinusCircles32bpp>("sinusCircles32bpp", "target32bpp color",
                                   "une matrice de disques"),
    builtinKind<BigDiscs32bpp>("bigDiscs32bpp", "target32bpp backColor dicsColor numDisques",
                               "des disques qui dansent a l'ecran"),
    builtinKind<NubisTunnel32bpp>("nubisTunnel32bpp", "target32bpp color renduTrack",
                                  "un tunnel de segments lumineux qui foncent vers l'ecran"),
    builtinKind<RotatedSinusCircles32bpp>("rotatedSinusCircles32bpp", "target32bpp color",
                                          "une matrice de disques"),
    builtinKind<PellowFire8bpp>("fire8bpp", "target8bpp palette", "effet de feu"),
    builtinKind<MeshePlayerPainter8bpp>(
        "meshePlayerPainter8bpp",
        "target8bpp symbol(object) positionTrack rotationTrack scalesTrack",
        "affiche un objet 3d en 8 bits, faces triees du fond vers l'avant"),
    builtinKind<MeshePlayerPainter32bpp>(
        "meshePlayerPainter32bpp",
        "target32bpp symbol(object) positionTrack rotationTrack scalesTrack",
        "affiche un objet 3d, faces triees du fond vers l'avant"),
    builtinKind<MeshePlayerZbuffer8bpp>(
        "meshePlayerZbuffer8bpp",
        "target8bpp zbuffer symbol(object) positionTrack rotationTrack scalesTrack",
        "affiche un objet 3d en 8 bits avec un tampon de profondeur"),
    builtinKind<MeshePlayerZbuffer32bpp>(
        "meshePlayerZbuffer32bpp",
        "target32bpp zbuffer symbol(object) positionTrack rotationTrack scalesTrack",
        "affiche un objet 3d avec un tampon de profondeur"),
    builtinKind<MeshePlayerWireframe32bpp>(
        "meshePlayerWireframe32bpp",
        "target32bpp palette symbol(object) positionTrack rotationTrack scalesTrack renduTrack",
        "affiche un objet 3d en fil de fer antialiase"),
    builtinKind<MeshePlayerDot32bpp>("meshePlayerDot32bpp",
                                     "target32bpp Layer32bpp symbol(object) baseRadius "
                                     "scaleRadius positionTrack rotationTrack scalesTrack "
                                     "renduTrack",
                                     "affiche un sprite sur chaque sommet d'un objet 3d"),
    builtinKind<SetFov>("setFov", "floatTrack", "fixe l'angle de vue des meshePlayer, en degres"),
};

// Stops the build when the table outgrows kVocabularySize, instead of leaving the mismatch to be
// found at run time. The constant is an upper limit and not the number of rows: a table of exactly
// that size passes, one row more does not, and a shorter table passes as well. Code that needs the
// real number of rows should therefore take it from the size of the span that builtinKinds()
// returns. Whoever adds a row at the limit has to raise the constant too.
static_assert(std::size(kKinds) <= kVocabularySize);

}  // namespace

// Gives read access to the table for code that has to go through all of it, since kKinds itself is
// visible in this source file only. The rows come in the order in which they are written above,
// starting with composite and ending with setFov, and are not sorted by keyword; a caller that
// wants an alphabetical list has to sort a copy.
std::span<const BuiltinKind> builtinKinds() {
    // The array converts to a span that takes its length from the array type, so a new row is
    // included without a change here. The span owns nothing and copies no row. It points at static
    // storage, so it may be kept for as long as the program runs.
    return kKinds;
}

// Finds the row of a keyword without needing a registry, so it works before registerBuiltins() has
// run and knows nothing of kinds that a registry may hold besides the built-in ones. The keyword
// must be a valid, zero-terminated string, because strcmp reads it up to its end; a null pointer
// is not allowed. The result is either a row of the table itself or null. A row belongs to the
// table: the caller must not free it, and the pointer stays valid to the end of the program.
const BuiltinKind* findBuiltinKind(const char* keyword) {
    // A plain scan from the top, as the rows are in registration order and a binary search would
    // need them sorted. The cost depends on the position: "composite" is found at the first
    // comparison, "setFov" only at the last, and an unknown keyword is compared with every row. If
    // two rows had the same keyword, the upper one would be returned and the lower one could not
    // be reached through this function.
    for (const BuiltinKind& kind : kKinds) {
        // Compares the characters, since a keyword read from a script lies at another address than
        // the literal in the table. The match is exact, with upper and lower case kept apart and
        // no prefixes accepted. "crop" finds the row of Crop32bpp, but "crop32bpp" finds nothing,
        // as strcmp sees further characters where the table's keyword ends. In the same way
        // "PutStringCool32bpp" needs its capital P, and "hBlurFilter32bpp" is found while the
        // class name HblurFilter32bpp is not.
        if (std::strcmp(kind.keyword, keyword) == 0) {
            // The loop variable has to be a reference for this to work: it makes the address that
            // of the row in kKinds. With a copy per turn, the pointer would refer to a local
            // object that is gone once the function returns.
            return &kind;
        }
    }
    // Null is the normal answer for a keyword that is not built in, including the empty string,
    // which equals no keyword in the table. Nothing is logged or thrown here, so the caller must
    // test the result before using it and decide itself whether an unknown name is a mistake.
    return nullptr;
}

// Fills the registry it is given and no global one, so each new registry needs its own call before
// it knows these keywords. The script fuzzer passes the address of this function to a Sequencer
// and also calls it directly on that sequencer's registry, for input after input. Both steps below
// are thus repeated within one process, and installScene3dBuilders() has to bear being called
// again. The parameter and return types are part of what the Sequencer accepts, so a change to
// them reaches beyond the direct calls.
void registerBuiltins(ComponentRegistry& registry) {
    // The load statement builds the 3D resource types through builders of
    // the 3D layers; every program that runs scripts registers the table.
    installScene3dBuilders();
    // Hands over the whole table in one call, so a new row needs no registration line of its own.
    // These are the same rows that builtinKinds() and findBuiltinKind() expose: keyword, syntax
    // and description are written once, and what a registry receives cannot drift away from what a
    // lookup or a listing shows.
    registerKinds(registry, kKinds);
}

}  // namespace halvane
