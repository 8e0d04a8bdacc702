/*
 * Checks the loaders that turn .asc and .3d model files into meshes. Models are generated in
 * memory, written out by the tool's writers, loaded again and compared record by record;
 * hand-written texts cover what the writers never produce. Three outcomes are kept apart: a mesh,
 * a null result with the reason in the log, and a raised error for a line that runs out of tokens
 * or a file that cannot be opened. Several tests reuse one file name for many cases, so they
 * rewrite the file and reopen the log before each load.
 */
#include "scene3d/GenModels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "Shapes.h"

namespace halvane {
namespace {

using test::writeFile;

class GenModelsTest : public test::ModelFixture {
protected:
    // The loaded mesh holds the model's records: file (x, y, z) as engine
    // (x, z, y), u, 1 - v, the corners a b c a, `material` on every face,
    // and the flagged edges in face order (when `edges`).
    static void expectModel(const Meshe& mesh, const modelgen::Model& model, Material* material,
                            bool edges) {
        // The loops below index the model with the mesh's counts, so a mismatch must stop here.
        // The assertion leaves this helper only; the calling test goes on.
        ASSERT_EQ(mesh.vertexCount, static_cast<int>(model.vertices.size()));
        ASSERT_EQ(mesh.faceCount, static_cast<int>(model.faces.size()));
        for (int i = 0; i < mesh.vertexCount; ++i) {
            const modelgen::ModelVertex& m = model.vertices[static_cast<std::size_t>(i)];
            const MesheVertex& v = mesh.vertices[i];
            // Compared exactly, not nearly: the text form must carry enough digits to give back
            // the same floats.
            EXPECT_EQ(v.position, (Vector3{m.x, m.z, m.y})) << "vertex " << i;
            EXPECT_EQ(v.frameStamp, 0);
            // An unmapped model has no coordinates in the file, so the caller checks those fields
            // itself.
            if (model.mapped) {
                EXPECT_EQ(v.u, m.u) << "vertex " << i;
                EXPECT_EQ(v.v, 1.0f - m.v) << "vertex " << i;
            }
        }
        std::vector<std::pair<int, int>> expectedEdges;
        for (int i = 0; i < mesh.faceCount; ++i) {
            const modelgen::ModelFace& m = model.faces[static_cast<std::size_t>(i)];
            const MesheFace& f = mesh.faces[i];
            EXPECT_EQ(f.vertexCount, 3);
            EXPECT_EQ(indexOf(mesh, f.vertices[0]), m.a) << "face " << i;
            EXPECT_EQ(indexOf(mesh, f.vertices[1]), m.b) << "face " << i;
            EXPECT_EQ(indexOf(mesh, f.vertices[2]), m.c) << "face " << i;
            // The fourth pointer repeats the first, so side k always runs from pointer k to
            // pointer k + 1, with no wrap for the last side.
            EXPECT_EQ(f.vertices[3], f.vertices[0]) << "face " << i;
            EXPECT_EQ(f.material, material);
            // Reads through the pointer, so callers of this helper must pass a real material
            // although the loaders accept null.
            EXPECT_EQ(f.color, material->color);
            const int corners[3] = {m.a, m.b, m.c};
            const bool flags[3] = {m.ab, m.bc, m.ca};
            for (int k = 0; k < 3; ++k) {
                if (flags[k]) {
                    // Side k starts at corner k; for k = 2 the remainder wraps to 0 and gives the
                    // side from c back to a.
                    expectedEdges.emplace_back(corners[k], corners[(k + 1) % 3]);
                }
            }
        }
        // The .3d format carries no edge flags, so its meshes have no edges even when the model
        // has flagged ones.
        if (!edges) {
            EXPECT_EQ(mesh.edgeCount, 0);
            return;
        }
        ASSERT_EQ(mesh.edgeCount, static_cast<int>(expectedEdges.size()));
        EXPECT_LE(mesh.edgeCount, mesh.edgeCapacity);
        for (int i = 0; i < mesh.edgeCount; ++i) {
            // Order and direction both count: edges follow the faces, and within a face the sides
            // ab, bc, ca.
            EXPECT_EQ(indexOf(mesh, mesh.edges[i].vertices[0]), expectedEdges[i].first);
            EXPECT_EQ(indexOf(mesh, mesh.edges[i].vertices[1]), expectedEdges[i].second);
        }
    }
};

// The counts are written out as literals, so a change in a generator shows up apart from a change
// in a loader.
struct ShapeCase {
    const char* name;
    std::function<modelgen::Model()> make;
    int vertices;
    int faces;
    int edges;
};

// The counts can be worked out from the arguments. Sphere 6 by 8: 5 circles of 8 plus 2 poles are
// 42 vertices, and 40 sides along the circles plus 48 between the poles are 88 edges. With seams
// it is 5 * 9 + 2 = 47 vertices and 40 + 54 = 94 edges. Grid 4 by 3: 5 * 4 = 20 vertices, 4 * 3 *
// 2 = 24 faces and 15 + 16 = 31 edges. The diagonals that split the squares are not among the
// edges.
const ShapeCase kShapes[] = {
    {"cube", [] { return modelgen::makeCube(100.0f); }, 8, 12, 12},
    {"sphere", [] { return modelgen::makeSphere(60.0f, 6, 8); }, 42, 80, 88},
    {"torus", [] { return modelgen::makeTorus(60.0f, 20.0f, 12, 6); }, 72, 144, 144},
    // With seams: one more vertex per latitude circle, one more ring and step.
    {"sphereSeams", [] { return modelgen::makeSphere(60.0f, 6, 8, true); }, 47, 80, 94},
    {"torusSeams", [] { return modelgen::makeTorus(60.0f, 20.0f, 12, 6, true); }, 91, 144, 162},
    {"grid", [] { return modelgen::makeGrid(200.0f, 4, 3); }, 20, 24, 31},
};

TEST_F(GenModelsTest, ToolShapesLoadRecordForRecordInBothFormats) {
    Material* material = addMaterial("paint", 0x00336699);
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        modelgen::Model model = shape.make();
        // Checks the generator before any file is written, so a wrong shape is not mistaken for a
        // loading error.
        ASSERT_EQ(static_cast<int>(model.vertices.size()), shape.vertices);
        ASSERT_EQ(static_cast<int>(model.faces.size()), shape.faces);

        writeAsc("m.asc", model);
        auto asc = GenModels::loadModel("m.asc", material);
        ASSERT_NE(asc, nullptr);
        EXPECT_EQ(asc->edgeCount, shape.edges);
        // Room is made for three sides per face, the most a file can flag. The plain sphere has
        // room for 240 and uses 88.
        EXPECT_EQ(asc->edgeCapacity, 3 * shape.faces);
        expectModel(*asc, model, material, true);

        write3d("m.3d", model);
        auto flat = GenModels::loadModel("m.3d", material);
        ASSERT_NE(flat, nullptr);
        expectModel(*flat, model, material, false);

        // Without mapping the writer leaves out U and V. The same geometry must still load, and
        // the coordinates must be zero rather than left unset.
        model.mapped = false;
        writeAsc("plain.asc", model);
        auto plain = GenModels::loadAsc("plain.asc", material);
        ASSERT_NE(plain, nullptr);
        expectModel(*plain, model, material, true);
        for (int i = 0; i < plain->vertexCount; ++i) {
            EXPECT_EQ(plain->vertices[i].u, 0.0f);
            EXPECT_EQ(plain->vertices[i].v, 0.0f);
        }
    }
}

// A texture goes round a seamed torus once: ring `rings` repeats ring 0 at
// u = 1 and step `segments` repeats step 0 at v = 1.
TEST_F(GenModelsTest, SeamsRepeatTheFirstRingAndStepAtOne) {
    const modelgen::Model m = modelgen::makeTorus(60.0f, 20.0f, 12, 6, true);
    // A ring holds 6 + 1 = 7 vertices, so vertex j of ring i sits at i * 7 + j; the last, (12, 6),
    // is index 90 of 91.
    const auto at = [&](int i, int j) { return m.vertices[i * 7 + j]; };
    for (int j = 0; j <= 6; ++j) {
        EXPECT_EQ(at(12, j).u, 1.0f);
        // The seam coordinate is exactly 1, but the positions come from a full turn computed in
        // floating point, so they meet the first ring only within a small tolerance.
        EXPECT_NEAR(at(12, j).x, at(0, j).x, 1e-4f);
        EXPECT_NEAR(at(12, j).y, at(0, j).y, 1e-4f);
        EXPECT_NEAR(at(12, j).z, at(0, j).z, 1e-4f);
    }
    for (int i = 0; i <= 12; ++i) {
        EXPECT_EQ(at(i, 6).v, 1.0f);
        EXPECT_NEAR(at(i, 6).z, at(i, 0).z, 1e-4f);
    }
}

TEST_F(GenModelsTest, EachLoaderLogsItsProgress) {
    // The same cube goes through three loaders, and a null material is accepted because none of
    // them needs one to build the mesh.
    const modelgen::Model cube = modelgen::makeCube(10.0f);
    writeAsc("cube.asc", cube);
    write3d("cube.3d", cube);
    const struct {
        const char* loader;
        std::function<std::unique_ptr<Meshe>()> load;
    } cases[] = {
        {"loadAsc", [] { return GenModels::loadAsc("cube.asc", nullptr); }},
        {"loadAscMaterial", [] { return GenModels::loadAscMaterial("cube.asc"); }},
        {"load3d", [] { return GenModels::load3d("cube.3d", nullptr); }},
    };
    for (const auto& c : cases) {
        // Each loader's log is compared as a whole, so the text of the previous one has to go
        // first.
        logstream::instance().reset();
        logstream::instance().open();
        ASSERT_NE(c.load(), nullptr) << c.loader;
        const std::string l = c.loader;
        // The loader's own name is the prefix of its lines, except for the line with the counts,
        // which has none.
        EXPECT_EQ(logText(), l + " : objet created\n8 verts - 12 polys\n" + l +
                                 " : vertices copied\n" + l + " : well done\n");
    }
}

// Records written by hand: the swap and 1 - V on literal numbers, edge flags,
// fields whose token does not match their label, and lines between records.
TEST_F(GenModelsTest, HandWrittenRecordsFollowTheFormat) {
    Material* material = addMaterial("paint", 0x00FF0000);
    writeFile("t.asc",
              "Named object: \"t\"\n"
              "Tri-mesh, Vertices: 4 Faces: 3\n"
              "Mapped\n"
              "Vertex list:\n"
              "Vertex 0: X:1 Y:2 Z:3 U:0.25 V:0.75\n"
              "Smoothing groups come later\n"
              "Vertex 1: X:-4.5 Y:5e1 Z:-6 U:1 V:0\n"
              "Vertex 2: Q:9 Y:7 Z:8 U:u V:1\n"
              "Vertex 3: X:0 Y:0 Z:0 U:0 V:0\n"
              "Face list:\n"
              "Face 0: A:0 B:1 C:2 AB:1 BC:0 CA:1\n"
              "Material:\"ignored by loadAsc\"\n"
              "Smoothing: 1\n"
              "Face 1: A:1 B:2 C:3 AB:0 BC:x CA:0\n"
              "Face 2: A:2 B:? C:0 AB:1 BC:1 CA:q\n"
              "Named object: \"second\" is never read\n");
    // Lines that are not records, such as the smoothing and material ones, are passed over by this
    // loader, and reading ends with the declared number of faces.
    auto mesh = GenModels::loadAsc("t.asc", material);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount, 4);
    // File (1, 2, 3) becomes (1, 3, 2), and V 0.75 becomes 1 - 0.75 = 0.25.
    EXPECT_EQ(mesh->vertices[0].position, (Vector3{1.0f, 3.0f, 2.0f}));
    EXPECT_EQ(mesh->vertices[0].u, 0.25f);
    EXPECT_EQ(mesh->vertices[0].v, 0.25f);
    // The exponent form 5e1 is read as 50; it is the file's Y and so ends up as the third
    // component.
    EXPECT_EQ(mesh->vertices[1].position, (Vector3{-4.5f, -6.0f, 50.0f}));
    EXPECT_EQ(mesh->vertices[1].v, 1.0f);
    // "Q:9" and "U:u" leave their fields as they were.
    EXPECT_EQ(mesh->vertices[2].position, (Vector3{0.0f, 8.0f, 7.0f}));
    // V is read as 1 and stored as 1 - 1 = 0, while U is 0 because its token did not parse.
    EXPECT_EQ(mesh->vertices[2].u, 0.0f);
    EXPECT_EQ(mesh->vertices[2].v, 0.0f);
    // Face 2's "B:?" keeps face 1's B, and an unparsed flag its last value:
    // BC of face 1 stays 0, CA of face 2 stays 0.
    EXPECT_EQ(indexOf(*mesh, mesh->faces[2].vertices[1]), 2);
    ASSERT_EQ(mesh->edgeCount, 4);
    // Face 0 flags ab and ca, giving 0-1 and 2-0. Face 1 flags nothing. Face 2 has corners 2, 2, 0
    // and flags ab and bc, giving 2-2 and 2-0. An edge of one vertex is kept, and the repeated 2-0
    // is not merged.
    const std::pair<int, int> edges[] = {{0, 1}, {2, 0}, {2, 2}, {2, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(indexOf(*mesh, mesh->edges[i].vertices[0]), edges[i].first) << i;
        EXPECT_EQ(indexOf(*mesh, mesh->edges[i].vertices[1]), edges[i].second) << i;
    }

    // In the flat format the first line holds the counts. Blank lines and lines starting with #
    // may stand between records, and tokens after the fifth value of a vertex are ignored.
    writeFile("t.3d", "2 1\n1 2 3 0.25 0.75\n\n# a comment\n-1 -2 -3 1 0 extra\n1 0 1\n");
    auto flat = GenModels::load3d("t.3d", material);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->vertices[0].position, (Vector3{1.0f, 3.0f, 2.0f}));
    EXPECT_EQ(flat->vertices[0].u, 0.25f);
    EXPECT_EQ(flat->vertices[0].v, 0.25f);
    EXPECT_EQ(flat->vertices[1].position, (Vector3{-1.0f, -3.0f, -2.0f}));
    EXPECT_EQ(flat->vertices[1].v, 1.0f);
    // The face line is 1 0 1: corners count from 0, and a corner may repeat.
    EXPECT_EQ(indexOf(*flat, flat->faces[0].vertices[0]), 1);
    EXPECT_EQ(flat->faces[0].material, material);
    EXPECT_EQ(flat->faces[0].color, 0x00FF0000u);
}

