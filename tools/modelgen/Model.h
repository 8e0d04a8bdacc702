#pragma once

#include <string>
#include <vector>

namespace modelgen {

// A triangle mesh in the model files' own space: right-handed with Z up (the
// player swaps Y and Z when it reads the files). Faces turn counter-clockwise
// seen from outside, so the player sees the front of a closed shape.
struct ModelVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;  // texture widths; 0 to 1 spans the texture once
    float v = 0.0f;  // as the files store it: the player reads 1 - v
};

struct ModelFace {
    int a = 0;
    int b = 0;
    int c = 0;
    // Visible edges (a, b), (b, c), (c, a). An edge shared by two faces is
    // flagged on one of them only, so a wireframe draws it once.
    bool ab = false;
    bool bc = false;
    bool ca = false;
    // The polygon of the shape this triangle belongs to (a quad gives two
    // faces of one group); materials are dealt out per group.
    int group = 0;
};

struct Model {
    std::vector<ModelVertex> vertices;
    std::vector<ModelFace> faces;
    // Material names dealt out to the face groups in turn ("asc" files
    // only); empty for a model without "Material:" lines.
    std::vector<std::string> materials;
    // Whether an "asc" file carries the texture coordinates ("Mapped").
    bool mapped = true;

    // The material name of a face, or nullptr when the model has none.
    const char* materialOf(const ModelFace& face) const {
        return materials.empty()
                   ? nullptr
                   : materials[static_cast<std::size_t>(face.group) % materials.size()].c_str();
    }
};

}  // namespace modelgen
