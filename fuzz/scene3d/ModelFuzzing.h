#pragma once

#include <cstdint>
#include <memory>

#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "resources/Repository.h"
#include "resources/Symbol.h"
#include "scene3d/MaterialSymbols.h"

namespace halvane::fuzz {

// Materials the fuzzed "Material:" lines can name, and a symbol of another
// type.
inline void addModelSymbols() {
    Repository& repository = Repository::instance();
    for (const char* name : {"red", "green", "blue"}) {
        repository.add(std::make_unique<MaterialSymbol>(std::make_unique<Material>()), name);
    }
    repository.add(std::make_unique<InlineSymbol<std::uint32_t, ResourceType::Color>>(0u), "tint");
}

// Prepares a loaded mesh and reads every record through its pointers, so
// that a pointer outside the mesh's arrays shows.
inline void walkMesh(Meshe& mesh) {
    mesh.prepare();
    float sum = 0.0f;
    for (int i = 0; i < mesh.faceCount; ++i) {
        const MesheFace& face = mesh.faces[i];
        for (int k = 0; k <= face.vertexCount; ++k) {
            sum += face.vertices[k]->position.x + face.vertices[k]->normal.y;
        }
        if (face.material != nullptr) {
            sum += static_cast<float>(face.material->id);
        }
    }
    for (int i = 0; i < mesh.edgeCount; ++i) {
        sum += mesh.edges[i].vertices[0]->u + mesh.edges[i].vertices[1]->v;
    }
    volatile float sink = sum;
    (void)sink;
}

}  // namespace halvane::fuzz
