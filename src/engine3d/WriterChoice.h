#pragma once

// The pixel writer of a polygon, chosen once by its render mode: the low byte
// of rendu names the mode and bit 8 (the material key "sprite") the sprite
// variant. Every rasterizer variant chooses through these, so they all draw
// a mode alike. `make` is called as make.template operator()<Writer>() and
// its result returned (private to the rasterizers).

#include "engine3d/Material.h"
#include "engine3d/TexelWriters.h"
#include "pixels/RenderMode.h"

namespace halvane::texel {

inline bool spriteVariant(int rendu) {
    return (rendu & Material::kSpriteFlag) != 0;
}

// Mode 32 copies (the sprite variant skips texels of 0); every other mode
// goes through its pixel operation (the sprite variant skipping 0 as well).
template <typename Fetch, typename Make>
auto choosePlainOrOperation(int rendu, Make make) {
    const bool keyed = spriteVariant(rendu);
    if ((rendu & 0xFF) == kModeNormal) {
        return keyed ? make.template operator()<Texture32Writer<Fetch, Keyed<Copy>>>()
                     : make.template operator()<Texture32Writer<Fetch, Copy>>();
    }
    return keyed ? make.template operator()<Texture32Writer<Fetch, Keyed<Operation>>>()
                 : make.template operator()<Texture32Writer<Fetch, Operation>>();
}

// texture32bpp: modes 16, 33 and 35 have writers of their own, without the
// sprite test.
template <typename Make>
auto chooseTexture32(int rendu, Make make) {
    switch (rendu & 0xFF) {
        case kModeGlenz50:
            return make.template operator()<Texture32Writer<Fetch256, Half>>();
        case kModeAdd:
            return make.template operator()<Texture32Writer<Fetch256, AddSaturate>>();
        case kModeAddNoSat:
            return make.template operator()<Texture32Writer<Fetch256, AddWrap>>();
        default:
            return choosePlainOrOperation<Fetch256>(rendu, make);
    }
}

// textureAnysize32bpp: the sprite variant in every mode.
template <typename Make>
auto chooseTextureAnysize(int rendu, Make make) {
    return choosePlainOrOperation<FetchClamped>(rendu, make);
}

// gouraud32bpp: mode 32 written, others through the pixel operation; no
// sprite variant.
template <typename Make>
auto chooseGouraud(int rendu, Make make) {
    return (rendu & 0xFF) == kModeNormal ? make.template operator()<GouraudWriter<Copy>>()
                                         : make.template operator()<GouraudWriter<Operation>>();
}

}  // namespace halvane::texel
