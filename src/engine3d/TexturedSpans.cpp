/*
 * Picks the function that draws a textured span from a polygon's render mode and depth mode. Each
 * pixel writer is instantiated once per depth mode into a table of four function pointers, so both
 * modes are settled when the drawer is picked. A drawer passes its span to drawDepthSplit, whose
 * callback draws pixels start to start + count - 1 through drawPerspectiveRun.
 */
#include "engine3d/DepthSplit.h"
#include "engine3d/Material.h"
#include "engine3d/SpanDrawers.h"
#include "engine3d/SpanRuns.h"
#include "engine3d/TexelWriters.h"

namespace halvane {

namespace {

using namespace texel;

template <typename Writer, int Depth>
void texturedSpan(const SpanRecord& s) {
    drawDepthSplit<Depth>(
        s, [&s](int start, int count) { drawPerspectiveRun<Writer>(s, start, count); });
}

// Indexed by depth mode.
template <typename Writer>
constexpr SpanDrawer kTexturedSpans[4] = {&texturedSpan<Writer, 0>, &texturedSpan<Writer, 1>,
                                          &texturedSpan<Writer, 2>, &texturedSpan<Writer, 3>};

template <typename Fetch>
SpanDrawer texture32For(int rendu, int depth) {
    const bool keyed = (rendu & Material::kSpriteFlag) != 0;
    if ((rendu & 0xFF) == kModeNormal) {
        return keyed ? kTexturedSpans<Texture32Writer<Fetch, Keyed<Copy>>>[depth]
                     : kTexturedSpans<Texture32Writer<Fetch, Copy>>[depth];
    }
    // Operation calls the op of the span's record, so the record must carry the one for this mode.
    return keyed ? kTexturedSpans<Texture32Writer<Fetch, Keyed<Operation>>>[depth]
                 : kTexturedSpans<Texture32Writer<Fetch, Operation>>[depth];
}

}  // namespace

SpanDrawer texture32Drawer(int rendu, int depthMode) {
    const int depth = depthIndex(depthMode);
    // Modes 16, 33 and 35 have writers of their own, without the sprite test.
    switch (rendu & 0xFF) {
        case kModeGlenz50:
            return kTexturedSpans<Texture32Writer<Fetch256, Half>>[depth];
        case kModeAdd:
            return kTexturedSpans<Texture32Writer<Fetch256, AddSaturate>>[depth];
        case kModeAddNoSat:
            return kTexturedSpans<Texture32Writer<Fetch256, AddWrap>>[depth];
        default:
            return texture32For<Fetch256>(rendu, depth);
    }
}

// Modes 16, 33 and 35 get no writer of their own here: they use the pixel operation and obey the
// sprite flag.
SpanDrawer textureAnysizeDrawer(int rendu, int depthMode) {
    return texture32For<FetchClamped>(rendu, depthIndex(depthMode));
}

// No render mode is taken, because Texture8Writer stores the texel unblended.
SpanDrawer texture8Drawer(int depthMode) {
    return kTexturedSpans<Texture8Writer>[depthIndex(depthMode)];
}

SpanDrawer dualTextureDrawer(int depthMode) {
    return kTexturedSpans<DualTextureWriter>[depthIndex(depthMode)];
}

}  // namespace halvane
