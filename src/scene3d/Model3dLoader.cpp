// The "3d" loader of GenModels: the counts, then one line per vertex and one
// per face.
#include <string>

#include "engine3d/Meshe.h"
#include "scene3d/GenModels.h"
#include "scene3d/ModelReader.h"

namespace halvane {

// Records go into a draft first, and the Meshe is allocated only when every declared record has
// been read. FileEndsEarly is handled here and gives null; a line with too few tokens raises the
// parser's error, which passes through to the caller.
std::unique_ptr<Meshe> GenModels::load3d(const std::string& fileName, Material* material) {
    ModelReader reader(fileName, "load3d");
    MeshDraft draft;
    int vertexCount = 0;
    int faceCount = 0;
    bool counted = false;
    try {
        reader.nextLine();
        vertexCount = reader.readInt();
        faceCount = reader.readInt();
        // Set only after both counts are read, so the handler below can tell a file without a
        // counts line from one that ends among its records.
        counted = true;
        if (vertexCount < 0 || faceCount < 0) {
            reader.log(fileName, " declares ", vertexCount, " vertices and ", faceCount, " faces");
            reader.logBadFormat();
            return nullptr;
        }
        reader.log("objet created");
        logLine(vertexCount, " verts - ", faceCount, " polys");
        for (int i = 0; i < vertexCount; ++i) {
            reader.nextLine();
            MeshDraft::Vertex v;
            // f1 f2 f3 f4 f5: position (f1, f3, f2), u f4, v 1 - f5.
            v.x = reader.readFloat();
            // z is read before y to swap the axes: the line "1 2 3 0.5 0.25" gives x 1, y 3, z 2,
            // u 0.5 and v 0.75.
            v.z = reader.readFloat();
            v.y = reader.readFloat();
            v.u = reader.readFloat();
            v.v = 1.0f - reader.readFloat();
            draft.vertices.push_back(v);
        }
        reader.log("vertices copied");
        for (int i = 0; i < faceCount; ++i) {
            reader.nextLine();
            MeshDraft::Face face{{0, 0, 0}, material};
            for (int& corner : face.corners) {
                corner = reader.readInt();
            }
            int bad = 0;
            // Checked here because build() turns indices into pointers without testing them. All
            // vertices are already in the draft, so a face can name any of them.
            if (!draft.cornersInside(face.corners, bad)) {
                reader.log(fileName, " : face ", i, " names vertex ", bad, " but the file has ",
                           vertexCount, " vertices (0 to ", vertexCount - 1, ")");
                reader.logBadFormat();
                return nullptr;
            }
            draft.faces.push_back(face);
        }
    } catch (const ModelReader::FileEndsEarly&) {
        if (!counted) {
            reader.log(fileName, " holds no counts");
        } else {
            // The draft sizes count complete records: with 4 vertices and 2 faces declared and the
            // file ending after the third vertex, this logs 3 vertices and 0 faces.
            reader.log(fileName, " declares ", vertexCount, " vertices and ", faceCount,
                       " faces but ends after ", draft.vertices.size(), " vertices and ",
                       draft.faces.size(), " faces");
        }
        reader.logBadFormat();
        return nullptr;
    }
    std::unique_ptr<Meshe> mesh = draft.build(0);
    reader.log("well done");
    return mesh;
}

}  // namespace halvane
