/*
 * Builds a material from a text file by starting with a default Material and letting each line
 * overwrite the field its key names. Keys may come in any order except sprite, and keys that do
 * not appear leave their defaults. An error thrown while an argument is read or resolved leaves
 * the function, and the partly filled material is freed.
 */
#include "scene3d/MaterialReader.h"

#include <string>

#include "base/LogStream.h"
#include "io/TextParser.h"
#include "pixels/Color.h"
#include "resources/Parameters.h"

namespace halvane {

std::unique_ptr<Material> readMaterialFile(const std::string& fileName) {
    TextParser parser(fileName);
    auto material = std::make_unique<Material>();
    while (parser.nextLine()) {
        const std::string key = parser.readToken();
        if (key == "color") {
            const std::string name = parser.readToken();
            // The cast relies on the accepted list, which holds Color alone.
            const auto* color = static_cast<const Color*>(
                aquireOfType(name.c_str(), {ResourceType::Color}, "a Color")->get());
            material->color = color->value;
        } else if (key == "map32bpp") {
            material->map32bpp = aquireLayer32bpp(parser);
        } else if (key == "map8bpp") {
            material->map8bpp = aquireLayer8bpp(parser);
        } else if (key == "lightmap8bpp") {
            material->lightmap8bpp = aquireLayer8bpp(parser);
        } else if (key == "palette") {
            material->palette = aquirePalette(parser);
        } else if (key == "lut") {
            material->lut = aquireLayer32bpp(parser);
        } else if (key == "doubleface") {
            material->doubleface = token2bool(parser.readToken());
        } else if (key == "id") {
            material->id = token2materialId(parser.readToken());
        } else if (key == "rendu") {
            material->rendu = token2rendu(parser.readToken());
        } else if (key == "solid") {
            material->solid = token2bool(parser.readToken());
        } else if (key == "sprite") {
            // This adds to the current value while a rendu line assigns it whole, so sprite has to
            // follow rendu to have effect: rendu 2 then sprite gives 258, the reverse order gives
            // 2.
            material->rendu += Material::kSpriteFlag;
        } else {
            logLine("ResourceMaterial : unknow key ", key);
        }
    }
    return material;
}

}  // namespace halvane
