#pragma once

#include "resources/Repository.h"

namespace halvane {

// The builder this folder provides for a resource type, or nullptr for the
// 3D types, whose builders scene3d installs (Meshe, MesheMaterial, Material,
// Scene, SceneMax).
ResourceBuilder builtinResourceBuilder(ResourceType type);

// Largest layer the load statement creates from script numbers: both sides
// at most kMaxLayerSide and at most kMaxLayerPixels pixels.
inline constexpr int kMaxLayerSide = 16384;
inline constexpr long long kMaxLayerPixels = 1LL << 26;

}  // namespace halvane
