#pragma once

#include "engine3d/Scene.h"
#include "resources/Symbol.h"

namespace halvane {

// The repository type Scene: a scene record held inside the symbol, created
// empty (counts and current camera 0) and filled by the scene components.
using SceneSymbol = InlineSymbol<Scene, ResourceType::Scene>;

// Gives the load statement its Scene builder ("add name Scene").
void installSceneBuilder();

}  // namespace halvane