TEST_F(GenModelsTest, TheExtensionIsTheTextAfterTheFirstDot) {
    const modelgen::Model cube = modelgen::makeCube(10.0f);
    writeAsc("model.asc", cube);
    write3d("model.3d", cube);
    writeAsc("old.dir/model.asc", cube);
    // The edge count tells which loader ran: 12 for the .asc form, 0 for the .3d form of the same
    // cube.
    EXPECT_EQ(GenModels::loadModel("model.asc", nullptr)->edgeCount, 12);
    EXPECT_EQ(GenModels::loadModel("model.3d", nullptr)->edgeCount, 0);
    EXPECT_NE(GenModels::loadModelMaterial("model.asc"), nullptr);
    // The search starts at the beginning of the path, so a dot in a directory name already ends
    // it: old.dir/model.asc gives dir/model.asc, which matches nothing although the file was
    // written. Case matters too.
    for (const char* name : {"model.ASC", "model", "model.obj", "old.dir/model.asc"}) {
        expectError([name] { GenModels::loadModel(name, nullptr); },
                    "GenModels::loadModel : unknow file extention");
        // The raised message leaves out the file name; the log line has it.
        EXPECT_TRUE(
            logHas("GenModels::loadModel : unknow file extention : " + std::string(name) + "\n"));
    }
    // Even the .3d form that loadModel takes is refused here, since it has no material lines.
    for (const char* name : {"model.3d", "model.obj"}) {
        expectError([name] { GenModels::loadModelMaterial(name); },
                    "GenModels::loadModelMaterial : unknow file extention");
    }
}

