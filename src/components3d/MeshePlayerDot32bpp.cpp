/*
 * Draws a picture at the vertices of a mesh: each run places the stage, sets the sprite's render
 * mode, then draws.
 */
#include "components3d/MeshePlayerDot32bpp.h"

#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"
#include "scene3d/Scene3dParameters.h"

namespace halvane {

namespace {

// The two plain numbers after the mesh, in script order.
struct Radii {
    float base;
    float scale;
};

Radii readRadii(TextParser& parser) {
    const float base = parser.readFloat();
    return {base, parser.readFloat()};
}

}  // namespace

// Members initialise in declaration order, which matches the script. The radii follow the mesh
// there, so the renderer starts with zeros and gets them in the body, before the tracks are read.
MeshePlayerDot32bpp::MeshePlayerDot32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      picture_(readLayer32(parser).value),
      stage_(aquireMeshe(parser)),
      renderer_(&stage_.scene, *picture_, 0.0f, 0.0f) {
    const Radii radii = readRadii(parser);
    renderer_.baseRadius = radii.base;
    renderer_.scaleRadius = radii.scale;
    stage_.readTracks(parser);
    rendu_ = aquireKeytrackInt(parser);
}

void MeshePlayerDot32bpp::run(float t) {
    stage_.place(t);
    renderer_.sprite.mode = rendu_->evaluate(t);
    renderer_.draw32(*target_, t);
}

}  // namespace halvane
