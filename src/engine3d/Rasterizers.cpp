/*
 * Fills one polygon per call, with a function for each rasterizer kind. Each function checks the
 * sources it needs, builds a record on the stack with buildRecord, adds its texture or colour, and
 * passes it to walkEdges with a span drawer. The drawer is chosen from the modes that buildRecord
 * copied, so the record has to be built first. A polygon that fails a check is skipped before the
 * target is touched.
 */
#include "engine3d/Rasterizers.h"

#include <cmath>

#include "engine3d/EdgeWalker.h"
#include "engine3d/Material.h"
#include "engine3d/Polygon.h"
#include "engine3d/ProjectedVertex.h"
#include "engine3d/RasterFixed.h"
#include "engine3d/SpanDrawers.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"

namespace halvane {

namespace {

// Corners beyond this many pixels from the layer come only from broken
// geometry (a camera without direction); such polygons are not drawn.
constexpr float kCornerLimit = 65536.0f;

// Required wherever texture coordinates are scaled by the constant 256 instead of by the layer's
// own size.
bool isTexture256(const Layer* layer) {
    return layer && layer->pixels && layer->width == 256 && layer->height == 256;
}

// Fills the record's corners from the polygon: screen position, row, the
// type's values (values(vertex, a) sets a[0] to a[3]) and w = invZ, and the
// material's modes. False when the polygon cannot be drawn.
template <typename Values>
bool buildRecord(RasterRecord& r, const RasterTarget& target, const Polygon& polygon,
                 int pixelBytes, Values values) {
    const int n = polygon.vertexCount;
    // Two corners are accepted as well as true polygons. The upper limit protects the fixed corner
    // arrays that the loop indexes.
    if (!polygon.material || !target.pixels || n < 2 || n > Polygon::kMaxCorners) {
        return false;
    }
    r.rendu = polygon.material->rendu;
    r.depthMode = polygon.material->depthMode;
    r.cornerCount = n;
    r.pixelBytes = pixelBytes;
    for (int i = 0; i < n; ++i) {
        const ProjectedVertex* v = polygon.vertices[i];
        if (!v) {
            return false;
        }
        RasterCorner& c = r.corners[i];
        c.x = v->screenX * target.centreX + target.centreX;
        c.y = v->screenY * target.centreY + target.centreY;
        // A NaN fails both comparisons, so the negation refuses it too; rewriting this as a plain
        // greater-than test would let it through.
        if (!(std::fabs(c.x) <= kCornerLimit && std::fabs(c.y) <= kCornerLimit)) {
            return false;
        }
        c.row = nearest(std::ceil(c.y));
        // Cleared before the callback runs, because each callback sets only the values its type
        // needs and the array starts out indeterminate.
        c.values[0] = c.values[1] = c.values[2] = c.values[3] = 0.0f;
        values(*v, c.values);
        // Stored for every type, even those without other values, so that depth and the division
        // back to texels have 1/z at hand.
        c.values[kValueW] = v->invZ;
    }
    return true;
}

// For types that interpolate nothing but w; a0 to a3 stay at the zeros set by buildRecord.
void noValues(const ProjectedVertex&, float*) {}

}  // namespace

void rasterizeTexture32bpp(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord r;
    const Material* m = polygon.material;
    // The source test comes first so that the material pointer is checked before use and a polygon
    // without a usable texture costs no corner work.
    if (!m || !isTexture256(m->map32bpp) ||
        !buildRecord(r, target, polygon, 4, [](const ProjectedVertex& v, float* a) {
            a[0] = v.uOverZ * 256.0f;
            a[1] = v.vOverZ * 256.0f;
        })) {
        return;
    }
    r.texture = m->map32bpp->pixels;
    // Must follow buildRecord, which fills in rendu.
    r.op = pixelOp(r.rendu & 0xFF);
    walkEdges(r, target, texture32Drawer(r.rendu, r.depthMode));
}

void rasterizeTextureAnysize32bpp(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord r;
    const Material* m = polygon.material;
    if (!m || !m->map32bpp || !m->map32bpp->pixels || m->map32bpp->width <= 0 ||
        m->map32bpp->height <= 0) {
        return;
    }
    // Converted once, outside the per-corner callback. For a texture 64 wide, u = 0.5 and 1/z =
    // 0.5 store 16, and dividing by w gives texel 32.
    const float w = static_cast<float>(m->map32bpp->width);
    const float h = static_cast<float>(m->map32bpp->height);
    if (!buildRecord(r, target, polygon, 4, [w, h](const ProjectedVertex& v, float* a) {
            a[0] = v.uOverZ * w;
            a[1] = v.vOverZ * h;
        })) {
        return;
    }
    r.texture = m->map32bpp->pixels;
    // The size travels with the record because, unlike the 256 by 256 types, it cannot be assumed
    // by the drawer.
    r.textureWidth = m->map32bpp->width;
    r.textureHeight = m->map32bpp->height;
    r.op = pixelOp(r.rendu & 0xFF);
    walkEdges(r, target, textureAnysizeDrawer(r.rendu, r.depthMode));
}

void rasterizeFlatColor(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord r;
    // The material needs no separate test here, since buildRecord refuses a null one.
    if (!buildRecord(r, target, polygon, 4, noValues)) {
        return;
    }
    // The colour comes from the polygon, not from its material, so polygons sharing a material can
    // differ.
    r.colour = polygon.color;
    walkEdges(r, target, flatColorDrawer(r.depthMode));
}

void rasterizeFlatPattern(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord r;
    const Material* m = polygon.material;
    // The pattern is read at the target pixel's offset: it must have the
    // target's size.
    if (!m || !m->map32bpp || !m->map32bpp->pixels || m->map32bpp->width != target.width ||
        m->map32bpp->height != target.height || !buildRecord(r, target, polygon, 4, noValues)) {
        return;
    }
    r.texture = m->map32bpp->pixels;
    // The depth mode alone selects the drawer, and op stays null, as with the plain flat colour.
    walkEdges(r, target, flatPatternDrawer(r.depthMode));
}

void rasterizeGouraud32bpp(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord r;
    // The three values stay unscaled because they do not address a texture.
    if (!buildRecord(r, target, polygon, 4, [](const ProjectedVertex& v, float* a) {
            a[0] = v.uOverZ;
            a[1] = v.vOverZ;
            a[2] = v.secondUOverZ;
        })) {
        return;
    }
    r.op = pixelOp(r.rendu & 0xFF);
    walkEdges(r, target, gouraudDrawer(r.rendu, r.depthMode));
}

void rasterizeDualTexture8bpp(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord r;
    const Material* m = polygon.material;
    // Any one of the three layers missing or of another size drops the whole polygon; there is no
    // fallback to a single texture.
    if (!m || !isTexture256(m->map8bpp) || !isTexture256(m->lightmap8bpp) ||
        !isTexture256(m->lut) ||
        !buildRecord(r, target, polygon, 4, [](const ProjectedVertex& v, float* a) {
            a[0] = v.uOverZ * 256.0f;
            a[1] = v.vOverZ * 256.0f;
            // Mind the order: a2 takes secondV and a3 takes secondU, so the drawer must read them
            // that way round.
            a[2] = v.secondVOverZ * 256.0f;
            a[3] = v.secondUOverZ * 256.0f;
        })) {
        return;
    }
    r.texture = m->map8bpp->pixels;
    r.lightmap = m->lightmap8bpp->pixels8();
    r.lut = m->lut->pixels32();
    walkEdges(r, target, dualTextureDrawer(r.depthMode));
}

void rasterizeTexture8bpp(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord r;
    const Material* m = polygon.material;
    if (!m || !isTexture256(m->map8bpp) ||
        !buildRecord(r, target, polygon, 1, [](const ProjectedVertex& v, float* a) {
            a[0] = v.uOverZ * 256.0f;
            a[1] = v.vOverZ * 256.0f;
        })) {
        return;
    }
    r.texture = m->map8bpp->pixels;
    walkEdges(r, target, texture8Drawer(r.depthMode));
}

void rasterizeShade8bpp(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord r;
    // No source layer is involved: the single value, secondV scaled by 256, is all that varies
    // besides w. A secondV of 0.5 comes to 128 once divided by w.
    if (!buildRecord(r, target, polygon, 1,
                     [](const ProjectedVertex& v, float* a) { a[0] = v.secondVOverZ * 256.0f; })) {
        return;
    }
    walkEdges(r, target, shadeDrawer(r.depthMode));
}

}  // namespace halvane