// Files refused with "Bad file format" and no mesh; `reason` is the line
// before it ("" when the format itself says nothing more).
TEST_F(GenModelsTest, RefusedFilesGiveNoMesh) {
    const std::string cube = modelgen::writeAsc(modelgen::makeCube(10.0f), "cube");
    // Changes the first match only. The text to replace must occur in the cube, or replace throws
    // on the position that find returns.
    auto replaced = [&cube](const std::string& from, const std::string& to) {
        std::string text = cube;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"no header", "Named object: \"x\"\nVertex list:\n", ""},
        {"0 vertices", replaced("Vertices: 8", "Vertices: 0"), ""},
        {"0 faces", replaced("Faces: 12", "Faces: 0"), ""},
        {"negative count", replaced("Faces: 12", "Faces: -3"), ""},
        {"a corner past the vertices", replaced("A:1 B:7 C:5", "A:1 B:8 C:5"),
         "m.asc : face 1 names vertex 8 but the file has 8 vertices (0 to 7)\n"},
        {"a negative corner", replaced("A:0 B:4 C:6", "A:-1 B:4 C:6"),
         "m.asc : face 2 names vertex -1 but the file has 8 vertices (0 to 7)\n"},
        {"more vertices declared than written", replaced("Vertices: 8", "Vertices: 9"),
         "m.asc declares 9 vertices and 12 faces but ends after 8 vertices and 0 faces\n"},
        {"more faces declared than written", replaced("Faces: 12", "Faces: 13"),
         "m.asc declares 8 vertices and 13 faces but ends after 8 vertices and 12 faces\n"},
        {"a count no file bears out", replaced("Vertices: 8", "Vertices: 2000000000"),
         "m.asc declares 2000000000 vertices and 12 faces but ends after 8 vertices and 0 "
         "faces\n"},
        {"cut after the vertex list", cube.substr(0, cube.find("Face list:")),
         "m.asc declares 8 vertices and 12 faces but ends after 8 vertices and 0 faces\n"},
    };
    for (const auto& c : cases) {
        // Both .asc loaders must refuse alike, with only the prefix in the log differing.
        for (const char* loader : {"loadAsc", "loadAscMaterial"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + loader);
            logstream::instance().reset();
            logstream::instance().open();
            writeFile("m.asc", c.text);
            const bool plain = std::string(loader) == "loadAsc";
            auto mesh =
                plain ? GenModels::loadAsc("m.asc", nullptr) : GenModels::loadAscMaterial("m.asc");
            EXPECT_EQ(mesh, nullptr);
            const std::string l = loader;
            // Only the end of the log is compared, because the progress lines before it depend on
            // how far the loader got. A case with a reason ends in two lines, the reason and then
            // the general one; a case without ends in the general one alone.
            const std::string tail =
                (c.reason.empty() ? "" : l + " : " + c.reason) + l + " : Bad file format\n";
            const std::string log = logText();
            // Without this check the subtraction below would wrap round for a short log, and
            // substr would throw instead of reporting a failed comparison.
            ASSERT_GE(log.size(), tail.size());
            EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
            // A refused file must not also be reported as a success.
            EXPECT_EQ(log.find("well done"), std::string::npos);
        }
    }

    // The flat format always gives a reason here, so the expected tail needs no empty case. With 3
    // vertices the highest corner is 2, which makes 3 the first number out of range.
    const struct {
        const char* what;
        const char* text;
        const char* reason;
    } flat[] = {
        {"an empty file", "\n# nothing\n", "m.3d holds no counts\n"},
        {"a negative count", "-1 1\n", "m.3d declares -1 vertices and 1 faces\n"},
        {"a corner past the vertices", "3 1\n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n0 1 3\n",
         "m.3d : face 0 names vertex 3 but the file has 3 vertices (0 to 2)\n"},
        {"more faces declared than written", "3 2\n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n0 1 2\n",
         "m.3d declares 3 vertices and 2 faces but ends after 3 vertices and 1 faces\n"},
        {"a count no file bears out", "2000000000 1\n0 0 0 0 0\n",
         "m.3d declares 2000000000 vertices and 1 faces but ends after 1 vertices and 0 "
         "faces\n"},
    };
    for (const auto& c : flat) {
        SCOPED_TRACE(c.what);
        logstream::instance().reset();
        logstream::instance().open();
        writeFile("m.3d", c.text);
        EXPECT_EQ(GenModels::load3d("m.3d", nullptr), nullptr);
        // The reasons already end with a line break, so the general line follows directly.
        const std::string tail = std::string("load3d : ") + c.reason + "load3d : Bad file format\n";
        const std::string log = logText();
        ASSERT_GE(log.size(), tail.size());
        EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    }
}

