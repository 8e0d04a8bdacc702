/*
 * Draws a scene's vertices as sprites: prepare has each evaluated mesh submit its vertices to the
 * frame lists, then draw32 stamps one shared sprite at each, in list order with no depth sort.
 */
#include "engine3d/DotRenderer.h"

#include "engine3d/FrameLists.h"
#include "engine3d/SceneMeshes.h"
#include "pixels/ClipWindow.h"
#include "pixels/Layer32bpp.h"

namespace halvane {

DotRenderer::DotRenderer(Scene* scene, const Layer32bpp& picture, float baseRadius,
                         float scaleRadius)
    : Renderer(scene), sprite(picture), baseRadius(baseRadius), scaleRadius(scaleRadius) {}

void DotRenderer::prepare(float time) {
    if (beginFrame(time)) {
        forEachEvaluatedMesh(*scene, time, [this](Meshe& mesh) { mesh.submitVertices(view); });
    }
    // Runs even when beginFrame returns false and no mesh was submitted.
    frameLists().endFrame("DotRenderer");
}

void DotRenderer::draw32(Layer32bpp& layer, float time) {
    if (!setAspect(layer)) {
        return;
    }
    prepare(time);
    const ClipWindow clip(layer);
    const FrameLists& lists = frameLists();
    for (int i = 0; i < lists.vertexCount; ++i) {
        const ProjectedVertex& p = lists.vertices[i];
        if (p.outcode != 0) {
            continue;
        }
        // Nearer dots have a larger invZ: with scaleRadius 4 and baseRadius 1, invZ 0.5 gives a
        // scale of 3.
        const float size = p.invZ * scaleRadius + baseRadius;
        sprite.scaleX = size;
        sprite.scaleY = size;
        sprite.setPosition(p.screenX, p.screenY, layer);
        sprite.draw(layer, clip);
    }
}

}  // namespace halvane
