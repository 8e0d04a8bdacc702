/*
 * Reads the mesh and z-buffer parameters of the mesh players and checks them against the target at
 * creation. A z-buffer of the wrong size is refused, while a mesh with unsuitable materials is
 * only reported in the log and still returned. The report asks lack about each face's material and
 * merges equal answers into counted lines.
 */
#include "components3d/MesheChecks.h"

#include <string>

#include "base/LogStream.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"
#include "script/Sequencer.h"

namespace halvane {

namespace {

// The cast relies on the accepted list alone, so T must suit each resource type the caller names
// there.
template <typename T>
Named<T> readNamed(TextParser& parser, std::initializer_list<ResourceType> accepted,
                   const char* expected) {
    const std::string name = parser.readToken();
    Symbol* symbol = aquireOfType(name.c_str(), accepted, expected);
    return Named<T>{static_cast<T*>(symbol->get()), symbol->name};
}

bool is256(const Layer* layer) {
    return layer && layer->width == 256 && layer->height == 256;
}

// What a face of this material lacks on the target, or null.
const char* lack(const Material& m, const Layer& target, bool eightBit) {
    // On an 8-bit target only texture8bpp materials can lack something, as the other faces are
    // drawn as their shade.
    if (eightBit) {
        return m.id == kMaterialTexture8bpp && !is256(m.map8bpp)
                   ? "texture8bpp material without a 256 x 256 map8bpp: not drawn"
                   : nullptr;
    }
    switch (m.id) {
        case kMaterialTexture32bpp:
            return is256(m.map32bpp) ? nullptr
                                     : "texture32bpp material without a 256 x 256 map32bpp: "
                                       "not drawn";
        case kMaterialTextureAnysize32bpp:
            return m.map32bpp && m.map32bpp->width > 0 && m.map32bpp->height > 0
                       ? nullptr
                       : "textureAnysize32bpp material without map32bpp: not drawn";
        case kMaterialDualTexture8bpp:
            return is256(m.map8bpp) && is256(m.lightmap8bpp) && is256(m.lut)
                       ? nullptr
                       : "dualTexture8bpp material without 256 x 256 map8bpp, lightmap8bpp and "
                         "lut: not drawn";
        // The pattern must match the target in both sides; otherwise the face is still drawn, but
        // without its pattern.
        case kMaterialFlatPattern:
            return m.map32bpp && m.map32bpp->width == target.width &&
                           m.map32bpp->height == target.height
                       ? nullptr
                       : "flatPattern material whose map32bpp is not of the target's size: "
                         "only its flat colour is drawn";
        // Other materials, including texture8bpp on a 32-bit target, are not reported.
        default:
            return nullptr;
    }
}

}  // namespace

Meshe* readCheckedMeshe(const Sequencer& sequencer, const char* component, TextParser& parser,
                        const Layer& target, bool eightBit) {
    const Named<Meshe> mesh =
        readNamed<Meshe>(parser, {ResourceType::Meshe, ResourceType::MesheMaterial}, "a Meshe");
    reportUndrawableFaces(sequencer, component, mesh.name, *mesh, target, eightBit);
    return mesh.value;
}

Zbuffer* readZbufferOfTarget(const Sequencer& sequencer, const char* component, TextParser& parser,
                             const char* targetName, const Layer& target) {
    const Named<Zbuffer> depth = readNamed<Zbuffer>(parser, {ResourceType::Zbuffer}, "a Zbuffer");
    if (depth->buffer.width != target.width || depth->buffer.height != target.height) {
        rejectParameters(sequencer, component,
                         "zbuffer " + describe(depth.name, depth->buffer) +
                             " is not of the size of target " + describe(targetName, target));
    }
    return depth.value;
}

void reportUndrawableFaces(const Sequencer& sequencer, const char* component, const char* meshName,
                           const Meshe& mesh, const Layer& target, bool eightBit) {
    // The few distinct messages, each with its face count, in order of first use.
    constexpr int kKinds = 5;
    // Five slots cover the five messages lack can return. They fill from the front, so the first
    // null marks the end of those in use.
    const char* messages[kKinds] = {};
    int counts[kKinds] = {};
    for (int f = 0; f < mesh.faceCount; ++f) {
        const Material* m = mesh.faces[f].material;
        // Faces without a material are passed over and not counted.
        const char* what = m ? lack(*m, target, eightBit) : nullptr;
        if (!what) {
            continue;
        }
        for (int k = 0; k < kKinds; ++k) {
            // Messages are compared by address, which works because each kind comes from a single
            // literal in lack. If 12 faces lack a map32bpp and 3 later ones a look-up table, slots
            // 0 and 1 end with counts 12 and 3.
            if (messages[k] == nullptr || messages[k] == what) {
                messages[k] = what;
                ++counts[k];
                break;
            }
        }
    }
    for (int k = 0; k < kKinds && messages[k]; ++k) {
        logLine(component, " (", sequencer.scriptName(), ") : mesh ", meshName, " : ", counts[k],
                " faces of a ", messages[k]);
    }
}

}  // namespace halvane
