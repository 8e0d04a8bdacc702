/*
 * Builds the two mesh symbol types from a load line. Each builder reads its parameters, has
 * GenModels load the file, and passes the result through one shared step that rejects a null mesh
 * and prepares the others, so no symbol is made around a missing or unprepared mesh.
 */
#include "scene3d/MesheSymbols.h"

#include <memory>
#include <string>

#include "base/Error.h"
#include "base/LogStream.h"
#include "io/TextParser.h"
#include "resources/Repository.h"
#include "scene3d/GenModels.h"
#include "scene3d/Scene3dParameters.h"

namespace halvane {

namespace {

std::unique_ptr<Meshe> prepared(std::unique_ptr<Meshe> mesh, const std::string& fileName) {
    if (mesh == nullptr) {
        logErrorBlock("Fatal: Repository::load : ", fileName, " gives no mesh");
        throw error("Repository::load : bad model file");
    }
    mesh->prepare();
    return mesh;
}

// The material is resolved before the model file is opened, so a wrong material name ends the load
// first.
std::unique_ptr<Symbol> buildMeshe(TextParser& parser) {
    const std::string fileName = parser.readString();
    Material* material = aquireMaterial(parser);
    return std::make_unique<MesheSymbol>(
        prepared(GenModels::loadModel(fileName, material), fileName));
}

std::unique_ptr<Symbol> buildMesheMaterial(TextParser& parser) {
    const std::string fileName = parser.readString();
    return std::make_unique<MesheMaterialSymbol>(
        prepared(GenModels::loadModelMaterial(fileName), fileName));
}

}  // namespace

void installMesheBuilders() {
    Repository::setResourceBuilder(ResourceType::Meshe, buildMeshe);
    Repository::setResourceBuilder(ResourceType::MesheMaterial, buildMesheMaterial);
}

}  // namespace halvane
