/*
 * Turns a finished model into the text of either file format, built up in a string and returned
 * without touching the disk. Both writers put the counts first, then the vertices, then the faces,
 * whose zero-based indices refer to the vertex order. Floats go through one shared formatter, so
 * both formats carry the same digits.
 */
#include "ModelWriter.h"

#include <charconv>
#include <string>

namespace modelgen {

namespace {

// The shortest text that reads back as the same float.
std::string number(float value) {
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // examined. to_chars ignores the locale, which keeps the decimal point a '.'; 0.1f gives "0.1"
    // and 100.0f gives "100".
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void appendVertexAsc(std::string& out, int index, const ModelVertex& v, bool mapped) {
    out += "Vertex " + std::to_string(index) + ":  X:" + number(v.x) + "  Y:" + number(v.y) +
           "  Z:" + number(v.z);
    if (mapped) {
        out += "  U:" + number(v.u) + "  V:" + number(v.v);
    }
    out += '\n';
}

void appendFaceAsc(std::string& out, int index, const ModelFace& f) {
    out += "Face " + std::to_string(index) + ":    A:" + std::to_string(f.a) +
           " B:" + std::to_string(f.b) + " C:" + std::to_string(f.c) + " AB:" + (f.ab ? "1" : "0") +
           " BC:" + (f.bc ? "1" : "0") + " CA:" + (f.ca ? "1" : "0") + '\n';
}

}  // namespace

std::string writeAsc(const Model& model, const std::string& objectName) {
    std::string out;
    out += "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\n\n";
    out += "Named object: \"" + objectName + "\"\n";
    out += "Tri-mesh, Vertices: " + std::to_string(model.vertices.size()) +
           "     Faces: " + std::to_string(model.faces.size()) + '\n';
    // The same flag controls this line and the U and V fields of each vertex, so the header and
    // the vertex lines agree.
    if (model.mapped) {
        out += "Mapped\n";
    }
    out += "Vertex list:\n";
    for (std::size_t i = 0; i < model.vertices.size(); ++i) {
        appendVertexAsc(out, static_cast<int>(i), model.vertices[i], model.mapped);
    }
    out += "Face list:\n";
    for (std::size_t i = 0; i < model.faces.size(); ++i) {
        const ModelFace& face = model.faces[i];
        appendFaceAsc(out, static_cast<int>(i), face);
        // Chosen by polygon group, so both halves of a quad get the same name: with two materials,
        // group 3 takes the second. The line must directly follow its face.
        if (const char* material = model.materialOf(face)) {
            out += "Material: \"";
            out += material;
            out += "\"\n";
        }
        out += "Smoothing:  1\n";
    }
    return out;
}

// Reads neither the materials nor the mapped flag; u and v are always written, and the hidden-edge
// flags are lost.
std::string write3d(const Model& model) {
    std::string out =
        std::to_string(model.vertices.size()) + ' ' + std::to_string(model.faces.size()) + '\n';
    for (const ModelVertex& v : model.vertices) {
        out += number(v.x) + ' ' + number(v.y) + ' ' + number(v.z) + ' ' + number(v.u) + ' ' +
               number(v.v) + '\n';
    }
    for (const ModelFace& f : model.faces) {
        out += std::to_string(f.a) + ' ' + std::to_string(f.b) + ' ' + std::to_string(f.c) + '\n';
    }
    return out;
}

}  // namespace modelgen
