/*
 * Appends pointers to three bounded lists that live in the shared FrameLists, not in the object,
 * so every Collector adds to and resets the same ones.
 */
#include "engine3d/Collector.h"

#include "engine3d/FrameLists.h"

namespace halvane {

int Collector::addPolygon(Polygon* polygon) {
    FrameLists& lists = frameLists();
    if (lists.collectedCount >= FrameLists::kMaxCollected) {
        return -1;
    }
    lists.collected[lists.collectedCount] = polygon;
    // The old count is the new entry's index: the first add returns 0.
    return lists.collectedCount++;
}

int Collector::addEdge(ProjectedEdge* edge) {
    FrameLists& lists = frameLists();
    if (lists.collectedEdgeCount >= FrameLists::kMaxEdges) {
        return -1;
    }
    lists.collectedEdges[lists.collectedEdgeCount] = edge;
    return lists.collectedEdgeCount++;
}

int Collector::addPoint(ProjectedVertex* vertex) {
    FrameLists& lists = frameLists();
    if (lists.collectedPointCount >= FrameLists::kMaxProjectedVertices) {
        return -1;
    }
    lists.collectedPoints[lists.collectedPointCount] = vertex;
    return lists.collectedPointCount++;
}

// Only the counts go back to zero; the old pointers stay in the arrays until overwritten, so
// readers must stop at the count.
void Collector::reset() {
    FrameLists& lists = frameLists();
    lists.collectedCount = 0;
    lists.collectedEdgeCount = 0;
    lists.collectedPointCount = 0;
}

}  // namespace halvane
