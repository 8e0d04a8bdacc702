/*
 * Empties the frame's lists by resetting their counts, reports what did not fit, and creates the
 * one shared set on first use.
 */
#include "engine3d/FrameLists.h"

#include <memory>

#include "base/LogStream.h"

namespace halvane {

void FrameLists::beginFrame() {
    // Outdates the stamps left on mesh vertices, whose projected pointers lead to records that
    // this frame will overwrite.
    ++transformCounter;
    polygonCount = 0;
    vertexCount = 0;
    edgeCount = 0;
    droppedPolygons = 0;
    droppedVertices = 0;
    droppedEdges = 0;
}

void FrameLists::endFrame(const char* who) const {
    if (droppedPolygons == 0 && droppedVertices == 0 && droppedEdges == 0) {
        return;
    }
    logLine(who, " : frame lists full, dropped ", droppedPolygons, " polygons, ", droppedVertices,
            " vertices, ", droppedEdges, " edges");
}

FrameLists* frameListsInstance = nullptr;

FrameLists& createFrameLists() {
    // Lives until the process ends, like every static table of the engine.
    static const std::unique_ptr<FrameLists> lists = std::make_unique<FrameLists>();
    frameListsInstance = lists.get();
    return *lists;
}

}  // namespace halvane
