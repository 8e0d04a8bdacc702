#pragma once

#include <cstdint>

#include "engine3d/Polygon.h"
#include "engine3d/ProjectedVertex.h"

namespace halvane {

// The frame-wide lists shared by every renderer: allocated once, emptied at
// the start of each renderer's frame. Each list has a fixed capacity; what a
// frame would add beyond it is dropped (never written past) and counted,
// and the frame's end logs one line when anything was dropped.
struct FrameLists {
    static constexpr int kMaxPolygons = 8192;
    static constexpr int kMaxProjectedVertices = 8192;
    static constexpr int kMaxEdges = 4096;
    static constexpr int kMaxCollected = 8192;
    static constexpr int kMaxDeferred = 8192;

    // Starts a renderer frame: transformCounter += 1, the polygon, vertex and
    // edge lists and the drop counts emptied.
    void beginFrame();
    // Logs "<who> : frame lists full, dropped ..." when this frame dropped
    // polygons, vertices or edges.
    void endFrame(const char* who) const;

    // The next projected-vertex record, or null (counted) when the list is full.
    ProjectedVertex* takeVertex() {
        if (vertexCount >= kMaxProjectedVertices) {
            ++droppedVertices;
            return nullptr;
        }
        return &vertices[vertexCount++];
    }
    // The next polygon slot without taking it (acceptPolygon takes it), or
    // null (counted) when the list is full.
    Polygon* nextPolygon() {
        if (polygonCount >= kMaxPolygons) {
            ++droppedPolygons;
            return nullptr;
        }
        return &polygons[polygonCount];
    }
    void acceptPolygon() { ++polygonCount; }
    // The next edge slot, taken, or null (counted) when the list is full.
    ProjectedEdge* takeEdge() {
        if (edgeCount >= kMaxEdges) {
            ++droppedEdges;
            return nullptr;
        }
        return &edges[edgeCount++];
    }

    // Tells which mesh vertices hold a valid `projected` record: advanced at
    // the start of every renderer frame and before each mesh is culled.
    std::int32_t transformCounter = 1;

    std::int32_t polygonCount = 0;
    std::int32_t vertexCount = 0;
    std::int32_t edgeCount = 0;
    std::int32_t droppedPolygons = 0;
    std::int32_t droppedVertices = 0;
    std::int32_t droppedEdges = 0;

    Polygon polygons[kMaxPolygons];
    ProjectedVertex vertices[kMaxProjectedVertices];
    ProjectedEdge edges[kMaxEdges];

    // The collector's lists (Collector.h) and the flushes' work lists.
    std::int32_t collectedCount = 0;
    std::int32_t collectedEdgeCount = 0;
    std::int32_t collectedPointCount = 0;
    std::int32_t deferredCount = 0;
    Polygon* collected[kMaxCollected];
    Polygon* sorted[kMaxCollected];  // radix sort scratch
    ProjectedEdge* collectedEdges[kMaxEdges];
    ProjectedVertex* collectedPoints[kMaxProjectedVertices];
    Polygon* deferred[kMaxDeferred];  // z-buffer second pass
};

// The one set, allocated on first use (frameLists is on every vertex's path,
// so it is a pointer test rather than a guarded static).
extern FrameLists* frameListsInstance;
FrameLists& createFrameLists();
inline FrameLists& frameLists() {
    if (frameListsInstance == nullptr) [[unlikely]] {
        return createFrameLists();
    }
    return *frameListsInstance;
}

}  // namespace halvane
