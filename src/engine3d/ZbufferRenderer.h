#pragma once

#include "engine3d/Renderer.h"

namespace halvane {

class Zbuffer;

// Draws the frame's polygons from near to far with their materials' depth
// modes against depthBuffer; on 32-bit layers non-solid materials wait for a
// second pass that tests without writing. No frame clears the buffer or moves
// its stamp on (the updateZbuffer component does). A depthBuffer whose size
// differs from the layer's draws nothing.
class ZbufferRenderer : public Renderer {
public:
    ZbufferRenderer(Scene* scene, Zbuffer* depthBuffer)
        : Renderer(scene), depthBuffer(depthBuffer) {}
    void prepare(float time) override;
    void draw8(Layer8bpp& layer, float time) override;
    void draw32(Layer32bpp& layer, float time) override;

    Zbuffer* depthBuffer;
};

}  // namespace halvane
