/*
 * Reads one symbol name from the script line, looks it up among the accepted resource types and
 * returns a typed pointer to the symbol's own value, not a copy.
 */
#include "scene3d/Scene3dParameters.h"

#include <string>

#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "engine3d/Scene.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

template <typename T>
T* aquireValue(TextParser& parser, std::initializer_list<ResourceType> accepted,
               const char* expected) {
    const std::string name = parser.readToken();
    // The cast checks nothing, so every type in the accepted list must hold a T.
    return static_cast<T*>(aquireOfType(name.c_str(), accepted, expected)->get());
}

}  // namespace

Meshe* aquireMeshe(TextParser& parser) {
    // Both types are accepted because both symbols hold a Meshe.
    return aquireValue<Meshe>(parser, {ResourceType::Meshe, ResourceType::MesheMaterial},
                              "a Meshe");
}

Material* aquireMaterial(TextParser& parser) {
    return aquireValue<Material>(parser, {ResourceType::Material}, "a Material");
}

Scene* aquireScene(TextParser& parser) {
    return aquireValue<Scene>(parser, {ResourceType::Scene}, "a Scene");
}

}  // namespace halvane
