#pragma once

#include <cstdint>

namespace halvane {

struct ProjectedVertex;
struct ViewTransform;

// Room for the corners of a clipped polygon and its closing copy.
inline constexpr int kMaxClippedCorners = 9;

// Sutherland-Hodgman clipping of the polygon corners[0 .. count - 1]
// (corners[count] repeats corners[0]) against the planes whose outcode bits
// are in orCode (all five when the near bit is), in the order near, x = -z,
// x = z, y = -z, y = z. Crossing vertices come from the frame's
// projected-vertex list, interpolated with view.clipInterpolate and projected
// with view.project when inside. Writes the result to out (room for
// kMaxClippedCorners + 1, closed by a copy of out[0]) and returns its corner
// count; 0 when fewer than 2 corners remain, when the vertex list is full or
// when the result would not fit (a non-convex input).
// The vertex where the edge from a (inside) to b (outside), or from a
// (outside) to b (inside), crosses one plane (an outcode bit): a new record
// of the frame's vertex list with the plane's coordinate set exactly, its
// values interpolated, its outcode computed and projected. Null when the
// list is full or the crossing is not finite.
ProjectedVertex* clipCrossing(const ViewTransform& view, const ProjectedVertex& a,
                              const ProjectedVertex& b, std::uint32_t plane);

int clipPolygon(const ViewTransform& view, ProjectedVertex* const* corners, int count,
                std::uint32_t orCode, ProjectedVertex** out);

}  // namespace halvane
