#pragma once

namespace halvane {

class Layer32bpp;
class Layer8bpp;
class Zbuffer;
struct Polygon;

// The flushes of the polygon renderers: each computes the sort keys, sorts
// the list (in place, with the frame lists' scratch) and hands every polygon
// to the rasterizer of its material type.
//
// The configuration's low-quality switch changes nothing here: x86-64 SSE
// arithmetic has no precision control, so frames are the same with or
// without it.

// Far to near, each material's depthMode set to none while its polygon
// draws and restored afterwards. Types 5 are filled twice (pattern, then
// flat colour).
void painterFlush32(Layer32bpp& layer, Polygon** list, int count);
void painterFlush8(Layer8bpp& layer, Polygon** list, int count);

// Near to far with the materials' own depthMode against depth. On 32-bit
// layers non-solid polygons are deferred and drawn afterwards, nearest
// first, testing without writing; with streamMarks, a solid polygon whose
// color has bit 0 set writes its depth without testing. Nothing is drawn
// when depth differs in size from the layer.
void zbufferFlush32(Layer32bpp& layer, Zbuffer& depth, Polygon** list, int count,
                    bool streamMarks = false);
void zbufferFlush8(Layer8bpp& layer, Zbuffer& depth, Polygon** list, int count,
                   bool streamMarks = false);

}  // namespace halvane
