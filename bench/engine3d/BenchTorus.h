#pragma once

// The benchmark mesh: a torus of 50 x 40 quads (4 000 triangles) with
// texture coordinates that wrap the 256 x 256 texture four times round and
// twice across, and a colour per vertex for the gouraud fill. Both renderers
// draw these very triangles.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace halvane::bench {

struct TorusGeometry {
    static constexpr int kAround = 50;
    static constexpr int kAcross = 40;

    std::vector<float> positions;        // x, y, z per vertex, engine units
    std::vector<float> uvs;              // u, v per vertex, in texture widths
    std::vector<std::uint8_t> colours;   // r, g, b per vertex
    std::vector<std::uint32_t> indices;  // three per triangle

    int vertexCount() const { return static_cast<int>(positions.size() / 3); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Ring radius and tube radius in engine units.
    TorusGeometry(float ring, float tube) {
        const float pi2 = 2.0f * std::numbers::pi_v<float>;
        for (int i = 0; i <= kAround; ++i) {
            for (int j = 0; j <= kAcross; ++j) {
                const float a = pi2 * static_cast<float>(i) / kAround;
                const float b = pi2 * static_cast<float>(j) / kAcross;
                const float r = ring + tube * std::cos(b);
                positions.insert(positions.end(),
                                 {r * std::cos(a), r * std::sin(a), tube * std::sin(b)});
                uvs.insert(uvs.end(), {4.0f * static_cast<float>(i) / kAround,
                                       2.0f * static_cast<float>(j) / kAcross});
                colours.insert(colours.end(),
                               {static_cast<std::uint8_t>(128 + 127 * std::cos(a)),
                                static_cast<std::uint8_t>(128 + 127 * std::sin(b)),
                                static_cast<std::uint8_t>(128 + 127 * std::sin(a + b))});
            }
        }
        for (int i = 0; i < kAround; ++i) {
            for (int j = 0; j < kAcross; ++j) {
                const std::uint32_t p = static_cast<std::uint32_t>(i * (kAcross + 1) + j);
                const std::uint32_t q = p + kAcross + 1;
                indices.insert(indices.end(), {p, q, p + 1, p + 1, q, q + 1});
            }
        }
    }
};

}  // namespace halvane::bench
