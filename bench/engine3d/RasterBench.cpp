// The same textured, z-buffered torus of 4 000 triangles, covering about half
// of a 640 x 480 frame, drawn by our pipeline (the z-buffer renderer and the
// rasterizers) and, in the same process, by Mesa's llvmpipe through OSMesa
// on one thread (LP_NUM_THREADS=1), with nearest-texel sampling and the depth
// test on; then the same with a flat and a gouraud fill. Each frame clears the
// colour and depth (our depth by advancing the Zbuffer's stamp) and turns the
// torus a little further. After the usual output a table gives the frame
// time, triangles and covered pixels per second of both and their ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchTorus.h"
#include "RunTimes.h"
#include "SoftwareGlPeer.h"
#include "engine3d/Camera.h"
#include "engine3d/EulerRotation.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "engine3d/Scene.h"
#include "engine3d/ZbufferRenderer.h"
#include "pixels/Layer32bpp.h"
#include "pixels/RenderMode.h"
#include "pixels/Zbuffer.h"

namespace {

using namespace halvane;
using halvane::bench::Fill;
using halvane::bench::SoftwareGlPeer;
using halvane::bench::TorusGeometry;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kFov = std::numbers::pi_v<float> / 3.0f;
constexpr std::uint32_t kFlatColour = 0x00406080;
constexpr const char* kFillNames[] = {"textured", "flat", "gouraud"};
// The torus in front of the camera: 0.45 of its ring radius thick, at 3.2
// ring radii.
constexpr float kRing = 80.0f;
constexpr float kTube = 36.0f;
const Vector3 kPosition{0.0f, 0.0f, 256.0f};

Vector3 anglesAt(int frame) {
    const float a = 0.013f * static_cast<float>(frame);
    return {0.3f * a, a, 0.7f * a};
}

const TorusGeometry& torus() {
    static const TorusGeometry t(kRing, kTube);
    return t;
}

const Layer32bpp& texture() {
    static const std::unique_ptr<Layer32bpp> t = [] {
        auto layer = std::make_unique<Layer32bpp>(256, 256);
        std::uint32_t seed = 1;
        for (int i = 0; i < 256 * 256; ++i) {
            seed = seed * 1664525u + 1013904223u;
            layer->pixels32()[i] = 0xFF000000u | (seed >> 8);
        }
        return layer;
    }();
    return *t;
}

// Our side: the torus as a mesh with one material per fill, a one-mesh scene
// and a z-buffer renderer on a 640 x 480 layer.
class OurPipeline {
public:
    explicit OurPipeline(Fill fill)
        : layer_(kWidth, kHeight), depth_(kWidth, kHeight), renderer_(&scene_, &depth_) {
        const TorusGeometry& t = torus();
        material_.id = fill == Fill::Textured ? kMaterialTexture32bpp
                       : fill == Fill::Flat   ? kMaterialFlatColor
                                              : kMaterialGouraud32bpp;
        material_.map32bpp = const_cast<Layer32bpp*>(&texture());
        material_.color = kFlatColour;
        mesh_ = std::make_unique<Meshe>(t.vertexCount(), t.triangleCount(), 0);
        for (int i = 0; i < t.vertexCount(); ++i) {
            MesheVertex& v = mesh_->vertices[i];
            v.position = {t.positions[3 * i], t.positions[3 * i + 1], t.positions[3 * i + 2]};
            if (fill == Fill::Gouraud) {
                v.u = t.colours[3 * i];
                v.v = t.colours[3 * i + 1];
                v.secondU = t.colours[3 * i + 2];
            } else {
                v.u = t.uvs[2 * i];
                v.v = t.uvs[2 * i + 1];
            }
        }
        for (int f = 0; f < t.triangleCount(); ++f) {
            MesheFace& face = mesh_->faces[f];
            face.material = &material_;
            face.color = kFlatColour;
            face.vertexCount = 3;
            for (int k = 0; k < 3; ++k) {
                face.vertices[k] = &mesh_->vertices[t.indices[3 * f + k]];
            }
            face.vertices[3] = face.vertices[0];
        }
        mesh_->prepare();
        mesh_->position = kPosition;
        scene_.meshCount = 1;
        scene_.meshes[0] = mesh_.get();
        scene_.cameraCount = 1;
        scene_.cameras[0] = &camera_;
        camera_.fov = kFov;
    }

    void drawFrame(int frame) {
        layer_.fill(0, layer_.pixelCount(), kModeNormal);
        depth_.advance();
        mesh_->lastTime = -1.0f;
        mesh_->rotation = makeRotation(anglesAt(frame));
        renderer_.draw32(layer_, 0.0f);
    }

