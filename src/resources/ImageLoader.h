#pragma once

#include <memory>
#include <string>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/LayerRle.h"
#include "pixels/Palette.h"

namespace halvane {

// Turns picture files (read through DataFile, so from disk or the archive)
// into layers and palettes. The format comes from the extension, the text
// after the first dot of the name, compared exactly: "pcx", "gif", "bmp",
// "jpg". Every failure is logged as an error block naming the file and raised
// as error. Loaded 32-bit pixels are 0x00RRGGBB (alpha byte 0).
class ImageLoader {
public:
    // PCX, GIF, BMP or JPEG.
    static std::unique_ptr<Layer32bpp> LoadLayer32bpp(const std::string& name);
    // PCX or GIF indices; the palette is dropped.
    static std::unique_ptr<Layer8bpp> LoadLayer8bpp(const std::string& name);
    // The 256 entries of a PCX or GIF palette.
    static std::unique_ptr<Palette> LoadPalette(const std::string& name);
    // A PCX picture's size with an empty buffer.
    static std::unique_ptr<LayerRle> LoadLayerRle(const std::string& name);

    // The text after the first dot of `name` (empty when there is none).
    static std::string extension(const std::string& name);
};

}  // namespace halvane
