#pragma once

// The span drawer of each rasterizer for one polygon, chosen once by its
// render mode (the low byte of rendu names the mode, bit 8 the sprite
// variant) and its depth mode (private to the rasterizers).

#include "engine3d/RasterRecord.h"

namespace halvane {

SpanDrawer texture32Drawer(int rendu, int depthMode);
SpanDrawer textureAnysizeDrawer(int rendu, int depthMode);
SpanDrawer texture8Drawer(int depthMode);
SpanDrawer dualTextureDrawer(int depthMode);
SpanDrawer shadeDrawer(int depthMode);
SpanDrawer gouraudDrawer(int rendu, int depthMode);
SpanDrawer flatColorDrawer(int depthMode);
SpanDrawer flatPatternDrawer(int depthMode);

}  // namespace halvane
