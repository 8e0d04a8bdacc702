/*
 * Follows meshes through the 3D pipeline: camera setup, evaluation, back-face handling, clipping,
 * projection and the lists of polygons and edges that the renderers draw from. The frame lists are
 * one shared object, so a frame starts by emptying them and a test reads them before the next
 * frame begins. Most tests use a 90-degree view from the origin along +z, where a point is visible
 * if |x| and |y| are at most z and z is at least 1, so expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "MesheBuilder.h"
#include "TestSupport.h"
#include "base/LogStream.h"
#include "engine3d/Camera.h"
#include "engine3d/Clipping.h"
#include "engine3d/EulerRotation.h"
#include "engine3d/FrameLists.h"
#include "engine3d/Material.h"
#include "engine3d/MeshePipeline.h"
#include "engine3d/PainterRenderer.h"
#include "engine3d/Projection.h"
#include "engine3d/Scene.h"
#include "engine3d/ViewTransform.h"
#include "engine3d/WireframeRenderer.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Palette.h"

namespace halvane {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A camera at the origin looking along +z, with a one-mesh scene.
struct Stage {
    // The scene holds pointers to the caller's mesh and to this object's own camera. The mesh must
    // outlive the stage, and the stage must stay where it was built.
    explicit Stage(Meshe* mesh, float fov = kPi / 2.0f) {
        camera.fov = fov;
        scene.meshCount = 1;
        scene.meshes[0] = mesh;
        scene.cameraCount = 1;
        scene.cameras[0] = &camera;
    }
    // One polygon frame: the lists emptied, the camera set, the mesh submitted.
    void submitFrame(float time) {
        // The order matters: the lists are emptied before anything is added, and submit needs both
        // the view and the evaluated mesh. A mesh is evaluated once per time value, so after
        // moving it a caller has to pass a new time.
        frameLists().beginFrame();
        setupCamera(camera, view, time);
        scene.meshes[0]->evaluate(time);
        scene.meshes[0]->submit(view);
    }
    Camera camera;
    Scene scene;
    ViewTransform view;
};

TEST(Pipeline, QuarterTurnFieldOfViewMapsTheFortyFiveDegreeLinesToTheEdges) {
    Meshe mesh(3, 0, 0);
    mesh.position = {};
    mesh.vertices[0].position = {1, 0, 1};
    mesh.vertices[1].position = {0, 1, 1};
    mesh.vertices[2].position = {-2, -2, 4};
    Stage stage(&mesh);
    frameLists().beginFrame();
    setupCamera(stage.camera, stage.view, 0.0f);
    mesh.evaluate(0.0f);
    // Without submit, the test does its steps by hand: the object's transform is set up and a
    // projection chosen before the first vertex is transformed.
    beginObject(stage.view, mesh);
    stage.view.project = projectFor(kMaterialFlatColor);
    const ProjectedVertex* right = transformVertex(stage.view, mesh.vertices[0]);
    const ProjectedVertex* top = transformVertex(stage.view, mesh.vertices[1]);
    const ProjectedVertex* corner = transformVertex(stage.view, mesh.vertices[2]);
    // A point exactly on the edge, x = z, still counts as inside.
    EXPECT_EQ(right->outcode, 0u);
    EXPECT_FLOAT_EQ(right->screenX, 1.0f);
    EXPECT_FLOAT_EQ(right->screenY, 0.0f);
    EXPECT_FLOAT_EQ(top->screenX, 0.0f);
    // Screen y runs downwards, so a point above the axis gets a negative screenY. The screen
    // position is x / z and -y / z: the third vertex gives -2 / 4 = -0.5 and 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(top->screenY, -1.0f);
    EXPECT_FLOAT_EQ(corner->screenX, -0.5f);
    EXPECT_FLOAT_EQ(corner->screenY, 0.5f);
    EXPECT_FLOAT_EQ(corner->invZ, 0.25f);
    // Transformed once per counter value.
    EXPECT_EQ(transformVertex(stage.view, mesh.vertices[0]), right);
}

TEST(Pipeline, AspectAndFieldOfViewScaleTheAxes) {
    Camera camera;
    camera.fov = 1.0f;
    ViewTransform view;
    view.aspect = 2.0f;
    setupCamera(camera, view, 0.0f);
    // The view matrix already contains the field of view: x is scaled by 1 / tan(fov / 2), about
    // 1.83 here, and y by that times the aspect. Depth stays unscaled.
    const float k = 1.0f / std::tan(0.5f);
    const Vector3 p = Vector3{1, 1, 1} * view.viewMatrix;
    EXPECT_NEAR(p.x, k, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f * k, 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 1.0f);

    // Looking straight down -y still gives an orthonormal view.
    camera.lookat = {0, -5, 0};
    camera.fov = kPi / 2.0f;
    view.aspect = 1.0f;
    // Looking along -y, the view direction is parallel to the y axis and their cross product is
    // zero, so a view built from that product alone would collapse.
    setupCamera(camera, view, 0.0f);
    const Vector3 ahead = Vector3{0, -1, 0} * view.viewMatrix;
    EXPECT_NEAR(ahead.z, 1.0f, 1e-6f);
    EXPECT_NEAR(squaredLength(Vector3{1, 0, 0} * view.viewMatrix), 1.0f, 1e-5f);
}

TEST(Pipeline, BackFacesAreDroppedOrTurnedOverWhenTwoSided) {
    Material material;
    // Corners clockwise as seen from the camera: a back face.
    auto mesh = test::buildMeshe({{0, 0, 100}, {0, 10, 100}, {10, 0, 100}}, {{0, 1, 2}}, &material);
    MesheFace& face = mesh->faces[0];
    MesheVertex* v = mesh->vertices.get();
    Stage stage(mesh.get());

    stage.submitFrame(0.0f);
    // Without doubleface the face is dropped before it reaches the polygon list.
    EXPECT_EQ(frameLists().polygonCount, 0);

    material.doubleface = true;
    stage.submitFrame(1.0f);
    ASSERT_EQ(frameLists().polygonCount, 1);
    // Turning over changes the mesh itself and lasts beyond the frame: the first and third corners
    // swap, the middle one stays, and the closing entry must follow the new first corner.
    EXPECT_EQ(face.vertices[0], &v[2]);
    EXPECT_EQ(face.vertices[1], &v[1]);
    EXPECT_EQ(face.vertices[2], &v[0]);
    EXPECT_EQ(face.vertices[3], &v[2]);
    // A face that shows its front has a normal pointing away from the camera, here along +z.
    EXPECT_FLOAT_EQ(face.normal.z, 1.0f);

    // Turned, it faces the camera: drawn as it is.
    stage.submitFrame(2.0f);
    EXPECT_EQ(frameLists().polygonCount, 1);
    EXPECT_EQ(face.vertices[0], &v[2]);

    // Seen from the other side, it is turned back.
    mesh->position = {0, 0, 200};
    // Half a turn about y with z = 200 puts the triangle back at depth 100, -100 + 200, but shows
    // its other side.
    mesh->rotation = makeRotation(0, kPi, 0);
    stage.submitFrame(3.0f);
    EXPECT_EQ(frameLists().polygonCount, 1);
    EXPECT_EQ(face.vertices[0], &v[0]);
    EXPECT_FLOAT_EQ(face.normal.z, -1.0f);
}

// Every corner of a clipped polygon lies in the view and is projected.
void expectInsideView(const Polygon& polygon) {
    // In a helper a failed ASSERT leaves just the helper; the calling test goes on.
    ASSERT_GE(polygon.vertexCount, 3);
    // Cutting a convex polygon by a plane adds at most one corner, so a triangle cut by the near
    // plane and four sides has at most 3 + 5 = 8.
    ASSERT_LE(polygon.vertexCount, 8);
    EXPECT_EQ(polygon.vertices[polygon.vertexCount], polygon.vertices[0]);
    for (int i = 0; i < polygon.vertexCount; ++i) {
        const ProjectedVertex& p = *polygon.vertices[i];
        const Vector3 c = p.camera;
        EXPECT_EQ(p.outcode, 0u) << i;
        EXPECT_GE(c.z, 1.0f) << i;
        // The small factor allows for rounding where an edge was cut at x = z; the screen position
        // below gets no such slack.
        EXPECT_LE(std::fabs(c.x), c.z * 1.000001f) << i;
        EXPECT_LE(std::fabs(c.y), c.z * 1.000001f) << i;
        EXPECT_FLOAT_EQ(p.invZ, 1.0f / c.z) << i;
        EXPECT_LE(std::fabs(p.screenX), 1.0f) << i;
        EXPECT_LE(std::fabs(p.screenY), 1.0f) << i;
        // u runs from 0 to 1 across x on every input, so it follows x.
        EXPECT_NEAR(p.uOverZ, p.u * p.invZ, 1e-6f) << i;
    }
}

TEST(Pipeline, ClippingKeepsThreeToEightCornersInsideTheView) {
    struct Case {
        const char* what;
        Vector3 corners[3];
        int minCorners;
        int maxCorners;
    };
    // Crossing the right plane, x = 50 at this depth, the triangle loses the corner at x = 200 and
    // gains cuts at (50, 0) and (50, 15), which makes four corners. Where the count depends on
    // several planes, a range is given.
    const Case cases[] = {
        {"one corner behind the near plane", {{0, 0, -10}, {5, 0, 100}, {0, 5, 100}}, 4, 4},
        {"behind and beside", {{0, 0, -10}, {50, 0, 100}, {0, 50, 100}}, 3, 8},
        {"crossing the right plane", {{0, 0, 50}, {200, 0, 50}, {0, 20, 50}}, 4, 4},
        {"through the near plane and all four sides",
         {{-1000, -1000, 50}, {3000, -1000, 50}, {0, 3000, -50}},
         3,
         8},
        {"a corner at the eye", {{0, 0, 0}, {40, -5, 60}, {-30, 40, 60}}, 3, 8},
    };
    Material material;
    material.id = kMaterialTexture32bpp;
    material.doubleface = true;
    for (const Case& c : cases) {
        auto mesh =
            test::buildMeshe({c.corners[0], c.corners[1], c.corners[2]}, {{0, 1, 2}}, &material);
        for (int i = 0; i < 3; ++i) {
            // u is linear in x, from 0 at -1000 to 1 at 3000, so the right value at a cut corner
            // follows from its camera x: 1050 / 4000 = 0.2625 at x = 50.
            mesh->vertices[i].u = (c.corners[i].x + 1000.0f) / 4000.0f;
        }
        Stage stage(mesh.get());
        stage.submitFrame(0.0f);
        ASSERT_EQ(frameLists().polygonCount, 1) << c.what;
        const Polygon& polygon = frameLists().polygons[0];
        EXPECT_GE(polygon.vertexCount, c.minCorners) << c.what;
        EXPECT_LE(polygon.vertexCount, c.maxCorners) << c.what;
        expectInsideView(polygon);
        for (int i = 0; i < polygon.vertexCount; ++i) {
            const ProjectedVertex& p = *polygon.vertices[i];
            EXPECT_NEAR(p.u, (p.camera.x + 1000.0f) / 4000.0f, 1e-4f) << c.what;
        }
    }
}

TEST(Pipeline, FacesOutsideOnePlaneOrBehindTheCameraAreDropped) {
    Material material;
    // Two-sided, so that a dropped face was dropped by its position and not as a back face.
    material.doubleface = true;
    const Vector3 outside[][3] = {
        {{0, 0, -10}, {5, 0, -10}, {0, 5, -10}},           // behind
        {{200, 0, 100}, {300, 0, 100}, {200, 50, 100}},    // right of the view
        {{0, 0, 0.5f}, {0.2f, 0, 0.5f}, {0, 0.2f, 0.5f}},  // before the near plane
    };
    for (const auto& corners : outside) {
        auto mesh = test::buildMeshe({corners[0], corners[1], corners[2]}, {{0, 1, 2}}, &material);
        Stage stage(mesh.get());
        stage.submitFrame(0.0f);
        EXPECT_EQ(frameLists().polygonCount, 0);
    }
}

TEST(Pipeline, WireframeEdgesAreCutAtTheViewAndDroppedOutsideIt) {
    Material material;
    auto mesh =
        test::buildMeshe({{0, 0, 10}, {100, 0, 10}, {0, 0, -10}, {-50, 0, 20}, {-60, 5, 20}}, {},
                         &material, {{0, 1}, {0, 2}, {3, 4}});
    Stage stage(mesh.get());
    Palette palette;
    WireframeRenderer renderer(&stage.scene, &palette);
    renderer.prepare(0.0f);
    const FrameLists& lists = frameLists();
    // The third edge has both ends left of the view, x = -50 and -60 at depth 20, and is not
    // collected. The other two keep their inner end and are cut at the outer one.
    ASSERT_EQ(lists.collectedEdgeCount, 2);
    const ProjectedEdge& right = *lists.collectedEdges[0];
    EXPECT_EQ(right.vertices[0]->camera.x, 0.0f);
    EXPECT_FLOAT_EQ(right.vertices[1]->camera.x, 10.0f);  // on x = z
    EXPECT_FLOAT_EQ(right.vertices[1]->screenX, 1.0f);
    const ProjectedEdge& behind = *lists.collectedEdges[1];
    EXPECT_FLOAT_EQ(behind.vertices[1]->camera.z, 1.0f);  // on the near plane
    EXPECT_EQ(behind.vertices[1]->outcode, 0u);
}

TEST(Pipeline, ListsStopAtTheirCapacitiesAndLogOneLinePerFrame) {
    // The working directory comes first because the log file is opened inside it.
    test::ScopedWorkDir dir;
    logstream::instance().reset();
    logstream::instance().open();
    Material material;
    auto mesh = test::buildTriangleGrid(10000, 100.0f, &material);
    Stage stage(mesh.get());
    PainterRenderer renderer(&stage.scene);
    Layer32bpp layer(16, 16);
    for (int frame = 0; frame < 2; ++frame) {
        renderer.draw32(layer, static_cast<float>(frame));
        const FrameLists& lists = frameLists();
        // 30000 vertices overflow the vertex list first. A face that can't get all its corners
        // doesn't become a polygon, which is why the log counts dropped vertices but no dropped
        // polygons.
        EXPECT_EQ(lists.vertexCount, FrameLists::kMaxProjectedVertices);
        EXPECT_EQ(lists.polygonCount, FrameLists::kMaxProjectedVertices / 3);
        EXPECT_EQ(lists.collectedCount, lists.polygonCount);
        for (int i = 0; i < lists.polygonCount; ++i) {
            expectInsideView(lists.polygons[i]);
        }
    }
    EXPECT_EQ(material.depthMode, kDepthTestAndWrite);
    // The log is closed before it is read, so that everything written is in the file.
    logstream::instance().close();
    const std::string log = test::readFile("logfile.txt");
    const std::string line =
        "PainterRenderer : frame lists full, dropped 0 polygons, 7270 vertices, 0 edges\n";
    const std::size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(line, first + 1), std::string::npos);
    // Two frames, two lines: a third search, started behind the second match, must find nothing.
    EXPECT_EQ(log.find(line, log.find(line, first + 1) + 1), std::string::npos);
}

TEST(Pipeline, EdgeListStopsAtItsCapacity) {
    Meshe mesh(2, 0, 5000);
    mesh.position = {};
    mesh.vertices[0].position = {-1, 0, 10};
    mesh.vertices[1].position = {1, 0, 10};
    // The 5000 edges share two vertices inside the view, so the edge list is the one that fills
    // up; the surplus is counted, not stored.
    for (int e = 0; e < 5000; ++e) {
        mesh.edges[e].vertices[0] = &mesh.vertices[0];
        mesh.edges[e].vertices[1] = &mesh.vertices[1];
    }
    Stage stage(&mesh);
    Palette palette;
    WireframeRenderer renderer(&stage.scene, &palette);
    renderer.prepare(0.0f);
    EXPECT_EQ(frameLists().edgeCount, FrameLists::kMaxEdges);
    EXPECT_EQ(frameLists().droppedEdges, 5000 - FrameLists::kMaxEdges);
}

}  // namespace
}  // namespace halvane
