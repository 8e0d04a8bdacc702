/*
 * Collects a frame's polygons and flushes them to an 8-bit or 32-bit layer against the depth
 * buffer.
 */
#include "engine3d/ZbufferRenderer.h"

#include "engine3d/FrameLists.h"
#include "engine3d/PolygonFlush.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Zbuffer.h"

namespace halvane {

void ZbufferRenderer::prepare(float time) {
    preparePolygons(time, "ZbufferRenderer");
}

void ZbufferRenderer::draw8(Layer8bpp& layer, float time) {
    // Without a depth buffer the test stops before setAspect, and nothing is prepared or drawn.
    if (depthBuffer != nullptr && setAspect(layer)) {
        prepare(time);
        FrameLists& lists = frameLists();
        zbufferFlush8(layer, *depthBuffer, lists.collected, lists.collectedCount);
    }
}

void ZbufferRenderer::draw32(Layer32bpp& layer, float time) {
    if (depthBuffer != nullptr && setAspect(layer)) {
        prepare(time);
        // Read after prepare, which fills the collected polygons and their count.
        FrameLists& lists = frameLists();
        zbufferFlush32(layer, *depthBuffer, lists.collected, lists.collectedCount);
    }
}

}  // namespace halvane