    const Layer32bpp& layer() const { return layer_; }

private:
    Layer32bpp layer_;
    Zbuffer depth_;
    Material material_;
    std::unique_ptr<Meshe> mesh_;
    Camera camera_;
    Scene scene_;
    ZbufferRenderer renderer_;
};

SoftwareGlPeer& peer() {
    static SoftwareGlPeer p(kWidth, kHeight, kFov, torus(), texture().pixels32());
    return p;
}

void peerFrame(Fill fill, int frame) {
    const Matrix3 r = makeRotation(anglesAt(frame));
    const float translation[3] = {kPosition.x, kPosition.y, kPosition.z};
    peer().drawFrame(fill, r.m, translation, kFlatColour);
}

int coveredPixels(const std::uint32_t* p, int n) {
    int covered = 0;
    for (int i = 0; i < n; ++i) {
        covered += (p[i] & 0x00FFFFFF) != 0;
    }
    return covered;
}

void BM_Ours(benchmark::State& state) {
    const Fill fill = static_cast<Fill>(state.range(0));
    OurPipeline pipeline(fill);
    int frame = 0;
    for (auto _ : state) {
        pipeline.drawFrame(frame++);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * torus().triangleCount());
    state.SetLabel(kFillNames[state.range(0)]);
}

void BM_Llvmpipe(benchmark::State& state) {
    const Fill fill = static_cast<Fill>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        peerFrame(fill, frame++);
    }
    state.SetItemsProcessed(state.iterations() * torus().triangleCount());
    state.SetLabel(kFillNames[state.range(0)]);
}

// The machine may be busy with other work: each run is repeated and stands
// by its fastest repetition.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_Ours)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_Llvmpipe)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest);

class Reporter : public halvane::bench::RunTimes {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                fastest_[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        RunTimes::ReportRuns(runs);
    }

    // The fastest repetition of the named run; 0 when it did not run.
    double seconds(const std::string& name) const {
        const auto it = fastest_.find(name);
        return it == fastest_.end() ? RunTimes::seconds(name) : it->second;
    }

    void printTable() const {
        // Covered pixels of frame 0 on both sides, and where they differ.
        OurPipeline ours(Fill::Textured);
        ours.drawFrame(0);
        peerFrame(Fill::Textured, 0);
        const std::uint32_t* a = ours.layer().pixels32();
        const std::uint32_t* b = peer().pixels().data();
        const int n = kWidth * kHeight;
        const int coveredOurs = coveredPixels(a, n);
        const int coveredPeer = coveredPixels(b, n);
        int differ = 0;
        for (int i = 0; i < n; ++i) {
            differ += ((a[i] & 0xFFFFFF) != 0) != ((b[i] & 0xFFFFFF) != 0);
        }
        std::printf("\n%dx%d, %d triangles, one core; %s as the peer\n", kWidth, kHeight,
                    torus().triangleCount(), peer().rendererName().c_str());
        std::printf("covered pixels: ours %d (%.1f %%), peer %d, coverage differs on %d\n",
                    coveredOurs, 100.0 * coveredOurs / n, coveredPeer, differ);
        std::printf("  %-9s %-9s %9s %8s %12s %12s %14s\n", "fill", "renderer", "ms/frame", "fps",
                    "Mtri/s", "Mpix/s", "ours/peer time");
        for (int f = 0; f < 3; ++f) {
            const std::string arg = "/" + std::to_string(f);
            const double ourTime = seconds("BM_Ours" + arg);
            const double peerTime = seconds("BM_Llvmpipe" + arg);
            for (const auto& [name, t] : {std::pair{"ours", ourTime}, {"llvmpipe", peerTime}}) {
                if (t <= 0) {
                    continue;
                }
                std::printf("  %-9s %-9s %9.3f %8.0f %12.2f %12.1f", kFillNames[f], name, t * 1e3,
                            1.0 / t, torus().triangleCount() / t / 1e6, coveredOurs / t / 1e6);
                if (name == std::string("ours") && peerTime > 0) {
                    std::printf(" %14.2f", ourTime / peerTime);
                }
                std::printf("\n");
            }
        }
        const double textured = seconds("BM_Ours/0");
        for (int f = 1; f < 3; ++f) {
            const double t = seconds("BM_Ours/" + std::to_string(f));
            if (textured > 0 && t > 0) {
                std::printf("  our %s fill: %.2f x faster than our textured frame\n", kFillNames[f],
                            textured / t);
            }
        }
    }

private:
    std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
    return halvane::bench::runWithTable<Reporter>(argc, argv);
}
