/*
 * Draws a picture as a textured quad through the mesh pipeline. The constructor fixes the
 * material, the texture coordinates and the face's vertex pointers. Each run rewrites the corners,
 * the render mode and the placement, then passes the quad through camera setup, evaluation, face
 * submission and collection to the painter flush. The polygon lists come from frameLists(), so
 * they are filled between beginFrame and endFrame.
 */
#include "components3d/SpriteRotKeytrack32bpp.h"

#include "components/ComponentParameters.h"
#include "engine3d/EulerRotation.h"
#include "engine3d/FrameLists.h"
#include "engine3d/MeshePipeline.h"
#include "engine3d/PolygonFlush.h"
#include "pixels/Layer32bpp.h"
#include "resources/Parameters.h"

namespace halvane {

SpriteRotKeytrack32bpp::SpriteRotKeytrack32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      image_(readLayer32(parser).value),
      position_(aquireKeytrackVector3(parser)),
      zoom_(aquireKeytrackFloat(parser)),
      rotation_(aquireKeytrackFloat(parser)),
      rendu_(aquireKeytrackInt(parser)),
      quad_(4, 1, 0) {
    const bool wraps = image_->width == 256 && image_->height == 256;
    // Overwritten in run by the value of renduTrack before anything is drawn.
    material_.rendu = 32;
    material_.depthMode = kDepthNone;
    material_.id = wraps ? kMaterialTexture32bpp : kMaterialTextureAnysize32bpp;
    material_.doubleface = true;
    material_.solid = true;
    material_.map32bpp = image_;
    // (u, v) at the corners, in corner order; u one further for a picture
    // that does not repeat.
    const float u[4] = {-1.0f, 0.0f, 0.0f, -1.0f};
    const float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    MesheFace& face = quad_.faces[0];
    face.material = &material_;
    face.vertexCount = 4;
    for (int i = 0; i < 4; ++i) {
        quad_.vertices[i].u = wraps ? u[i] : u[i] + 1.0f;
        quad_.vertices[i].v = v[i];
        face.vertices[i] = &quad_.vertices[i];
    }
    // The entry after the last vertex repeats the first, so the closing edge, from vertex 3 to
    // vertex 0, can be read as entries 3 and 4 without wrapping the index.
    face.vertices[4] = face.vertices[0];
}

void SpriteRotKeytrack32bpp::run(float t) {
    // Besides having nothing to draw on, a height of 0 would make the aspect ratio below a
    // division by zero.
    if (target_->width <= 0 || target_->height <= 0) {
        return;
    }
    const TrackVector3 p = position_->evaluate(t);
    material_.rendu = rendu_->evaluate(t);
    const double zoom = zoom_->evaluate(t);
    const float angle = rotation_->evaluate(t);
    // Half extents are cut to whole units: a centreX of 128 at zoom 0.7 gives 89.6, so hw is 89
    // and the quad 178 wide. A slow zoom therefore grows in steps of 2.
    const float hw = static_cast<float>(Layer::truncateToInt(image_->centreX * zoom));
    const float hh = static_cast<float>(Layer::truncateToInt(image_->centreY * zoom));
    const Vector3 corners[4] = {{-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {hw, hh, 0.0f}, {-hw, hh, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        quad_.vertices[i].position = corners[i];
    }

    view_.aspect = static_cast<float>(target_->width) / static_cast<float>(target_->height);
    FrameLists& lists = frameLists();
    lists.beginFrame();
    collector_.reset();
    setupCamera(camera_, view_, t);
    // The quad's own rotation about z and its position: object matrix
    // makeRotation(angle, 0, 0) * viewMatrix, translation (p - eye) * viewMatrix.
    quad_.rotation = makeRotation(angle, 0.0f, 0.0f);
    quad_.position = {p.x, p.y, p.z};
    // Makes evaluate recompute even when t is the same as last time, since the corners, rotation
    // and position have just been rewritten.
    quad_.lastTime = -1.0f;
    quad_.evaluate(t);
    beginObject(view_, quad_);
    // The count before submission marks where this quad's polygons begin; the loop collects
    // whatever was appended, be it none or several.
    const int first = lists.polygonCount;
    submitFace(view_, quad_.faces[0]);
    for (int i = first; i < lists.polygonCount; ++i) {
        collector_.addPolygon(&lists.polygons[i]);
    }
    lists.endFrame(kClassName);
    painterFlush32(*target_, lists.collected, lists.collectedCount);
}

}  // namespace halvane
