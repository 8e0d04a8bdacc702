#pragma once

#include <cstdint>

#include "engine3d/Vector3.h"

namespace halvane {

class Meshe;
struct MesheEdge;
struct MesheFace;
struct MesheVertex;
struct ProjectedVertex;
struct ViewTransform;

// The steps that turn mesh faces, edges and vertices into this frame's
// projected records, shared by the Meshe submissions and the components that
// submit faces of their own.

// Sets the view's objectMatrix (worldMatrix * viewMatrix) and
// objectTranslation ((worldPosition - eye) * viewMatrix) for mesh, advances
// transformCounter, and returns the camera in object space.
Vector3 beginObject(ViewTransform& view, const Meshe& mesh);

// The outcode (ProjectedVertex.h) of a camera-space point.
std::uint32_t outcodeOf(Vector3 camera, float nearZ);

// The vertex's record for this frame: transformed into the next
// projected-vertex record (and projected when inside the view) unless it
// already was since transformCounter last moved. Null when the list is full.
ProjectedVertex* transformVertex(const ViewTransform& view, MesheVertex& vertex);

// Submits one face without culling: transforms its corners, drops it when
// all lie outside one plane, clips it when some lie outside, and takes the
// next polygon slot when at least 3 corners remain. Selects the view's
// project and clipInterpolate for the face's material. False when dropped.
bool submitFace(ViewTransform& view, const MesheFace& face);

// The culling of Meshe::submit (visibility null) and submitSelected: every
// usable face whose first corner lies on the camera's side of its plane is
// submitted; a face seen from behind is dropped, or turned over in place and
// submitted when its material is two-sided.
void submitFaces(ViewTransform& view, Meshe& mesh, const std::uint8_t* visibility);

// Transforms every vertex of the mesh (Meshe::submitVertices).
void submitVertices(ViewTransform& view, Meshe& mesh);

// Transforms both ends and stores the edge, clipped to the view, in the next
// edge slot. The view's project must be set. False when dropped.
bool submitEdge(ViewTransform& view, const MesheEdge& edge);

}  // namespace halvane