// A record line that runs out of tokens keeps the parser's error, after a
// line naming the model file.
TEST_F(GenModelsTest, ALineCutShortKeepsTheParserError) {
    // Each text is cut inside a line, either before a needed value or after a first count that
    // lacks its partner. Cutting at the end of a line gives a null mesh instead, as the cases of
    // the previous test show.
    const std::string cube = modelgen::writeAsc(modelgen::makeCube(10.0f), "cube");
    const std::string flat = modelgen::write3d(modelgen::makeCube(10.0f));
    const struct {
        const char* file;
        std::string text;
        std::function<std::unique_ptr<Meshe>()> load;
    } cases[] = {
        {"m.asc", cube.substr(0, cube.find("Z:", cube.find("Vertex 3"))),
         [] { return GenModels::loadAsc("m.asc", nullptr); }},
        {"m.asc", cube.substr(0, cube.find("CA:", cube.find("Face 11"))),
         [] { return GenModels::loadAscMaterial("m.asc"); }},
        {"m.asc", "Tri-mesh, Vertices: 8\n", [] { return GenModels::loadAsc("m.asc", nullptr); }},
        {"m.3d", flat.substr(0, flat.rfind(' ')),
         [] { return GenModels::load3d("m.3d", nullptr); }},
        {"m.3d", "8\n", [] { return GenModels::load3d("m.3d", nullptr); }},
    };
    for (const auto& c : cases) {
        // The cut is at the end of the text, so the last 40 characters are enough to tell the
        // cases apart in a failure message.
        SCOPED_TRACE(c.text.substr(c.text.size() > 40 ? c.text.size() - 40 : 0));
        logstream::instance().reset();
        logstream::instance().open();
        writeFile(c.file, c.text);
        // The parser's error reaches the caller unchanged, while the file name is added through
        // the log.
        expectError(c.load, "Fatal: Parser : there is no tokens lefts in the line");
        EXPECT_TRUE(logHas(std::string(" : ") + c.file +
                           " is cut short: a line ends before its last value\n"));
    }
    // A file that cannot be opened raises as well, so callers must expect both null and an error.
    expectError([] { GenModels::loadAsc("absent.asc", nullptr); }, "TextParser can not open file");
}

