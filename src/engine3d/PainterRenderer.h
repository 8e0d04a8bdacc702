#pragma once

#include "engine3d/Renderer.h"

namespace halvane {

// Sorts the frame's polygons by depth and draws them from far to near, each
// without depth (the material's depthMode is set to none while it draws).
class PainterRenderer : public Renderer {
public:
    using Renderer::Renderer;
    // Polygons of every mesh, handed to the collector in list order.
    void prepare(float time) override;
    void draw8(Layer8bpp& layer, float time) override;
    void draw32(Layer32bpp& layer, float time) override;
};

}  // namespace halvane
