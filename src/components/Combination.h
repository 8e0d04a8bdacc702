#pragma once

// Lighting of an 8-bit picture by an 8-bit light map through a 256 x 256
// lookup table (a shading table lights, an alpha table blends).

#include <cstdint>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp image8bpp ligtmap8bpp lut": the picture's width x height
// pixels looked up in the table. Creation rejects a table of fewer than
// 256 x 256 pixels and a target or light map holding fewer pixels than the
// picture.
class Combination32bpp : public Component {
public:
    static constexpr const char* kClassName = "Combination32bpp";
    Combination32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer8bpp* picture_;
    const Layer8bpp* light_;
    const Layer32bpp* lut_;
};

}  // namespace halvane
