#pragma once

namespace halvane {

struct Polygon;
struct ProjectedEdge;
struct ProjectedVertex;

// Gathers what a renderer's frame hands to its flush, in the collected lists
// of FrameLists. Each add returns the index it got, or -1 when the list is
// full (nothing is written then).
class Collector {
public:
    virtual int addPolygon(Polygon* polygon);
    virtual int addEdge(ProjectedEdge* edge);
    virtual int addPoint(ProjectedVertex* vertex);
    virtual ~Collector() = default;
    // Empties the three lists.
    virtual void reset();
};

}  // namespace halvane
