#pragma once

#include "engine3d/Collector.h"
#include "engine3d/ViewTransform.h"

namespace halvane {

class Layer;
class Layer32bpp;
class Layer8bpp;
struct Scene;

// Draws one scene per call: draw8 / draw32 set the view's aspect from the
// layer, run prepare (camera, evaluation and submission of every mesh into
// the frame-wide lists) and flush the lists onto the layer. Callers set the
// camera's fov and the mesh transforms first.
class Renderer {
public:
    explicit Renderer(Scene* scene) : scene(scene) {}
    virtual void prepare(float time) = 0;
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // The base draws nothing (the wireframe and dot renderers on 8-bit layers).
    virtual void draw8(Layer8bpp& layer, float time);
    virtual void draw32(Layer32bpp& layer, float time);

    Scene* scene;
    ViewTransform view;
    Collector collector;

protected:
    // Steps common to the frames: transformCounter advanced, lists emptied,
    // collector reset, camera set up. False when the scene has no camera to
    // draw with (nothing is submitted then).
    bool beginFrame(float time);
    // The frame of the polygon renderers: beginFrame, every mesh evaluated
    // and submitted, the polygons handed to the collector in list order; who
    // names the renderer in the log line of a frame that drops.
    void preparePolygons(float time, const char* who);
    // aspect = width / height; false (draw nothing) for an empty layer.
    bool setAspect(const Layer& layer);
};

}  // namespace halvane
