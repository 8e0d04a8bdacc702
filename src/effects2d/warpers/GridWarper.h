#pragma once

#include <cstdint>
#include <memory>

namespace halvane {

// One grid node: texture coordinates and light, each 16.16 fixed point. The
// renderers use bits 16-23 of u and v (the texture wraps every 256 texels)
// and the integer part of the light.
struct GridNode {
    std::int32_t u = 0;
    std::int32_t v = 0;
    std::int32_t light = 0;
};

// A coarse grid of texture coordinates over a target: node (bx, by) sits on
// pixel (8 bx, 8 by); the 8 x 8 pixels of each block are filled by bilinear
// stepping between its four corner nodes. Columns beyond 8 * blocksX and rows
// beyond 8 * blocksY are never drawn. Variants compute the nodes in fillGrid.
class GridWarper {
public:
    static constexpr int kBlockSize = 8;
    static constexpr int kBlockShift = 3;
    // Largest target side; the node array is sized from the target.
    static constexpr int kMaxSide = 16384;

    // Grid for a width x height target (both checked by the caller, 0 ..
    // kMaxSide).
    GridWarper(int width, int height);
    virtual ~GridWarper() = default;
    GridWarper(const GridWarper&) = delete;
    GridWarper& operator=(const GridWarper&) = delete;

    // Computes every node for time t.
    virtual void fillGrid(float t) = 0;

    // Texture blocks into a width x height 32-bit or 8-bit destination
    // (row stride = width); map is a 256 x 256 texture.
    void renderGrid32(std::uint32_t* destination, const std::uint32_t* map) const;
    void renderGrid8(std::uint8_t* destination, const std::uint8_t* map) const;
    // The interpolated light (8.8 stepping), integer part per pixel.
    void renderGridLight(std::uint8_t* destination) const;

    int nodesPerRow() const { return blocksX + 1; }
    GridNode& node(int bx, int by) { return nodes[by * nodesPerRow() + bx]; }
    const GridNode& node(int bx, int by) const { return nodes[by * nodesPerRow() + bx]; }

    std::unique_ptr<GridNode[]> nodes;  // (blocksX + 1) x (blocksY + 1), row by row
    std::int32_t blocksX;
    std::int32_t blocksY;
    std::int32_t blockSize = kBlockSize;
    std::int32_t width;
    std::int32_t height;
};

// destination[i] = lut[light[i] * 256 + texels[i]]; lut holds 65536 colours.
void shadeCombine(std::uint32_t* destination, const std::uint8_t* texels, const std::uint8_t* light,
                  const std::uint32_t* lut, int count);

// The variants of the renderers and of shadeCombine: the members above run
// the SSE2 ones, which match the scalar references bit for bit.
// One pixel at a time, the reference:
namespace scalar {
void renderGrid32(const GridWarper& grid, std::uint32_t* destination, const std::uint32_t* map);
void renderGrid8(const GridWarper& grid, std::uint8_t* destination, const std::uint8_t* map);
void renderGridLight(const GridWarper& grid, std::uint8_t* destination);
void shadeCombine(std::uint32_t* destination, const std::uint8_t* texels, const std::uint8_t* light,
                  const std::uint32_t* lut, int count);
}  // namespace scalar

// A block row of eight pixels at a time, sixteen blocks of a band row by row;
// four lights and texels a step for shadeCombine (the x86-64 baseline).
namespace sse2 {
void renderGrid32(const GridWarper& grid, std::uint32_t* destination, const std::uint32_t* map);
void renderGrid8(const GridWarper& grid, std::uint8_t* destination, const std::uint8_t* map);
void renderGridLight(const GridWarper& grid, std::uint8_t* destination);
void shadeCombine(std::uint32_t* destination, const std::uint8_t* texels, const std::uint8_t* light,
                  const std::uint32_t* lut, int count);
}  // namespace sse2

}  // namespace halvane
