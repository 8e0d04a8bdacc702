/*
 * Connects the load statement to the material file reader: the builder takes one token as the file
 * name, reads that file at once and wraps the result in a symbol.
 */
#include "scene3d/MaterialSymbols.h"

#include <memory>

#include "io/TextParser.h"
#include "resources/Repository.h"
#include "scene3d/MaterialReader.h"

namespace halvane {

namespace {

std::unique_ptr<Symbol> buildMaterial(TextParser& parser) {
    return std::make_unique<MaterialSymbol>(readMaterialFile(parser.readToken()));
}

}  // namespace

void installMaterialBuilder() {
    Repository::setResourceBuilder(ResourceType::Material, buildMaterial);
}

}  // namespace halvane
