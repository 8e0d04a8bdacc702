/*
 * Loads models through Repository statements such as "shape Meshe cube.asc paint" and checks the
 * resulting symbols, from geometry and materials to what the renderer draws and which errors stop
 * a load. Generated models are written to the fixture's directory as .asc or .3d files, load runs
 * the statement, and meshOf fetches the mesh by name. Materials that a statement or a model file
 * refers to are registered before the load. The repository is one shared instance, so the fixture
 * empties it around each test.
 */
#include "scene3d/MesheSymbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ModelFixture.h"
#include "Shapes.h"
#include "engine3d/Camera.h"
#include "engine3d/FrameLists.h"
#include "engine3d/PainterRenderer.h"
#include "engine3d/Scene.h"
#include "io/TextParser.h"

namespace halvane {
namespace {

using test::writeFile;

class MesheSymbolsTest : public test::ModelFixture {
protected:
    // Runs the load statement written after "add".
    static void load(const std::string& statement) {
        // The parser reads from a file, so the statement goes through statement.txt, and nextLine
        // must fetch the line before Repository::load can take its words. The fatal assertion
        // needs a void function and, when it fails, leaves only this helper.
        writeFile("statement.txt", statement + "\n");
        TextParser parser("statement.txt");
        ASSERT_TRUE(parser.nextLine());
        Repository::instance().load(parser);
    }
    // The cast itself checks nothing, so the symbol's type is compared first. An unknown name
    // records a failure and gives null, so callers assert on the result before using it.
    static Meshe* meshOf(const char* name, ResourceType type) {
        Symbol* symbol = Repository::instance().find(name);
        EXPECT_NE(symbol, nullptr) << name;
        if (symbol == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(symbol->type(), type) << name;
        return static_cast<Meshe*>(symbol->get());
    }
};

Vector3 centroid(const MesheFace& face) {
    return (face.vertices[0]->position + face.vertices[1]->position + face.vertices[2]->position) *
           (1.0f / 3.0f);
}

// Each tool shape, loaded and prepared, shows the camera the front of every
// face from outside: the face normal points away from a viewer outside
// (into the shape), and vertex normals are unit.
TEST_F(MesheSymbolsTest, LoadedToolShapesArePreparedAndFaceOutwards) {
    addMaterial("paint", 0x00808080);
    const struct {
        const char* name;
        modelgen::Model model;
        std::function<Vector3(Vector3)> outwards;  // at a face centre, engine space
    } shapes[] = {
        {"cube", modelgen::makeCube(100.0f), [](Vector3 c) { return c; }},
        {"sphere", modelgen::makeSphere(60.0f, 5, 7), [](Vector3 c) { return c; }},
        {"torus", modelgen::makeTorus(60.0f, 20.0f, 9, 5),
         [](Vector3 c) {
             // The tube's axis runs round the engine's y axis.
             const float r = std::sqrt(c.x * c.x + c.z * c.z);
             // Subtracts the nearest point of the ring of radius 60 that runs through the middle
             // of the tube, which leaves the direction from the tube's core to the face. For c =
             // (80, 0, 0), r is 80, the ring point is (60, 0, 0) and the result (20, 0, 0).
             return c - Vector3{c.x * 60.0f / r, 0.0f, c.z * 60.0f / r};
         }},
        {"sphereSeams", modelgen::makeSphere(60.0f, 5, 7, true), [](Vector3 c) { return c; }},
        {"torusSeams", modelgen::makeTorus(60.0f, 20.0f, 9, 5, true),
         [](Vector3 c) {
             const float r = std::sqrt(c.x * c.x + c.z * c.z);
             return c - Vector3{c.x * 60.0f / r, 0.0f, c.z * 60.0f / r};
         }},
        {"grid", modelgen::makeGrid(100.0f, 3, 3),
         [](Vector3) {
             return Vector3{0, 1, 0};
         }},
    };
    for (const auto& shape : shapes) {
        for (const char* extension : {"asc", "3d"}) {
            SCOPED_TRACE(std::string(shape.name) + "." + extension);
            // Every pass reuses the name shape, so the repository is emptied first. That drops
            // paint as well, which is why it is added again before the load.
            Repository::instance().clear();
            addMaterial("paint", 0x00808080);
            const std::string file = std::string(shape.name) + "." + extension;
            if (std::string(extension) == "asc") {
                writeAsc(file, shape.model);
            } else {
                write3d(file, shape.model);
            }
            load("shape Meshe " + file + " paint");
            Meshe* mesh = meshOf("shape", ResourceType::Meshe);
            ASSERT_NE(mesh, nullptr);
            for (int i = 0; i < mesh->faceCount; ++i) {
                const MesheFace& f = mesh->faces[i];
                EXPECT_NEAR(squaredLength(f.normal), 1.0f, 1e-5f) << "face " << i;
                EXPECT_LT(dot(shape.outwards(centroid(f)), f.normal), 0.0f) << "face " << i;
            }
            for (int i = 0; i < mesh->vertexCount; ++i) {
                EXPECT_NEAR(squaredLength(mesh->vertices[i].normal), 1.0f, 1e-5f) << i;
            }
        }
    }
}

TEST_F(MesheSymbolsTest, MesheMaterialTakesTheFileMaterials) {
    Material* red = addMaterial("red", 0x00FF0000);
    Material* blue = addMaterial("blue", 0x000000FF);
    modelgen::Model cube = modelgen::makeCube(10.0f);
    cube.materials = {"red", "blue"};
    writeAsc("cube.asc", cube);
    load("box MesheMaterial cube.asc");
    Meshe* mesh = meshOf("box", ResourceType::MesheMaterial);
    ASSERT_NE(mesh, nullptr);
    // Faces 0 and 2 are enough to tell the two names apart: the loader has matched the names in
    // the file with the registered symbols and stored their materials.
    EXPECT_EQ(mesh->faces[0].material, red);
    EXPECT_EQ(mesh->faces[2].material, blue);
    // The key number is 2 because red and blue already hold entries 0 and 1.
    EXPECT_TRUE(logHas("2 - Key [box] - Id [MesheMaterial]\nloadAscMaterial : objet created\n"));
}

// The cube faces the default camera with its file -Y side, faces 6 and 7.
// Without "Material:" lines after them they are never drawn; the rest of the
// cube is turned away.
TEST_F(MesheSymbolsTest, AFaceWithoutAMaterialIsNeverDrawn) {
    addMaterial("paint", 0x00FFFFFF);
    modelgen::Model cube = modelgen::makeCube(100.0f);
    cube.materials = {"paint"};
    const std::string text = modelgen::writeAsc(cube, "cube");
    std::string withoutFront;
    bool front = false;
    // Copies the text line by line, newline included. The text has to end with a newline: without
    // one, find gives npos, and npos + 1 wraps to 0.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        const std::string line = text.substr(at, end - at);
        at = end;
        if (line.rfind("Face ", 0) == 0) {
            // The flag holds until the next Face line, so it covers the lines that belong to one
            // face. The colon in the prefix keeps a header such as Face 60 from matching Face 6.
            front = line.rfind("Face 6:", 0) == 0 || line.rfind("Face 7:", 0) == 0;
        }
        if (!(front && line.rfind("Material:", 0) == 0)) {
            withoutFront += line;
        }
    }
    writeFile("full.asc", text);
    writeFile("open.asc", withoutFront);
    load("full MesheMaterial full.asc");
    load("open MesheMaterial open.asc");

