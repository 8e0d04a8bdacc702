/*
 * Sorts a polygon list by depth and fills each polygon with the rasterizer chosen from its
 * material's id and the target's pixel size. The painter flushes walk the sorted list upwards
 * without depth, the z-buffer flushes walk it downwards against the depth buffer. All of them use
 * the scratch arrays of frameLists(), so one flush must finish before another starts. A depth mode
 * reaches the rasterizer through the material itself, which fill changes and restores around its
 * calls.
 */
#include "engine3d/PolygonFlush.h"

#include "engine3d/DepthSort.h"
#include "engine3d/FrameLists.h"
#include "engine3d/Material.h"
#include "engine3d/Polygon.h"
#include "engine3d/RasterizerTable.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Zbuffer.h"

namespace halvane {

namespace {

// Up to two rasterizers per material type (flatPattern is filled twice).
struct Fills {
    // When count is 1, second merely repeats first, so count alone tells whether another pass is
    // wanted.
    RasterizerKind first;
    RasterizerKind second;
    int count;
};

constexpr Fills one(RasterizerKind kind) {
    return {kind, kind, 1};
}

// 32-bit targets, first pass.
Fills fills32(int id) {
    switch (id) {
        case kMaterialTexture32bpp:
            return one(RasterizerKind::Texture32bpp);
        case kMaterialTextureAnysize32bpp:
            return one(RasterizerKind::TextureAnysize32bpp);
        case kMaterialFlatPattern:
            // Order matters: the pattern goes down first, then the flat colour over the same
            // pixels.
            return {RasterizerKind::FlatPattern, RasterizerKind::FlatColor, 2};
        case kMaterialGouraud32bpp:
            return one(RasterizerKind::Gouraud32bpp);
        case kMaterialDualTexture8bpp:
            return one(RasterizerKind::DualTexture8bpp);
        default:
            return one(RasterizerKind::FlatColor);
    }
}

// 32-bit targets, the z-buffer's deferred pass: types 0, 1, 5 and 6 as in
// the first pass, every other type flat.
Fills deferredFills32(int id) {
    switch (id) {
        case kMaterialTexture32bpp:
        case kMaterialTextureAnysize32bpp:
        case kMaterialFlatPattern:
        case kMaterialGouraud32bpp:
            return fills32(id);
        default:
            return one(RasterizerKind::FlatColor);
    }
}

Fills fills8(int id) {
    return one(id == kMaterialTexture8bpp ? RasterizerKind::Texture8bpp
                                          : RasterizerKind::Shade8bpp);
}

// Draws the polygon with depthMode set to mode for the duration (mode < 0:
// the material's own).
void fill(const RasterTarget& target, Polygon& polygon, Fills fills, int mode) {
    // Rasterizers read depthMode from the material at the call, so an override has to be written
    // there. It must be put back afterwards, because other polygons may point to the same
    // material.
    Material& material = *polygon.material;
    const std::int32_t saved = material.depthMode;
    if (mode >= 0) {
        material.depthMode = mode;
    }
    for (int i = 0; i < fills.count; ++i) {
        if (const Rasterizer rasterize = rasterizerFor(i == 0 ? fills.first : fills.second)) {
            rasterize(target, polygon);
        }
    }
    material.depthMode = saved;
}

// The flushes sort with the frame lists' scratch, which holds kMaxCollected.
int sortList(Polygon** list, int count) {
    // Entries beyond the limit are cut off before sorting, so list order and not depth decides
    // which are lost. Callers must loop over the returned count, since the remainder has neither a
    // new key nor a sorted place.
    count = count < FrameLists::kMaxCollected ? count : FrameLists::kMaxCollected;
    for (int i = 0; i < count; ++i) {
        computeSortKey(*list[i]);
    }
    sortByDepth(list, frameLists().sorted, count);
    return count;
}

RasterTarget targetOf(Layer& layer) {
    RasterTarget target;
    target.pixels = layer.pixels;
    target.width = layer.width;
    target.height = layer.height;
    // The centre also serves as the half extent: with centreX 320, screenX -1 maps to 0 and 1 maps
    // to 640. Depth and frameStamp keep their defaults here; the z-buffer flushes set them
    // afterwards.
    target.centreX = static_cast<float>(layer.centreX);
    target.centreY = static_cast<float>(layer.centreY);
    return target;
}

bool depthFits(const Layer& layer, const Zbuffer& depth) {
    // One offset addresses both colour and depth, so with another width or height a pixel would
    // meet the wrong entry or one past the end.
    return depth.buffer.width == layer.width && depth.buffer.height == layer.height;
}

// The stream player's solid, fully visible polygons write depth untested.
int zbufferMode(const Polygon& polygon, bool streamMarks) {
    // The -1 tells fill to keep the material's own mode.
    return streamMarks && (polygon.color & 1u) != 0 ? kDepthWriteOnly : -1;
}

template <typename FillsOf>
void painterFlush(Layer& layer, Polygon** list, int count, FillsOf fillsOf) {
    count = sortList(list, count);
    const RasterTarget target = targetOf(layer);
    for (int i = 0; i < count; ++i) {
        fill(target, *list[i], fillsOf(list[i]->material->id), kDepthNone);
    }
}

}  // namespace

void painterFlush32(Layer32bpp& layer, Polygon** list, int count) {
    painterFlush(layer, list, count, fills32);
}

void painterFlush8(Layer8bpp& layer, Polygon** list, int count) {
    painterFlush(layer, list, count, fills8);
}

void zbufferFlush32(Layer32bpp& layer, Zbuffer& depth, Polygon** list, int count,
                    bool streamMarks) {
    if (!depthFits(layer, depth)) {
        return;
    }
    count = sortList(list, count);
    RasterTarget target = targetOf(layer);
    target.depth = depth.buffer.pixels32();
    target.frameStamp = depth.frameStamp;
    FrameLists& lists = frameLists();
    lists.deferredCount = 0;
    // The farthest polygon sorts to index 0, so counting down starts with the nearest.
    for (int i = count - 1; i >= 0; --i) {
        Polygon& polygon = *list[i];
        if (!polygon.material->solid) {
            // Once the deferred array is full, further non-solid polygons are left out of this
            // frame.
            if (lists.deferredCount < FrameLists::kMaxDeferred) {
                lists.deferred[lists.deferredCount++] = &polygon;
            }
            continue;
        }
        fill(target, polygon, fills32(polygon.material->id), zbufferMode(polygon, streamMarks));
    }
    // The solid polygons have all been drawn by now, so the test runs against the depth they left.
    // Testing without writing keeps deferred polygons from hiding one another.
    for (int i = 0; i < lists.deferredCount; ++i) {
        Polygon& polygon = *lists.deferred[i];
        fill(target, polygon, deferredFills32(polygon.material->id), kDepthTestOnly);
    }
}

void zbufferFlush8(Layer8bpp& layer, Zbuffer& depth, Polygon** list, int count, bool streamMarks) {
    if (!depthFits(layer, depth)) {
        return;
    }
    count = sortList(list, count);
    RasterTarget target = targetOf(layer);
    target.depth = depth.buffer.pixels32();
    target.frameStamp = depth.frameStamp;
    for (int i = count - 1; i >= 0; --i) {
        Polygon& polygon = *list[i];
        // Nothing is deferred on 8-bit layers: a non-solid polygon draws at its place in the
        // order, with its material's own mode.
        const int mode = polygon.material->solid ? zbufferMode(polygon, streamMarks) : -1;
        fill(target, polygon, fills8(polygon.material->id), mode);
    }
}

}  // namespace halvane
