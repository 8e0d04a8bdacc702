#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/LogStream.h"
#include "io/TextParser.h"

namespace halvane {

class Meshe;
struct Material;

// Reads a model file line by line for the loaders of GenModels, turning the
// two ways a file can come up short into distinct outcomes:
// - the file ends while a record is still expected: FileEndsEarly, which
//   the loader reports as a bad file;
// - a line runs out of tokens: a log line naming the file, then the parser's
//   own error goes on.
class ModelReader {
public:
    // Thrown by nextLine at the end of the file.
    struct FileEndsEarly {};

    // `loader` prefixes the log lines ("loadAsc"); opening the file can raise
    // the parser's open failure.
    ModelReader(const std::string& fileName, const char* loader);

    // Moves to the next line that holds a token; false at the end.
    bool tryNextLine() { return parser_.nextLine(); }
    // The same, raising FileEndsEarly at the end.
    void nextLine();
    // Reads the next token and compares it with `word`.
    bool tokenIs(const char* word);
    const char* token();
    int readInt();
    float readFloat();

    // Lines to the log, prefixed with "<loader> : ".
    template <typename... Pieces>
    void log(const Pieces&... pieces) const;
    // "<loader> : Bad file format".
    void logBadFormat() const;

    const std::string& fileName() const { return fileName_; }

private:
    TextParser parser_;
    std::string fileName_;
    const char* loader_;
};

// A mesh read record by record: vertices, faces as vertex indices, edges as
// index pairs. Kept apart from Meshe so that nothing is allocated by a count
// the file has not borne out; build() makes the Meshe once every record is in.
class MeshDraft {
public:
    struct Face {
        int corners[3];
        Material* material;
    };

    // Each vertex starts at the origin with u = v = 0 (fields a record does
    // not set stay so).
    struct Vertex {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
    };

    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    std::vector<std::pair<int, int>> edges;

    // Indices are 0-based; false when one lies outside the vertices, with the
    // first such index in `bad`.
    bool cornersInside(const int corners[3], int& bad) const;

    // A mesh of the draft's vertices and faces with an edge capacity of
    // `edgeCapacity` (at least the edges drawn), vertex frameStamps 0 and
    // each face's colour that of its material (0 without one).
    std::unique_ptr<Meshe> build(int edgeCapacity) const;
};

template <typename... Pieces>
void ModelReader::log(const Pieces&... pieces) const {
    logLine(loader_, " : ", pieces...);
}

}  // namespace halvane
