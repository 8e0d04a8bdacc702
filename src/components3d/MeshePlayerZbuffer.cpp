/*
 * Draws one mesh against a z-buffer named in the script, in one variant for 8-bit targets and one
 * for 32-bit targets. The public constructor reads the target and delegates, so that the target's
 * name and size are at hand when the z-buffer and the mesh are read. Each run then places the mesh
 * and draws it.
 */
#include "components3d/MeshePlayerZbuffer.h"

#include "components3d/MesheChecks.h"

namespace halvane {

MeshePlayerZbuffer8bpp::MeshePlayerZbuffer8bpp(Sequencer& sequencer, TextParser& parser)
    : MeshePlayerZbuffer8bpp(sequencer, parser, readLayer8(parser)) {}

// The declaration order of the members fixes the parsing order: z-buffer, mesh, then the tracks in
// the body. renderer_ comes last because it takes both the scene inside stage_ and depth_.
MeshePlayerZbuffer8bpp::MeshePlayerZbuffer8bpp(Sequencer& sequencer, TextParser& parser,
                                               Named<Layer8bpp> target)
    : target_(target.value),
      depth_(readZbufferOfTarget(sequencer, kClassName, parser, target.name, *target)),
      stage_(readCheckedMeshe(sequencer, kClassName, parser, *target, true)),
      renderer_(&stage_.scene, depth_) {
    stage_.readTracks(parser);
}

void MeshePlayerZbuffer8bpp::run(float t) {
    stage_.place(t);
    renderer_.draw8(*target_, t);
}

MeshePlayerZbuffer32bpp::MeshePlayerZbuffer32bpp(Sequencer& sequencer, TextParser& parser)
    : MeshePlayerZbuffer32bpp(sequencer, parser, readLayer32(parser)) {}

// Differs from the 8-bit constructor in the layer type and in the false passed to
// readCheckedMeshe.
MeshePlayerZbuffer32bpp::MeshePlayerZbuffer32bpp(Sequencer& sequencer, TextParser& parser,
                                                 Named<Layer32bpp> target)
    : target_(target.value),
      depth_(readZbufferOfTarget(sequencer, kClassName, parser, target.name, *target)),
      stage_(readCheckedMeshe(sequencer, kClassName, parser, *target, false)),
      renderer_(&stage_.scene, depth_) {
    stage_.readTracks(parser);
}

void MeshePlayerZbuffer32bpp::run(float t) {
    stage_.place(t);
    renderer_.draw32(*target_, t);
}

}  // namespace halvane
