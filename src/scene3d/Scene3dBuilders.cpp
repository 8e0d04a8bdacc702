/*
 * Gathers the material, scene and mesh builder installs in one call; they set different resource
 * types.
 */
#include "scene3d/Scene3dBuilders.h"

#include "scene3d/MaterialSymbols.h"
#include "scene3d/MesheSymbols.h"
#include "scene3d/SceneSymbols.h"

namespace halvane {

void installScene3dBuilders() {
    installMaterialBuilder();
    installSceneBuilder();
    installMesheBuilders();
}

}  // namespace halvane