    Camera camera;
    Scene scene;
    scene.cameraCount = 1;
    scene.cameras[0] = &camera;
    scene.meshCount = 1;
    // The renderer is given the scene's address, so replacing scene.meshes[0] below is enough to
    // change what it prepares.
    PainterRenderer renderer(&scene);
    const struct {
        const char* name;
        int polygons;
    } cases[] = {{"full", 2}, {"open", 0}};
    for (const auto& c : cases) {
        Meshe* mesh = meshOf(c.name, ResourceType::MesheMaterial);
        ASSERT_NE(mesh, nullptr);
        // Confirms that the loader left the material null for a stripped face, so that the missing
        // polygons below can be put down to that.
        EXPECT_EQ(mesh->faces[6].material == nullptr, std::string(c.name) == "open");
        scene.meshes[0] = mesh;
        renderer.prepare(0.0f);
        // The full cube gives the two triangles of its front side. The open one must then give 0,
        // so prepare may not carry over the 2 polygons of the pass before.
        EXPECT_EQ(frameLists().polygonCount, c.polygons) << c.name;
        for (int i = 0; i < frameLists().polygonCount; ++i) {
            EXPECT_NE(frameLists().polygons[i].material, nullptr);
        }
    }
}

TEST_F(MesheSymbolsTest, AFileWithoutAMeshOrAWrongArgumentEndsTheLoad) {
    addMaterial("paint", 0);
    // A Color symbol, for the case where the statement names a symbol that exists but is not a
    // Material.
    Repository::instance().add(
        std::make_unique<InlineSymbol<std::uint32_t, ResourceType::Color>>(0u), "tint");
    writeAsc("cube.asc", modelgen::makeCube(10.0f));
    writeFile("empty.asc", "nothing here\n");
    const struct {
        const char* statement;
        const char* message;
        const char* logged;
    } cases[] = {
        {"m Meshe empty.asc paint", "Repository::load : bad model file",
         "Fatal: Repository::load : empty.asc gives no mesh"},
        {"m MesheMaterial empty.asc", "Repository::load : bad model file",
         "Fatal: Repository::load : empty.asc gives no mesh"},
        {"m Meshe cube.asc tint", "Repository::aquire : wrong symbol type",
         "Fatal: tint is a Color, expected a Material"},
        {"m Meshe cube.asc absent", "Repository::aquire failure", "Fatal: absent was not found"},
        {"m Meshe cube.obj paint", "GenModels::loadModel : unknow file extention",
         "GenModels::loadModel : unknow file extention : cube.obj"},
        {"m MesheMaterial cube.3d", "GenModels::loadModelMaterial : unknow file extention",
         "GenModels::loadModelMaterial : unknow file extention : cube.3d"},
    };
    // Neither cube.obj nor cube.3d is written in this test, so those two cases fail on the
    // extension, whatever a file might hold. MesheMaterial refuses .3d although Meshe accepts it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const int before = Repository::instance().count();
        expectError([&c] { load(c.statement); }, c.message);
        EXPECT_TRUE(logHas(std::string(c.logged) + "\n")) << logText();
        // A failed load may not leave a symbol behind, which also lets each case use the name m
        // again.
        EXPECT_EQ(Repository::instance().count(), before);
    }
}

}  // namespace
}  // namespace halvane