TEST_F(GenModelsTest, MaterialLinesGiveEachFaceItsMaterial) {
    Material* red = addMaterial("red", 0x00FF0000);
    Material* green = addMaterial("green", 0x0000FF00);
    Material* blue = addMaterial("blue", 0x000000FF);
    modelgen::Model cube = modelgen::makeCube(10.0f);
    // Three names serve all sides of the cube: the group number modulo 3 picks one, so group 4
    // would give 4 % 3 = 1, green.
    cube.materials = {"red", "green", "blue"};
    writeAsc("cube.asc", cube);
    auto mesh = GenModels::loadModelMaterial("cube.asc");
    ASSERT_NE(mesh, nullptr);
    Material* const bySide[] = {red, green, blue};
    for (int i = 0; i < mesh->faceCount; ++i) {
        Material* expected = bySide[cube.faces[static_cast<std::size_t>(i)].group % 3];
        EXPECT_EQ(mesh->faces[i].material, expected) << "face " << i;
        EXPECT_EQ(mesh->faces[i].color, expected->color) << "face " << i;
    }
    // The material lines between the face records must not disturb the edges.
    EXPECT_EQ(mesh->edgeCount, 12);

    // The last of several lines counts; faces before the first one have none.
    writeFile("m.asc",
              "Tri-mesh, Vertices: 3 Faces: 3\nVertex list:\n"
              "Vertex 0: X:0 Y:0 Z:0\nVertex 1: X:1 Y:0 Z:0\nVertex 2: X:0 Y:1 Z:0\n"
              "Face list:\n"
              "Face 0: A:0 B:1 C:2 AB:1 BC:1 CA:1\nSmoothing: 1\n"
              "Face 1: A:0 B:2 C:1 AB:0 BC:0 CA:0\nMaterial: \"red\"\nMaterial: \"blue\"\n"
              "Face 2: A:1 B:2 C:0 AB:0 BC:0 CA:0\nMaterial: \"green\" # a remark\n");
    // A material line belongs to the face record above it. Face 0 is followed by a smoothing line
    // alone and keeps a null material with color 0. Face 1 is given red, then blue, and ends blue.
    // Face 2 gets green, and the remark behind the name is ignored.
    mesh = GenModels::loadAscMaterial("m.asc");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->faces[0].material, nullptr);
    EXPECT_EQ(mesh->faces[0].color, 0u);
    EXPECT_EQ(mesh->faces[1].material, blue);
    EXPECT_EQ(mesh->faces[1].color, blue->color);
    EXPECT_EQ(mesh->faces[2].material, green);

    // Material names are looked up in the repository with their case, so Red does not find red.
    // The lookup's error ends the load; the face is not simply left without a material.
    writeFile("m.asc",
              "Tri-mesh, Vertices: 3 Faces: 1\nVertex list:\n"
              "Vertex 0: X:0 Y:0 Z:0\nVertex 1: X:1 Y:0 Z:0\nVertex 2: X:0 Y:1 Z:0\n"
              "Face list:\nFace 0: A:0 B:1 C:2 AB:1 BC:1 CA:1\nMaterial: \"Red\"\n");
    expectError([] { GenModels::loadAscMaterial("m.asc"); }, "Repository::aquire failure");
    EXPECT_TRUE(logHas("Fatal: Red was not found\n"));
}

