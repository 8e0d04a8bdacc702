#pragma once

// The peer renderer of the 3D benchmark: Mesa's general software GL
// (llvmpipe) through OSMesa, held to one thread, drawing into memory of the
// same size with the same triangles, texture and view.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchTorus.h"

namespace halvane::bench {

enum class Fill { Textured, Flat, Gouraud };

class SoftwareGlPeer {
public:
    // Sets LP_NUM_THREADS=1 before the context exists. texture: 256 x 256
    // pixels 0xAARRGGBB. fov: the full horizontal field of view.
    SoftwareGlPeer(int width, int height, float fov, const TorusGeometry& torus,
                   const std::uint32_t* texture);
    ~SoftwareGlPeer();

    // One frame: clear colour and depth, draw every triangle with the fill,
    // culling back faces, and wait for the picture. rotation: the row-vector
    // matrix of the engine (row i the image of axis i), translation the
    // mesh position; engine space is left-handed, +z into the screen.
    void drawFrame(Fill fill, const float rotation[3][3], const float translation[3],
                   std::uint32_t flatColour);

    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::string rendererName() const;

private:
    struct Context;
    std::unique_ptr<Context> context_;
    const TorusGeometry& torus_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace halvane::bench
