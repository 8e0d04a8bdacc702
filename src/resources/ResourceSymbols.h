#pragma once

#include "io/TextParser.h"
#include "pixels/Color.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/LayerRle.h"
#include "pixels/OffsetsTable.h"
#include "pixels/Palette.h"
#include "pixels/Zbuffer.h"
#include "resources/Keytrack.h"
#include "resources/Symbol.h"

namespace halvane {

// The concrete symbol of each 2D resource type (the symbols of the 3D types,
// Meshe, MesheMaterial, Material, Scene and SceneMax, come with scene3d).
// The screen symbol is a Layer32bppSymbol over the external-memory layer.
using LayerRleSymbol = ValueSymbol<LayerRle, ResourceType::LayerRle>;
using Layer8bppSymbol = ValueSymbol<Layer8bpp, ResourceType::Layer8bpp>;
using Layer32bppSymbol = ValueSymbol<Layer32bpp, ResourceType::Layer32bpp>;
using OffsetsTableSymbol = ValueSymbol<OffsetsTable, ResourceType::OffsetsTable>;
using ZbufferSymbol = ValueSymbol<Zbuffer, ResourceType::Zbuffer>;
using PaletteSymbol = ValueSymbol<Palette, ResourceType::Palette>;
using ColorSymbol = InlineSymbol<Color, ResourceType::Color>;
using KeytrackSpriteSymbol = ValueSymbol<KeytrackSprite, ResourceType::KeytrackSprite>;
using KeytrackVector3Symbol = ValueSymbol<KeytrackVector3, ResourceType::KeytrackVector3>;
using KeytrackVector2Symbol = ValueSymbol<KeytrackVector2, ResourceType::KeytrackVector2>;
using KeytrackFloatSymbol = ValueSymbol<KeytrackFloat, ResourceType::KeytrackFloat>;
using KeytrackIntSymbol = ValueSymbol<KeytrackInt, ResourceType::KeytrackInt>;
// Destroying it destroys the parser, which closes its file.
using TextSymbol = ValueSymbol<TextParser, ResourceType::Text>;

// The symbol type that holds a track class (KeytrackFloat -> KeytrackFloatSymbol).
template <typename Track>
struct TrackSymbolOf;
template <>
struct TrackSymbolOf<KeytrackSprite> {
    using Type = KeytrackSpriteSymbol;
    static constexpr ResourceType kType = ResourceType::KeytrackSprite;
};
template <>
struct TrackSymbolOf<KeytrackVector3> {
    using Type = KeytrackVector3Symbol;
    static constexpr ResourceType kType = ResourceType::KeytrackVector3;
};
template <>
struct TrackSymbolOf<KeytrackVector2> {
    using Type = KeytrackVector2Symbol;
    static constexpr ResourceType kType = ResourceType::KeytrackVector2;
};
template <>
struct TrackSymbolOf<KeytrackFloat> {
    using Type = KeytrackFloatSymbol;
    static constexpr ResourceType kType = ResourceType::KeytrackFloat;
};
template <>
struct TrackSymbolOf<KeytrackInt> {
    using Type = KeytrackIntSymbol;
    static constexpr ResourceType kType = ResourceType::KeytrackInt;
};

}  // namespace halvane
