// The 3D front end per frame on a 5 000-face torus that turns in front of the
// camera, partly outside the view: transform, outcodes and projection of the
// vertices, back-face culling, clipping, sort keys and the radix sort. Beside
// it runs the floor, a plain loop that only multiplies every vertex by the
// object matrix. The table gives nanoseconds per vertex and per face and the
// ratio to the floor; then the wireframe player on a 2 000-edge torus at
// 640 x 480, in frames per second.

#include <benchmark/benchmark.h>

#include "RunTimes.h"
#include "ScriptLine.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "base/LogStream.h"
#include "components3d/MeshePlayerWireframe32bpp.h"
#include "engine3d/Camera.h"
#include "engine3d/DepthSort.h"
#include "engine3d/EulerRotation.h"
#include "engine3d/FrameLists.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "engine3d/PainterRenderer.h"
#include "engine3d/Scene.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Palette.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"

namespace {

using namespace halvane;

constexpr float kFrameStep = 1.0f / 60.0f;

// A torus of rings x segments quads, two triangles each (front faces outward),
// and one edge per quad side along each direction (2 per vertex).
std::unique_ptr<Meshe> torus(int rings, int segments, float radius, float tube,
                             Material* material) {
    const int vertexCount = rings * segments;
    auto mesh = std::make_unique<Meshe>(vertexCount, 2 * vertexCount, 2 * vertexCount);
    auto at = [&](int i, int j) { return &mesh->vertices[(i % rings) * segments + j % segments]; };
    for (int i = 0; i < rings; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / rings;
        for (int j = 0; j < segments; ++j) {
            const float b = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
            const float r = radius + tube * std::cos(b);
            MesheVertex& v = *at(i, j);
            v.position = {r * std::cos(a), tube * std::sin(b), r * std::sin(a)};
            v.u = static_cast<float>(i) / rings;
            v.v = static_cast<float>(j) / segments;
        }
    }
    int f = 0;
    int e = 0;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            MesheVertex* q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            const int corners[2][3] = {{0, 2, 1}, {0, 3, 2}};
            for (const auto& c : corners) {
                MesheFace& face = mesh->faces[f++];
                face.material = material;
                face.vertexCount = 3;
                for (int k = 0; k < 3; ++k) {
                    face.vertices[k] = q[c[k]];
                }
                face.vertices[3] = face.vertices[0];
            }
            mesh->edges[e].vertices[0] = q[0];
            mesh->edges[e++].vertices[1] = q[1];
            mesh->edges[e].vertices[0] = q[0];
            mesh->edges[e++].vertices[1] = q[3];
        }
    }
    mesh->prepare();
    return mesh;
}

// The torus close enough that its outer ring leaves the view on both sides.
struct FrontEndStage {
    FrontEndStage() : mesh(torus(50, 50, 100.0f, 40.0f, &material)), renderer(&scene) {
        material.id = kMaterialTexture32bpp;
        mesh->position = {0.0f, 0.0f, 190.0f};
        camera.fov = 1.0f;
        scene.meshCount = 1;
        scene.meshes[0] = mesh.get();
        scene.cameraCount = 1;
        scene.cameras[0] = &camera;
        renderer.view.aspect = 640.0f / 480.0f;
    }
    void turn(float t) {
        mesh->rotation = makeRotation(0.3f * t, 0.7f * t, 0.5f * t);
        mesh->lastTime = -1.0f;
    }
    Material material;
    std::unique_ptr<Meshe> mesh;
    Camera camera;
    Scene scene;
    PainterRenderer renderer;
};

FrontEndStage& stage() {
    static FrontEndStage s;
    return s;
}

// Camera, evaluation, culling, transform, clipping, then keys and sort.
void BM_FrontEnd(benchmark::State& state) {
    FrontEndStage& s = stage();
    float t = 0.0f;
    for (auto _ : state) {
        s.turn(t);
        s.renderer.prepare(t);
        FrameLists& lists = frameLists();
        for (int i = 0; i < lists.collectedCount; ++i) {
            computeSortKey(*lists.collected[i]);
        }
        sortByDepth(lists.collected, lists.sorted, lists.collectedCount);
        benchmark::DoNotOptimize(lists.collected[0]);
        t += kFrameStep;
    }
    state.counters["polygons"] = frameLists().collectedCount;
}
BENCHMARK(BM_FrontEnd);

