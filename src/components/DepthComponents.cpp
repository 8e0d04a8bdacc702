/*
 * Script parameters become pointers once, in the constructors, and each run works through those
 * pointers without further lookups. Every parser read consumes a token, so the reads must keep the
 * script's parameter order.
 */
#include "components/DepthComponents.h"

#include <string>

#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "pixels/SpanOps.h"
#include "resources/Parameters.h"

namespace halvane {

UpdateZbuffer::UpdateZbuffer(TextParser& parser) : target_(aquireZbuffer(parser)) {}

void UpdateZbuffer::run(float) {
    target_->advance();
}

FogZbuffer32bpp::FogZbuffer32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> screen = readLayer32(parser);
    const std::string source = parser.readToken();
    Repository::instance().aquire(source.c_str());  // must exist; not used
    const std::string depthName = parser.readToken();
    const Zbuffer* depth = static_cast<const Zbuffer*>(
        aquireOfType(depthName.c_str(), {ResourceType::Zbuffer}, "a Zbuffer")->get());
    // run passes the screen's pixel count to spanFog for both buffers, so this check keeps it from
    // reading past the depth entries. An equal or larger depth buffer is accepted.
    if (depth->buffer.pixelCount() < screen->pixelCount()) {
        rejectParameters(sequencer, kClassName,
                         "depth buffer " + describe(depthName.c_str(), depth->buffer) +
                             " holds fewer entries than screen " + describe(screen.name, *screen));
    }
    colour_ = readColor(parser).value;
    screen_ = screen.value;
    depth_ = depth;
}

void FogZbuffer32bpp::run(float) {
    spanFog(screen_->pixels32(), depth_->buffer.pixels32(), colour_->value, screen_->pixelCount());
}

}  // namespace halvane
