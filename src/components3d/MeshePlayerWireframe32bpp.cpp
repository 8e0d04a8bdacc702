/*
 * Draws one mesh as lines on a 32-bit layer: the constructor reads the target, palette, mesh and
 * tracks, and each run places the mesh before the renderer draws it.
 */
#include "components3d/MeshePlayerWireframe32bpp.h"

#include "components/ComponentParameters.h"
#include "resources/Parameters.h"
#include "scene3d/Scene3dParameters.h"

namespace halvane {

// Members initialise in declaration order, which is therefore also the order in which the script
// parameters are consumed.
MeshePlayerWireframe32bpp::MeshePlayerWireframe32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      palette_(readPalette(parser).value),
      stage_(aquireMeshe(parser)),
      renderer_(&stage_.scene, palette_) {
    stage_.readTracks(parser);
    rendu_ = aquireKeytrackInt(parser);
}

void MeshePlayerWireframe32bpp::run(float t) {
    stage_.place(t);
    renderer_.rendu = rendu_->evaluate(t);
    renderer_.draw32(*target_, t);
}

}  // namespace halvane
