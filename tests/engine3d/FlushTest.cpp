/*
 * Checks how polygons are ordered by depth and then flushed to 8-bit and 32-bit layers, with and
 * without a depth buffer. The sort works on lists of pointers and leaves the polygons where they
 * are; the flushes take such a list and read the material through each polygon. A flush may not
 * leave a trace in that material, since it outlives the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine3d/DepthSort.h"
#include "engine3d/Material.h"
#include "engine3d/Polygon.h"
#include "engine3d/PolygonFlush.h"
#include "engine3d/ProjectedVertex.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Zbuffer.h"

namespace halvane {
namespace {

TEST(DepthSort, KeysGrowWithNearnessAndEqualKeysKeepTheirOrder) {
    ProjectedVertex half;
    half.invZ = 0.5f;
    Polygon p;
    // The three corners share one vertex, so the sum of their invZ is 1.5.
    p.vertices[0] = p.vertices[1] = p.vertices[2] = &half;
    computeSortKey(p);
    EXPECT_EQ(p.sortKey, 16380);  // 10920 x 1.5

    // Only the low 16 bits order; ties keep the list order in both passes.
    const int keys[] = {5, 3, 5, 0x10003, 3, 0x0100, 0x00FF, 0x0100};
    Polygon polygons[std::size(keys)];
    std::vector<Polygon*> list;
    for (size_t i = 0; i < std::size(keys); ++i) {
        polygons[i].sortKey = keys[i];
        list.push_back(&polygons[i]);
    }
    // The sort needs a second array as long as the list; the result is read from list, not from
    // scratch.
    std::vector<Polygon*> scratch(list.size());
    sortByDepth(list.data(), scratch.data(), static_cast<int>(list.size()));
    // By low 16 bits the keys are 5, 3, 5, 3, 3, 256, 255, 256. Key 255 comes before 256 although
    // its low byte is larger, so the high byte has to decide last.
    const int order[] = {1, 3, 4, 0, 2, 6, 5, 7};
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(list[i], &polygons[order[i]]) << i;
    }
}

// A polygon covering the left half of the view at depth 2, its corners
// counter-clockwise on the screen (a front face), with no textures: every
// rasterizer must cope with a material that names none.
struct OnePolygon {
    // The polygon, its corner pointers and the list point into this same object, so it has to be
    // used where it was built: a copy would still point at the first one.
    OnePolygon() {
        const float corners[][2] = {{-1, -1}, {-1, 1}, {0, 1}, {0, -1}};
        for (int i = 0; i < 4; ++i) {
            vertices[i].screenX = corners[i][0];
            vertices[i].screenY = corners[i][1];
            vertices[i].invZ = 0.5f;
            polygon.vertices[i] = &vertices[i];
        }
        // The corner after the last repeats the first, which closes the outline.
        polygon.vertices[4] = &vertices[0];
        polygon.vertexCount = 4;
        polygon.material = &material;
        list[0] = &polygon;
    }
    ProjectedVertex vertices[4];
    Material material;
    Polygon polygon;
    Polygon* list[1];
};

TEST(PolygonFlush, FlushesLeaveTheMaterialsDepthModeAsTheyFoundIt) {
    const int types[] = {kMaterialTexture32bpp,
                         kMaterialFlatPattern,
                         kMaterialTexture8bpp,
                         kMaterialDualTexture8bpp,
                         7,
                         42};
    Layer32bpp layer32(8, 8);
    Layer8bpp layer8(8, 8);
    Zbuffer depth(8, 8);
    for (const int type : types) {
        for (const bool solid : {true, false}) {
            // A fresh polygon and material per round keep one type's result from reaching the
            // next.
            OnePolygon one;
            one.material.id = type;
            one.material.solid = solid;
            one.material.depthMode = kDepthWriteOnly;
            painterFlush32(layer32, one.list, 1);
            painterFlush8(layer8, one.list, 1);
            zbufferFlush32(layer32, depth, one.list, 1);
            zbufferFlush8(layer8, depth, one.list, 1, true);
            EXPECT_EQ(one.material.depthMode, kDepthWriteOnly) << type;
        }
    }
}

}  // namespace
}  // namespace halvane
