/*
 * Collects the frame's polygons and hands them to the painter flush that matches the layer's pixel
 * size. Both draw methods do nothing when setAspect returns false, and they read the collected
 * list only after prepare has run.
 */
#include "engine3d/PainterRenderer.h"

#include "engine3d/FrameLists.h"
#include "engine3d/PolygonFlush.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"

namespace halvane {

void PainterRenderer::prepare(float time) {
    preparePolygons(time, "PainterRenderer");
}

void PainterRenderer::draw8(Layer8bpp& layer, float time) {
    if (setAspect(layer)) {
        prepare(time);
        FrameLists& lists = frameLists();
        painterFlush8(layer, lists.collected, lists.collectedCount);
    }
}

void PainterRenderer::draw32(Layer32bpp& layer, float time) {
    if (setAspect(layer)) {
        prepare(time);
        FrameLists& lists = frameLists();
        painterFlush32(layer, lists.collected, lists.collectedCount);
    }
}

}  // namespace halvane
