#pragma once

#include <memory>
#include <string>

#include "engine3d/Material.h"

namespace halvane {

// Reads a material file: one key per line with its argument (color, map32bpp,
// map8bpp, lightmap8bpp, palette, lut name repository symbols, resolved now;
// doubleface, solid take true/false; id a material keyword; rendu a render
// mode; sprite adds 256 to rendu). An unknown key logs
// "ResourceMaterial : unknow key <key>" and is skipped. An empty file gives
// the default material.
std::unique_ptr<Material> readMaterialFile(const std::string& fileName);

}  // namespace halvane
