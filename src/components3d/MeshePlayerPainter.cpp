/*
 * Draws meshes without a z-buffer on 8-bit or 32-bit layers, placing the stage for time t before
 * each draw.
 */
#include "components3d/MeshePlayerPainter.h"

#include "components/ComponentParameters.h"
#include "components3d/MesheChecks.h"

namespace halvane {

// The target is read first because the mesh check needs it, and the stage precedes the renderer,
// which keeps working on the stage's scene.
MeshePlayerPainter8bpp::MeshePlayerPainter8bpp(Sequencer& sequencer, TextParser& parser)
    : target_(readLayer8(parser).value),
      stage_(readCheckedMeshe(sequencer, kClassName, parser, *target_, true)),
      renderer_(&stage_.scene) {
    stage_.readTracks(parser);
}

void MeshePlayerPainter8bpp::run(float t) {
    stage_.place(t);
    renderer_.draw8(*target_, t);
}

MeshePlayerPainter32bpp::MeshePlayerPainter32bpp(Sequencer& sequencer, TextParser& parser)
    : target_(readLayer32(parser).value),
      stage_(readCheckedMeshe(sequencer, kClassName, parser, *target_, false)),
      renderer_(&stage_.scene) {
    stage_.readTracks(parser);
}

void MeshePlayerPainter32bpp::run(float t) {
    stage_.place(t);
    renderer_.draw32(*target_, t);
}

}  // namespace halvane
