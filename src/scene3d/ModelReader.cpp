/*
 * Supplies what the model loaders share: line and token reading that logs failures under the
 * loader's name, and a draft that becomes a Meshe. A loader fills the draft's vertices, checks
 * each face with cornersInside, and calls build last.
 */
#include "scene3d/ModelReader.h"

#include "base/Error.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"

namespace halvane {

// The loader name is kept as a pointer, not copied, so the text must outlive the reader; a string
// literal does.
ModelReader::ModelReader(const std::string& fileName, const char* loader)
    : parser_(fileName), fileName_(fileName), loader_(loader) {}

void ModelReader::nextLine() {
    if (!parser_.nextLine()) {
        throw FileEndsEarly{};
    }
}

const char* ModelReader::token() {
    try {
        return parser_.readToken();
    } catch (const error&) {
        log(fileName_, " is cut short: a line ends before its last value");
        // Rethrows the parser's own error, so callers see it unchanged after the log line.
        throw;
    }
}

bool ModelReader::tokenIs(const char* word) {
    // Called to advance the parser, which then compares its current token. The token is consumed
    // even when it does not match, so a second tokenIs tests the next one.
    token();
    return parser_.tokenEquals(word);
}

int ModelReader::readInt() {
    try {
        return parser_.readInt();
    } catch (const error&) {
        log(fileName_, " is cut short: a line ends before its last value");
        throw;
    }
}

float ModelReader::readFloat() {
    try {
        return parser_.readFloat();
    } catch (const error&) {
        log(fileName_, " is cut short: a line ends before its last value");
        throw;
    }
}

void ModelReader::logBadFormat() const {
    log("Bad file format");
}

bool MeshDraft::cornersInside(const int corners[3], int& bad) const {
    const auto count = static_cast<long long>(vertices.size());
    for (int i = 0; i < 3; ++i) {
        // With 8 vertices, 0 to 7 pass while -1 and 8 are refused.
        if (corners[i] < 0 || corners[i] >= count) {
            bad = corners[i];
            return false;
        }
    }
    return true;
}

// Needs every corner and edge index to lie inside the vertices and edgeCapacity to be at least the
// number of edges; neither is tested here.
std::unique_ptr<Meshe> MeshDraft::build(int edgeCapacity) const {
    const int vertexCount = static_cast<int>(vertices.size());
    const int faceCount = static_cast<int>(faces.size());
    auto mesh = std::make_unique<Meshe>(vertexCount, faceCount, edgeCapacity);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& from = vertices[static_cast<std::size_t>(i)];
        MesheVertex& to = mesh->vertices[i];
        to = MesheVertex{};
        to.frameStamp = 0;
        to.position = {from.x, from.y, from.z};
        to.u = from.u;
        to.v = from.v;
    }
    for (int i = 0; i < faceCount; ++i) {
        const Face& from = faces[static_cast<std::size_t>(i)];
        MesheFace& to = mesh->faces[i];
        to = MesheFace{};
        to.material = from.material;
        // The colour is copied now, so changing the material's colour later does not reach the
        // face.
        to.color = from.material != nullptr ? from.material->color : 0u;
        to.vertexCount = 3;
        for (int k = 0; k < 3; ++k) {
            to.vertices[k] = &mesh->vertices[from.corners[k]];
        }
        // Repeats the first corner so that slots k and k + 1 give each side without wrapping:
        // corners 4, 7, 9 are stored as 4, 7, 9, 4.
        to.vertices[3] = to.vertices[0];
    }
    mesh->edgeCount = static_cast<std::int32_t>(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        mesh->edges[i].vertices[0] = &mesh->vertices[edges[i].first];
        mesh->edges[i].vertices[1] = &mesh->vertices[edges[i].second];
    }
    return mesh;
}

}  // namespace halvane
