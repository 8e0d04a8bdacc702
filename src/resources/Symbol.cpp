/*
 * Maps each resource type to its script keyword by using the enum value as an index, with
 * "unknown" for values outside the table.
 */
#include "resources/Symbol.h"

namespace halvane {

const char* resourceTypeName(ResourceType type) {
    // The order must match the ResourceType enumerators, since findResourceType turns a matching
    // position back into a type.
    static constexpr const char* kNames[kResourceTypeCount] = {
        "LayerRle",      "Layer8bpp",   "Layer32bpp",     "OffsetsTable",    "Zbuffer",
        "Palette",       "Color",       "Meshe",          "MesheMaterial",   "Material",
        "Scene",         "SceneMax",    "KeytrackSprite", "KeytrackVector3", "KeytrackVector2",
        "KeytrackFloat", "KeytrackInt", "Text",           "Rawdata",
    };
    const int index = static_cast<int>(type);
    return index >= 0 && index < kResourceTypeCount ? kNames[index] : "unknown";
}

}  // namespace halvane
