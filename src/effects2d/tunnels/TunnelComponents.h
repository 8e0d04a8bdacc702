#pragma once

// The tunnel components. Six texture-mapped tunnels and corridors: an offset
// table (one entry per screen pixel, see TunnelOffsets.h) says which texel of
// a 256 x 256 texture each pixel shows, and a per-frame shift moves the
// texture along it. Maps are read with their block numbers wrapped to the
// blocks they hold, so no table entry reads outside its map. And the tunnel of
// glowing line segments (RingTunnel.h).

#include <cstdint>
#include <memory>

#include "effects2d/tunnels/RingTunnel.h"
#include "effects2d/tunnels/StylerShift.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp map32bpp offset32bpp speedRotationTrack(vector2)"
class Tunnel32bpp : public Component {
public:
    static constexpr const char* kClassName = "Tunnel32bpp";
    Tunnel32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* map_;
    const Layer32bpp* offsets_;
    KeytrackVector2* speedRotation_;
    std::uint32_t mapMask_;
};

// "target8bpp map8bpp offset32bpp speedRotationTrack(vector2)"
class Tunnel8bpp : public Component {
public:
    static constexpr const char* kClassName = "Tunnel8bpp";
    Tunnel8bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer8bpp* target_;
    const Layer8bpp* map_;
    const Layer32bpp* offsets_;
    KeytrackVector2* speedRotation_;
    std::uint32_t mapMask_;
};

// "target32bpp map8bpp lightmap8bpp lut32bpp offset32bpp
// speedRotationTrack(vector2)": the light stays on screen, the texture moves.
class TunnelLighted32bpp : public Component {
public:
    static constexpr const char* kClassName = "TunnelLighted32bpp";
    TunnelLighted32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer8bpp* map_;
    const Layer8bpp* lightmap_;
    const Layer32bpp* lut_;
    const Layer32bpp* offsets_;
    KeytrackVector2* speedRotation_;
    std::uint32_t mapMask_;
};

// "target32bpp map32bpp speedRotationTrack(vector2) int numTunnels": windows
// of one double-size radial table, each following the orbit path, summed.
class MultiTunnels32bpp : public Component {
public:
    static constexpr const char* kClassName = "MultiTunnels32bpp";
    // Each tunnel costs a pass over the frame.
    static constexpr int kMaxTunnels = 64;
    MultiTunnels32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* map_;
    KeytrackVector2* speedRotation_;
    std::int32_t numTunnels_;
    std::unique_ptr<Layer32bpp> window_;  // target size: the summed offsets
    std::unique_ptr<Layer32bpp> table_;   // 2W x 2H radial offsets
    std::uint32_t mapMask_;
};

// "target32bpp map32bpp": a screen-size radial table whose angle is bent by
// a different amount at each depth row.
class StylerTunnel32bpp : public Component {
public:
    static constexpr const char* kClassName = "StylerTunnel32bpp";
    StylerTunnel32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::int32_t shift_[kStylerShiftRows] = {};
    const Layer32bpp* map_;
    std::unique_ptr<Layer32bpp> table_;  // target size
};

// "target32bpp map8bpp lut32bpp amplitudeTrack speedTrack": a lit square
// corridor whose vanishing point flies along the orbit path. The target-size
// windows of the offset and light tables are read in place.
class MorvenCouloir32bpp : public Component {
public:
    static constexpr const char* kClassName = "MorvenCouloir32bpp";
    MorvenCouloir32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer8bpp* map_;
    const Layer32bpp* lut_;
    std::unique_ptr<Layer32bpp> table_;      // 2W x 2H corridor offsets
    std::unique_ptr<Layer8bpp> lightTable_;  // 2W x 2H corridor light
    KeytrackFloat* speed_;
    KeytrackFloat* amplitude_;
    std::uint32_t mapMask_;
};

// "target32bpp color renduTrack"
class NubisTunnel32bpp : public Component {
public:
    static constexpr const char* kClassName = "NubisTunnel32bpp";
    explicit NubisTunnel32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    RingTunnel tunnel_;
    KeytrackInt* rendu_;
};

}  // namespace halvane
