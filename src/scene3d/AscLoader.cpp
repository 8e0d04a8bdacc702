// The "asc" loaders of GenModels: the first Tri-mesh object of an ASCII
// triangle-mesh export.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "resources/Parameters.h"
#include "scene3d/GenModels.h"
#include "scene3d/ModelReader.h"

namespace halvane {

namespace {

// How the faces get their materials.
enum class FaceMaterials { Argument, MaterialLines };

// The number after `label` at the start of the token, as the scans
// "<label>%f" and "<label>%d" read it. False, with `field` left alone, when
// the token does not start with the label followed by a number.
bool scanFloat(const char* token, const char* label, float& field) {
    const std::size_t n = std::strlen(label);
    if (std::strncmp(token, label, n) != 0) {
        return false;
    }
    char* end = nullptr;
    const float value = std::strtof(token + n, &end);
    if (end == token + n) {
        return false;
    }
    field = value;
    return true;
}

// Out-of-range integers saturate, as the parser's readInt does.
void scanInt(const char* token, const char* label, int& field) {
    const std::size_t n = std::strlen(label);
    if (std::strncmp(token, label, n) != 0) {
        return;
    }
    char* end = nullptr;
    const long value = std::strtol(token + n, &end, 10);
    if (end != token + n) {
        field = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
    }
}

// The values of one face line after its index token. They persist from face
// to face: a value that does not parse keeps the previous one.
struct FaceFields {
    int corners[3] = {0, 0, 0};
    int flags[3] = {0, 0, 0};  // AB, BC, CA

    void read(ModelReader& reader) {
        scanInt(reader.token(), "A:", corners[0]);
        scanInt(reader.token(), "B:", corners[1]);
        scanInt(reader.token(), "C:", corners[2]);
        scanInt(reader.token(), "AB:", flags[0]);
        scanInt(reader.token(), "BC:", flags[1]);
        scanInt(reader.token(), "CA:", flags[2]);
    }
};

// The material named by the token after "Material:": a double-quoted name,
// the first character being the opening quote.
Material* namedMaterial(ModelReader& reader) {
    const char* token = reader.token();
    const char* start = *token != '\0' ? token + 1 : token;
    const char* end = std::strchr(start, '"');
    const std::string name = end != nullptr ? std::string(start, end) : std::string(start);
    return static_cast<Material*>(
        aquireOfType(name.c_str(), {ResourceType::Material}, "a Material")->get());
}

class AscLoad {
public:
    AscLoad(const std::string& fileName, const char* loader, FaceMaterials faceMaterials,
            Material* material)
        : reader_(fileName, loader), faceMaterials_(faceMaterials), material_(material) {}

    std::unique_ptr<Meshe> run() {
        try {
            if (!readHeader()) {
                reader_.logBadFormat();
                return nullptr;
            }
            reader_.log("objet created");
            logLine(vertexCount_, " verts - ", faceCount_, " polys");
            readVertices();
            reader_.log("vertices copied");
            if (faceMaterials_ == FaceMaterials::Argument) {
                readFacesWithArgument();
            } else {
                readFacesWithMaterialLines();
            }
        } catch (const ModelReader::FileEndsEarly&) {
            reader_.log(reader_.fileName(), " declares ", vertexCount_, " vertices and ",
                        faceCount_, " faces but ends after ", draft_.vertices.size(),
                        " vertices and ", draft_.faces.size(), " faces");
            reader_.logBadFormat();
            return nullptr;
        } catch (const BadIndex&) {
            reader_.logBadFormat();
            return nullptr;
        }
        std::unique_ptr<Meshe> mesh = draft_.build(3 * faceCount_);
        reader_.log("well done");
        return mesh;
    }

private:
    struct BadIndex {};

