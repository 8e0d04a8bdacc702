#pragma once

#include "engine3d/Meshe.h"
#include "resources/Symbol.h"

namespace halvane {

// The repository types Meshe (every face drawn with one material symbol) and
// MesheMaterial (each face with the material its file names). Both hold a
// Meshe, prepared (face normals, vertex-to-face lists, vertex normals) when
// loaded.
using MesheSymbol = ValueSymbol<Meshe, ResourceType::Meshe>;
using MesheMaterialSymbol = ValueSymbol<Meshe, ResourceType::MesheMaterial>;

// Gives the load statement its builders for Meshe ("add name Meshe file
// material") and MesheMaterial ("add name MesheMaterial file"). A model file
// the loaders refuse ends the load with an error block naming the file and
// error "Repository::load : bad model file".
void installMesheBuilders();

}  // namespace halvane
