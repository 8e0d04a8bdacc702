/*
 * Gathers the edges of the scene's meshes for one frame and draws them as antialiased lines.
 * draw32 sets the aspect, lets prepare fill the shared frame lists, then reads the collected edges
 * back from them.
 */
#include "engine3d/WireframeRenderer.h"

#include "engine3d/FrameLists.h"
#include "engine3d/SceneMeshes.h"
#include "pixels/AntialiasedLine.h"
#include "pixels/ClipWindow.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Palette.h"

namespace halvane {

void WireframeRenderer::prepare(float time) {
    if (beginFrame(time)) {
        forEachEvaluatedMesh(*scene, time, [this](Meshe& mesh) { mesh.submitEdges(view); });
    }
    // Runs even when beginFrame returns false, so the lists are closed by endFrame in both cases.
    FrameLists& lists = frameLists();
    for (int i = 0; i < lists.edgeCount; ++i) {
        collector.addEdge(&lists.edges[i]);
    }
    lists.endFrame("WireframeRenderer");
}

void WireframeRenderer::draw32(Layer32bpp& layer, float time) {
    if (palette == nullptr || !setAspect(layer)) {
        return;
    }
    prepare(time);
    // The line writes one pixel below its last row.
    ClipWindow clip(layer);
    clip.yMax -= 1;
    const auto cx = static_cast<float>(layer.centreX);
    const auto cy = static_cast<float>(layer.centreY);
    AntialiasedLine line;
    line.ramp = palette->entries;  // the first 32 colours
    line.mode = rendu;
    const FrameLists& lists = frameLists();
    // Draws from the last collected edge to the first, so earlier ones land on top.
    for (int i = lists.collectedEdgeCount - 1; i >= 0; --i) {
        const ProjectedEdge& edge = *lists.collectedEdges[i];
        // Moves -1..1 to pixels: with centreX 160, screenX -1 gives 0 and 1 gives 320.
        line.x0 = (edge.vertices[0]->screenX + 1.0f) * cx;
        line.y0 = (edge.vertices[0]->screenY + 1.0f) * cy;
        line.x1 = (edge.vertices[1]->screenX + 1.0f) * cx;
        line.y1 = (edge.vertices[1]->screenY + 1.0f) * cy;
        drawAntialiasedLine(line, layer, clip);
    }
}

}  // namespace halvane
