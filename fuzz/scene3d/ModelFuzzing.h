#pragma once

#include <cstdint>
#include <memory>

#include "engine3d/Camera.h"
#include "engine3d/DotRenderer.h"
#include "engine3d/EulerRotation.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "engine3d/PainterRenderer.h"
#include "engine3d/Scene.h"
#include "engine3d/WireframeRenderer.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Palette.h"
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

// Draws the mesh turned in front of the camera with the wireframe and dot
// renderers and gathers its polygons, into a small layer.
inline void drawMesh(Meshe& mesh) {
    static Layer32bpp target(48, 32);
    static Layer32bpp dot(2, 2);
    static Palette palette;
    static Camera camera;
    static Scene scene = [] {
        Scene s;
        s.cameraCount = 1;
        s.cameras[0] = &camera;
        s.meshCount = 1;
        return s;
    }();
    scene.meshes[0] = &mesh;
    mesh.position = {0.0f, 0.0f, 64.0f};
    mesh.rotation = makeRotation(0.3f, 0.5f, 0.7f);
    static WireframeRenderer wireframe(&scene, &palette);
    static DotRenderer dots(&scene, dot, 1.0f, 16.0f);
    static PainterRenderer painter(&scene);
    mesh.lastTime = -1.0f;
    wireframe.draw32(target, 0.0f);
    mesh.lastTime = -1.0f;
    dots.draw32(target, 0.0f);
    mesh.lastTime = -1.0f;
    painter.prepare(0.0f);
    scene.meshes[0] = nullptr;
}

}  // namespace halvane::fuzz