// Model files among the shared public test files: each loads into a mesh
// whose corners lie in its vertex array, or is refused without a mesh.
TEST_F(GenModelsTest, SharedModelFilesLoadOrAreRefused) {
    std::vector<std::filesystem::path> files;
    // The shared files are optional: without a root the list stays empty and the test is skipped,
    // not failed.
    if (const auto root = test::sharedTestData()) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(*root)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".asc" || extension == ".3d")) {
                files.push_back(entry.path());
            }
        }
    }
    if (files.empty()) {
        GTEST_SKIP() << "no .asc or .3d files among the shared test files";
    }
    Material* material = addMaterial("paint", 0);
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        // Copied under a short name because the extension is taken after the first dot of the
        // whole path, and a directory or file name may hold an earlier one. Overwriting lets the
        // next file reuse the name.
        const std::string local = std::string("model") + path.extension().string();
        std::filesystem::copy_file(path, local, std::filesystem::copy_options::overwrite_existing);
        std::unique_ptr<Meshe> mesh;
        try {
            mesh = GenModels::loadModel(local, material);
        } catch (const error& e) {
            // Only a line cut short may raise.
            EXPECT_EQ(e.message(), "Fatal: Parser : there is no tokens lefts in the line");
            continue;
        }
        // Refusal is an accepted outcome as long as the log says so; the contents of these files
        // are not known in advance.
        if (mesh == nullptr) {
            EXPECT_TRUE(logHas("Bad file format\n"));
            continue;
        }
        for (int i = 0; i < mesh->faceCount; ++i) {
            // Three corners suffice, since the fourth pointer repeats the first.
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(indexOf(*mesh, mesh->faces[i].vertices[k]), 0) << "face " << i;
            }
        }
    }
}

}  // namespace
}  // namespace halvane
