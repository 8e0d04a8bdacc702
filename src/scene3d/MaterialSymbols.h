#pragma once

#include "engine3d/Material.h"
#include "resources/Symbol.h"

namespace halvane {

// The repository type Material: a material read from a material file.
using MaterialSymbol = ValueSymbol<Material, ResourceType::Material>;

// Gives the load statement its Material builder ("add name Material file").
void installMaterialBuilder();

}  // namespace halvane
