#pragma once

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine3d/Meshe.h"

namespace halvane::test {

// A mesh built in a test: vertices by position, triangles by vertex index
// (corners in the order given, closed by a copy of the first), every face
// with `material`, and one edge per consecutive pair of `edges`. Prepared,
// placed at the origin.
inline std::unique_ptr<Meshe> buildMeshe(std::initializer_list<Vector3> positions,
                                         std::initializer_list<std::array<int, 3>> triangles,
                                         Material* material,
                                         std::initializer_list<std::array<int, 2>> edges = {}) {
    auto mesh =
        std::make_unique<Meshe>(static_cast<int>(positions.size()),
                                static_cast<int>(triangles.size()), static_cast<int>(edges.size()));
    int i = 0;
    for (const Vector3& p : positions) {
        mesh->vertices[i++].position = p;
    }
    i = 0;
    for (const auto& t : triangles) {
        MesheFace& face = mesh->faces[i++];
        face.material = material;
        face.vertexCount = 3;
        for (int k = 0; k < 3; ++k) {
            face.vertices[k] = &mesh->vertices[t[k]];
        }
        face.vertices[3] = face.vertices[0];
    }
    i = 0;
    for (const auto& e : edges) {
        mesh->edges[i].vertices[0] = &mesh->vertices[e[0]];
        mesh->edges[i].vertices[1] = &mesh->vertices[e[1]];
        ++i;
    }
    mesh->prepare();
    mesh->position = {};
    return mesh;
}

// n separate triangles facing a camera at the origin, spread over a grid at
// depth z, each `size` wide; all visible with a 90-degree view.
inline std::unique_ptr<Meshe> buildTriangleGrid(int n, float z, Material* material) {
    auto mesh = std::make_unique<Meshe>(3 * n, n, 0);
    const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(n)));
    const float step = 1.6f * z / static_cast<float>(side);
    for (int f = 0; f < n; ++f) {
        const float x = -0.8f * z + static_cast<float>(f % side) * step;
        const float y = -0.8f * z + static_cast<float>(f / side) * step;
        MesheVertex* v = &mesh->vertices[3 * f];
        v[0].position = {x, y, z};
        v[1].position = {x + 0.5f * step, y, z};
        v[2].position = {x, y + 0.5f * step, z};
        MesheFace& face = mesh->faces[f];
        face.material = material;
        face.vertexCount = 3;
        face.vertices[0] = &v[0];
        face.vertices[1] = &v[1];
        face.vertices[2] = &v[2];
        face.vertices[3] = &v[0];
    }
    mesh->prepare();
    mesh->position = {};
    return mesh;
}

}  // namespace halvane::test