// Transform, outcodes and projection of every vertex, without faces.
void BM_VertexStage(benchmark::State& state) {
    FrontEndStage& s = stage();
    float t = 0.0f;
    for (auto _ : state) {
        s.turn(t);
        frameLists().beginFrame();
        s.mesh->evaluate(t);
        s.mesh->submitVertices(s.renderer.view);
        benchmark::DoNotOptimize(frameLists().vertices[0]);
        t += kFrameStep;
    }
}
BENCHMARK(BM_VertexStage);

// The floor: p * M + T for every vertex into an array, nothing else.
void BM_VertexFloor(benchmark::State& state) {
    FrontEndStage& s = stage();
    std::vector<Vector3> out(static_cast<std::size_t>(s.mesh->vertexCount));
    float t = 0.0f;
    for (auto _ : state) {
        const Matrix3 m = makeRotation(0.3f * t, 0.7f * t, 0.5f * t);
        const Vector3 translation{0.0f, 0.0f, 190.0f};
        const MesheVertex* v = s.mesh->vertices.get();
        for (int i = 0; i < s.mesh->vertexCount; ++i) {
            out[static_cast<std::size_t>(i)] = v[i].position * m + translation;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        t += kFrameStep;
    }
}
BENCHMARK(BM_VertexFloor);

// The wireframe player on a 1 000-vertex, 2 000-edge torus filling much of
// a 640 x 480 frame, additive lines over the previous frame.
void BM_WireframePlayer(benchmark::State& state) {
    static Material material;
    static const bool ready = [] {
        bench::enterScratchFolder("halvane-engine3d-bench");
        Repository& repository = Repository::instance();
        auto palette = std::make_unique<Palette>();
        for (int i = 0; i < Palette::kSize; ++i) {
            palette->entries[i] = 0x00030201u * static_cast<std::uint32_t>(i & 31);
        }
        repository.add(std::make_unique<PaletteSymbol>(std::move(palette)), "ramp");
        auto screen = std::make_unique<Layer32bpp>(640, 480);
        std::fill_n(screen->pixels32(), 640 * 480, 0u);
        repository.add(std::make_unique<Layer32bppSymbol>(std::move(screen)), "screen");
        auto mesh = torus(20, 50, 100.0f, 40.0f, &material);
        mesh->edgeCount = 2000;
        repository.add(std::make_unique<ValueSymbol<Meshe, ResourceType::Meshe>>(std::move(mesh)),
                       "ring");
        return true;
    }();
    (void)ready;
    static MeshePlayerWireframe32bpp player(bench::scriptLine(
        "meshePlayerWireframe32bpp screen ramp ring constVector3 0 0 300 constVector3 0.3 0.7 0.5 "
        "constFloat 1 constInt 35",
        0));
    float t = 0.0f;
    for (auto _ : state) {
        player.run(t);
        t += kFrameStep;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WireframePlayer);

class Table : public bench::RunTimes {
public:
    void printTable() const {
        const Meshe& mesh = *stage().mesh;
        const double frontEnd = seconds("BM_FrontEnd") * 1e9;
        const double vertexStage = seconds("BM_VertexStage") * 1e9;
        const double floor = seconds("BM_VertexFloor") * 1e9;
        const double wireframe = seconds("BM_WireframePlayer");
        std::printf("\n%d vertices, %d faces per frame\n", mesh.vertexCount, mesh.faceCount);
        std::printf("%-28s %12s %10s %10s %10s\n", "", "ns/frame", "ns/vertex", "ns/face",
                    "x floor");
        auto row = [&](const char* name, double ns) {
            if (ns > 0.0 && floor > 0.0) {
                std::printf("%-28s %12.0f %10.2f %10.2f %10.2f\n", name, ns, ns / mesh.vertexCount,
                            ns / mesh.faceCount, ns / floor);
            }
        };
        row("front end", frontEnd);
        row("vertex stage", vertexStage);
        row("floor (p * M + T)", floor);
        if (wireframe > 0.0) {
            std::printf("wireframe player 640x480, 2000 edges: %.0f frames per second\n",
                        1.0 / wireframe);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    return halvane::bench::runWithTable<Table>(argc, argv);
}
