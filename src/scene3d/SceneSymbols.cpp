/*
 * Registers a scene builder that reads nothing from the script line and returns a new symbol on
 * each load.
 */
#include "scene3d/SceneSymbols.h"

#include <memory>

#include "resources/Repository.h"

namespace halvane {

namespace {

std::unique_ptr<Symbol> buildScene(TextParser&) {
    return std::make_unique<SceneSymbol>();
}

}  // namespace

void installSceneBuilder() {
    Repository::setResourceBuilder(ResourceType::Scene, buildScene);
}

}  // namespace halvane