    // Steps 1 and 2: the "Tri-mesh," line with its counts and the mapping
    // line. False for a file without the header or with a count below 1.
    bool readHeader() {
        for (;;) {
            if (!reader_.tryNextLine()) {
                return false;
            }
            if (reader_.tokenIs("Tri-mesh,")) {
                break;
            }
        }
        reader_.token();
        vertexCount_ = reader_.readInt();
        reader_.token();
        faceCount_ = reader_.readInt();
        if (vertexCount_ <= 0 || faceCount_ <= 0) {
            return false;
        }
        reader_.nextLine();
        mapped_ = reader_.tokenIs("Mapped");
        if (mapped_) {
            reader_.nextLine();  // the vertex-list title
        }
        return true;
    }

    // The first token of the following lines until `word`.
    void skipTo(const char* word) {
        do {
            reader_.nextLine();
        } while (!reader_.tokenIs(word));
    }

    void readVertices() {
        for (int i = 0; i < vertexCount_; ++i) {
            skipTo("Vertex");
            reader_.token();  // the index
            MeshDraft::Vertex v;
            // File (X, Y, Z) is engine (X, Z, Y).
            scanFloat(reader_.token(), "X:", v.x);
            scanFloat(reader_.token(), "Y:", v.z);
            scanFloat(reader_.token(), "Z:", v.y);
            if (mapped_) {
                scanFloat(reader_.token(), "U:", v.u);
                float fileV = 0.0f;
                if (scanFloat(reader_.token(), "V:", fileV)) {
                    v.v = 1.0f - fileV;
                }
            }
            draft_.vertices.push_back(v);
        }
    }

    // The face line's index token and its six values, checked and stored.
    void readFace(Material* material) {
        reader_.token();  // the index
        fields_.read(reader_);
        int bad = 0;
        if (!draft_.cornersInside(fields_.corners, bad)) {
            reader_.log(reader_.fileName(), " : face ", draft_.faces.size(), " names vertex ", bad,
                        " but the file has ", vertexCount_, " vertices (0 to ", vertexCount_ - 1,
                        ")");
            throw BadIndex{};
        }
        draft_.faces.push_back(
            {{fields_.corners[0], fields_.corners[1], fields_.corners[2]}, material});
        const int* c = fields_.corners;
        for (int k = 0; k < 3; ++k) {
            if (fields_.flags[k] != 0) {
                draft_.edges.emplace_back(c[k], c[(k + 1) % 3]);
            }
        }
    }

    void readFacesWithArgument() {
        reader_.nextLine();  // the face-list title
        for (int i = 0; i < faceCount_; ++i) {
            skipTo("Face");
            readFace(material_);
        }
    }

    // Each face continues on the line whose "Face" ended the previous one;
    // the "Material:" lines between two faces set the earlier face's
    // material, the last one counting.
    void readFacesWithMaterialLines() {
        reader_.nextLine();  // the face-list title
        reader_.nextLine();
        reader_.token();  // the first face line's "Face"
        for (int i = 0; i < faceCount_; ++i) {
            readFace(nullptr);
            MeshDraft::Face& face = draft_.faces.back();
            bool nextFace = false;
            while (reader_.tryNextLine()) {
                const char* first = reader_.token();
                if (std::strcmp(first, "Face") == 0) {
                    nextFace = true;
                    break;
                }
                if (std::strcmp(first, "Material:") == 0) {
                    face.material = namedMaterial(reader_);
                }
            }
            if (!nextFace && i + 1 < faceCount_) {
                throw ModelReader::FileEndsEarly{};
            }
        }
    }

    ModelReader reader_;
    FaceMaterials faceMaterials_;
    Material* material_;
    int vertexCount_ = 0;
    int faceCount_ = 0;
    bool mapped_ = false;
    FaceFields fields_;
    MeshDraft draft_;
};

}  // namespace

std::unique_ptr<Meshe> GenModels::loadAsc(const std::string& fileName, Material* material) {
    return AscLoad(fileName, "loadAsc", FaceMaterials::Argument, material).run();
}

std::unique_ptr<Meshe> GenModels::loadAscMaterial(const std::string& fileName) {
    return AscLoad(fileName, "loadAscMaterial", FaceMaterials::MaterialLines, nullptr).run();
}

}  // namespace halvane
