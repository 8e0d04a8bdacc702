/*
 * Turns a projected polygon into the record a rasterizer works from. It first checks the polygon,
 * the target and the kind's sources, then copies the material's modes and maps each corner to
 * pixels. The sources come before the corners because the texture size scales the corner values of
 * TextureAnysize32bpp. After a false return the record may be partly filled and must not be drawn.
 */
#include "engine3d/RasterRecord.h"

#include <cmath>

#include "engine3d/Material.h"
#include "engine3d/Polygon.h"
#include "engine3d/ProjectedVertex.h"
#include "engine3d/RasterFixed.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"

namespace halvane {

namespace {

// Corners beyond this many pixels from the layer come only from broken
// geometry (a camera without direction); such polygons are not drawn.
constexpr float kCornerLimit = 65536.0f;

// The fixed factor 256 in cornerValues suits only this size. A missing layer and one without
// pixels are both refused.
bool isTexture256(const Layer* layer) {
    return layer && layer->pixels && layer->width == 256 && layer->height == 256;
}

// The kind's values a0-a3 of one corner.
void cornerValues(RasterizerKind kind, const ProjectedVertex& v, float texW, float texH, float* a) {
    // RasterCorner has no initializers, so values the kind leaves unused are zeroed here rather
    // than left indeterminate.
    a[0] = a[1] = a[2] = a[3] = 0.0f;
    switch (kind) {
        case RasterizerKind::Texture32bpp:
        case RasterizerKind::Texture8bpp:
            // For u = 0.5 and 1/z = 0.25 this stores 32; dividing by the interpolated w of 0.25
            // gives texel 128 again.
            a[0] = v.uOverZ * 256.0f;
            a[1] = v.vOverZ * 256.0f;
            break;
        case RasterizerKind::TextureAnysize32bpp:
            a[0] = v.uOverZ * texW;
            a[1] = v.vOverZ * texH;
            break;
        case RasterizerKind::Shade8bpp:
            a[0] = v.secondVOverZ * 256.0f;
            break;
        case RasterizerKind::Gouraud32bpp:
            // These three are not scaled to texels, since this kind has no texture.
            a[0] = v.uOverZ;
            a[1] = v.vOverZ;
            a[2] = v.secondUOverZ;
            break;
        case RasterizerKind::DualTexture8bpp:
            a[0] = v.uOverZ * 256.0f;
            a[1] = v.vOverZ * 256.0f;
            // The second pair is swapped: secondV goes into a2 and secondU into a3.
            a[2] = v.secondVOverZ * 256.0f;
            a[3] = v.secondUOverZ * 256.0f;
            break;
        case RasterizerKind::FlatColor:
        case RasterizerKind::FlatPattern:
            break;
    }
}

// The kind's sources; false when the material lacks them.
bool setSources(RasterizerKind kind, const RasterTarget& target, const Material& m,
                RasterRecord& r) {
    switch (kind) {
        case RasterizerKind::Texture32bpp:
            if (!isTexture256(m.map32bpp)) {
                return false;
            }
            r.texture = m.map32bpp->pixels;
            return true;
        case RasterizerKind::TextureAnysize32bpp:
            if (!m.map32bpp || !m.map32bpp->pixels || m.map32bpp->width <= 0 ||
                m.map32bpp->height <= 0) {
                return false;
            }
            r.texture = m.map32bpp->pixels;
            r.textureWidth = m.map32bpp->width;
            r.textureHeight = m.map32bpp->height;
            return true;
        case RasterizerKind::Texture8bpp:
            if (!isTexture256(m.map8bpp)) {
                return false;
            }
            r.texture = m.map8bpp->pixels;
            return true;
        case RasterizerKind::FlatPattern:
            // Read at the target pixel's own offset.
            if (!m.map32bpp || !m.map32bpp->pixels || m.map32bpp->width != target.width ||
                m.map32bpp->height != target.height) {
                return false;
            }
            r.texture = m.map32bpp->pixels;
            return true;
        case RasterizerKind::DualTexture8bpp:
            // All three layers must be 256 by 256, the look-up table included.
            if (!isTexture256(m.map8bpp) || !isTexture256(m.lightmap8bpp) || !isTexture256(m.lut)) {
                return false;
            }
            r.texture = m.map8bpp->pixels;
            r.lightmap = m.lightmap8bpp->pixels8();
            r.lut = m.lut->pixels32();
            return true;
        case RasterizerKind::Shade8bpp:
        case RasterizerKind::FlatColor:
        case RasterizerKind::Gouraud32bpp:
            return true;
    }
    // Reached only with a value outside the enumeration, as each named kind returns above.
    return false;
}

}  // namespace

bool buildRasterRecord(RasterizerKind kind, const RasterTarget& target, const Polygon& polygon,
                       RasterRecord& r) {
    const Material* m = polygon.material;
    const int n = polygon.vertexCount;
    // The material is tested before setSources dereferences it. The upper limit of 9 keeps the
    // loop inside both the polygon's vertex slots and the record's 10 corners.
    if (!m || !target.pixels || n < 2 || n > Polygon::kMaxCorners ||
        !setSources(kind, target, *m, r)) {
        return false;
    }
    r.rendu = m->rendu;
    // Copied at this moment, so a flush's temporary override is captured and restoring the
    // material later does not alter the record.
    r.depthMode = m->depthMode;
    r.cornerCount = n;
    const bool eightBit = kind == RasterizerKind::Texture8bpp || kind == RasterizerKind::Shade8bpp;
    r.pixelBytes = eightBit ? 1 : 4;
    r.colour = polygon.color;
    // Only the low byte selects the operation: a rendu of 0x120 selects 0x20, while r.rendu keeps
    // the full value.
    r.op = pixelOp(r.rendu & 0xFF);
    const float texW = static_cast<float>(r.textureWidth);
    const float texH = static_cast<float>(r.textureHeight);
    for (int i = 0; i < n; ++i) {
        const ProjectedVertex* v = polygon.vertices[i];
        if (!v) {
            return false;
        }
        RasterCorner& c = r.corners[i];
        // With centreX 160, screenX values of -1, 0 and 1 land on 0, 160 and 320.
        c.x = v->screenX * target.centreX + target.centreX;
        c.y = v->screenY * target.centreY + target.centreY;
        // The comparison is negated on purpose: it is false for a NaN, so a NaN corner is refused
        // along with distant ones.
        if (!(std::fabs(c.x) <= kCornerLimit && std::fabs(c.y) <= kCornerLimit)) {
            return false;
        }
        // A y of 10.2 gives row 11 and exactly 10.0 gives row 10. The limit test above keeps the
        // conversion within range.
        c.row = nearest(std::ceil(c.y));
        cornerValues(kind, *v, texW, texH, c.values);
        c.values[kValueW] = v->invZ;
    }
    return true;
}

}  // namespace halvane
