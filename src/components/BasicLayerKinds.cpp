// The rows of the built-in vocabulary for the layer plumbing, sprite and
// text components of this folder.

#include <span>

#include "components/CopyComponents.h"
#include "components/FillComponents.h"
#include "components/SpriteComponents.h"
#include "components/TextComponents.h"
#include "components/TilingComponents.h"
#include "script/BuiltinKind.h"

namespace halvane {

// Hands out a constant table of the 25 layer, sprite and text components that scripts can name, so
// that other code can list them, look them up or create them from the same data. Each row ties a
// component class, given as the template argument, to its script keyword, its syntax string and a
// French description. The syntax string lists the parameters in the order the component's
// constructor takes them from the parser: for "crop", two layers and then two integers. That text
// does not drive the parsing, so a change to a constructor's reads needs the matching change in
// its row.
std::span<const BuiltinKind> basicLayerKinds() {
    // The array is static because the returned span only points at it; a plain local would be gone
    // once the function returns. Being constexpr, it is built without run-time initialisation, so
    // it can be read however early the function is called. Keywords are matched exactly, case
    // included, so their spelling belongs to the script language: "crop" stands for the class
    // whose kClassName is "Crop32bpp", the three text keywords start with a capital P, and
    // "copyLayerAlphachanel32bpp" and "copyAlphachannel32bpp" are spelled differently. Changing a
    // keyword stops the scripts that use it from finding their component, while a description can
    // be reworded freely.
    static constexpr BuiltinKind kKinds[] = {
        builtinKind<ScaleDown32bpp>(
            "scaleDown32bpp", "target32bpp source(4*plus grand) ",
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
        builtinKind<CopyLayerAlphamap32bpp>(
            "copyLayerAlphamap32bpp", "target32bpp layer32bpp alpha8bpp",
            "copie une couche sur la cible à travers une carte alpha"),
        builtinKind<CopyLayerAlphachanel32bpp>(
            "copyLayerAlphachanel32bpp", "target32bpp layer32bpp",
            "copie une couche sur la cible selon son canal alpha"),
        builtinKind<CopyAlphachannel32bpp>(
            "copyAlphachannel32bpp", "target32bpp layer8bpp",
            "copie une couche 8 bits dans le canal alpha de la cible"),
        builtinKind<FillAlphachannel32bpp>("fillAlphachannel32bpp", "target32bpp unsignedChar",
                                           "remplit le canal alpha de la cible avec une valeur"),
        builtinKind<CopyBitmapLayer32bpp>(
            "copyBitmapLayer32bpp", "target32bpp layer8bpp Palette",
            "convertit une couche 8 bits en 32 bits à travers une palette"),
        builtinKind<CopyLayer8bpp>("copyLayer8bpp", "target8bpp layer8bpp",
                                   "copie une couche 8 bits"),
        builtinKind<FadeLayer32bpp>("fadeLayer32bpp", "target32bpp foreground",
                                    "fait apparaître une couleur sur la cible en une seconde"),
        builtinKind<CopyLayerRandomOffset32bpp>(
            "copyLayerRandomOffset32bpp", "target32bpp source maxOffsetX maxOffsetY fps renduTrack",
            "pave la cible avec une couche décalée au hasard"),
        builtinKind<CopyBitmapLayerRandomOffset32bpp>(
            "copyBitmapLayerRandomOffset32bpp",
            "target32bpp source palette maxOffsetX maxOffsetY fps",
            "pave la cible avec une couche 8 bits décalée au hasard"),
        builtinKind<CopyLayerWrapAround32bpp>(
            "copyLayerWrapAround32bpp",
            "target32bpp layer32bpp (int)offsetXtrack (int)offsetYtrack renduTrack",
            "pave la cible avec une couche qui défile en boucle"),
        builtinKind<CopyBitmapLayerWrapAround32bpp>(
            "copyBitmapLayerWrapAround32bpp",
            "target32bpp layer8bpp Palette (int)offsetXtrack (int)offsetYtrack",
            "pave la cible avec une couche 8 bits qui défile en boucle"),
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
    };
    // The span takes its length from the array type, so a row added above is counted without any
    // other edit here. Callers get a read-only view in the order written, not a copy; moving a row
    // therefore changes the order in which anything walking the span meets it.
    return kKinds;
}

}  // namespace halvane
