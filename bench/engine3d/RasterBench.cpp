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
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchTorus.h"
#include "RunTimes.h"
#include "ScriptLine.h"
#include "SoftwareGlPeer.h"
#include "components3d/MeshePlayerZbuffer.h"
#include "engine3d/Camera.h"
#include "engine3d/EulerRotation.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "engine3d/Scene.h"
#include "engine3d/ZbufferRenderer.h"
#include "pixels/Layer32bpp.h"
#include "pixels/RenderMode.h"
#include "pixels/Zbuffer.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"
#include "script/Sequencer.h"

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
// The torus as a mesh whose faces all have `material`.
std::unique_ptr<Meshe> torusMeshe(Material& material, Fill fill) {
    const TorusGeometry& t = torus();
    auto mesh = std::make_unique<Meshe>(t.vertexCount(), t.triangleCount(), 0);
    for (int i = 0; i < t.vertexCount(); ++i) {
        MesheVertex& v = mesh->vertices[i];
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
        MesheFace& face = mesh->faces[f];
        face.material = &material;
        face.color = kFlatColour;
        face.vertexCount = 3;
        for (int k = 0; k < 3; ++k) {
            face.vertices[k] = &mesh->vertices[t.indices[3 * f + k]];
        }
        face.vertices[3] = face.vertices[0];
    }
    mesh->prepare();
    mesh->position = kPosition;
    return mesh;
}

void setMaterial(Material& material, Fill fill) {
    material.id = fill == Fill::Textured ? kMaterialTexture32bpp
                  : fill == Fill::Flat   ? kMaterialFlatColor
                                         : kMaterialGouraud32bpp;
    material.map32bpp = const_cast<Layer32bpp*>(&texture());
    material.color = kFlatColour;
}

class OurPipeline {
public:
    explicit OurPipeline(Fill fill)
        : layer_(kWidth, kHeight), depth_(kWidth, kHeight), renderer_(&scene_, &depth_) {
        setMaterial(material_, fill);
        mesh_ = torusMeshe(material_, fill);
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

// The textured torus through the meshePlayerZbuffer32bpp component, as a
// script would run it with updateZbuffer: the frame is the z-buffer's stamp
// moved on and one run of the player.
class PlayerFrame {
public:
    PlayerFrame() {
        halvane::bench::enterScratchFolder("halvane-raster-bench");
        std::ofstream("main.txt") << "\n";
        sequencer_ = std::make_unique<Sequencer>("main.txt");
        setMaterial(material_, Fill::Textured);
        Repository& repo = Repository::instance();
        auto screen = std::make_unique<Layer32bpp>(kWidth, kHeight);
        screen->fill(0, screen->pixelCount(), kModeNormal);
        auto depth = std::make_unique<Zbuffer>(kWidth, kHeight);
        depth_ = depth.get();
        repo.add(std::make_unique<Layer32bppSymbol>(std::move(screen)), "benchScreen");
        repo.add(std::make_unique<ZbufferSymbol>(std::move(depth)), "benchDepth");
        repo.add(std::make_unique<ValueSymbol<Meshe, ResourceType::Meshe>>(
                     torusMeshe(material_, Fill::Textured)),
                 "benchTorus");
        // A turn that the torus also takes in the other runs.
        const Vector3 a = anglesAt(200);
        std::ofstream("player.txt") << "meshePlayerZbuffer32bpp benchScreen benchDepth benchTorus "
                                    << "constVector3 0 0 256 constVector3 " << a.x << " " << a.y
                                    << " " << a.z << " constFloat 1\n";
        parser_ = std::make_unique<TextParser>("player.txt");
        parser_->nextLine();
        parser_->readToken();
        player_ = std::make_unique<MeshePlayerZbuffer32bpp>(*sequencer_, *parser_);
    }

    void drawFrame(float t) {
        depth_->advance();
        player_->run(t);
    }

private:
    Material material_;
    Zbuffer* depth_ = nullptr;
    std::unique_ptr<Sequencer> sequencer_;
    std::unique_ptr<TextParser> parser_;
    std::unique_ptr<MeshePlayerZbuffer32bpp> player_;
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

void BM_MeshePlayer(benchmark::State& state) {
    static PlayerFrame frame;
    float t = 0.0f;
    for (auto _ : state) {
        frame.drawFrame(t);
        t += 0.02f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * torus().triangleCount());
    state.SetLabel("meshePlayerZbuffer32bpp, textured");
}

BENCHMARK(BM_MeshePlayer)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest);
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
                const std::string args = run.run_name.args.empty() ? "" : "/" + run.run_name.args;
                fastest_[run.run_name.function_name + args] =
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
        const double player = seconds("BM_MeshePlayer");
        if (player > 0) {
            std::printf("  meshePlayerZbuffer32bpp, textured: %.3f ms, %.0f frames per second\n",
                        player * 1e3, 1.0 / player);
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
