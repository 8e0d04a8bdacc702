#pragma once

#include <cstdint>
#include <memory>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// Texture-mapped tunnels and corridors: an offset table (one entry per screen
// pixel, see TunnelOffsets.h) says which texel of a 256 x 256 texture each
// pixel shows, and a per-frame shift moves the texture along it. Maps are
// read with their block numbers wrapped to the blocks they hold, so no table
// entry reads outside its map.

// "target32bpp map32bpp offset32bpp speedRotationTrack(vector2)"
class Tunnel32bpp : public Component {
public:
    static constexpr const char* kClassName = "Tunnel32bpp";
    explicit Tunnel32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* map;
    Layer32bpp* offsets;
    KeytrackVector2* speedRotation;
    std::uint32_t mapMask;
};

// "target8bpp map8bpp offset32bpp speedRotationTrack(vector2)"
class Tunnel8bpp : public Component {
public:
    static constexpr const char* kClassName = "Tunnel8bpp";
    explicit Tunnel8bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer8bpp* target;
    Layer8bpp* map;
    Layer32bpp* offsets;
    KeytrackVector2* speedRotation;
    std::uint32_t mapMask;
};

// "target32bpp map8bpp lightmap8bpp lut32bpp offset32bpp
// speedRotationTrack(vector2)": the light stays on screen, the texture moves.
class TunnelLighted32bpp : public Component {
public:
    static constexpr const char* kClassName = "TunnelLighted32bpp";
    explicit TunnelLighted32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer8bpp* map;
    Layer8bpp* lightmap;
    Layer32bpp* lut;
    Layer32bpp* offsets;
    KeytrackVector2* speedRotation;
    std::uint32_t mapMask;
};

// "target32bpp map32bpp speedRotationTrack(vector2) int numTunnels": windows
// of one double-size radial table, each following the orbit path, summed.
class MultiTunnels32bpp : public Component {
public:
    static constexpr const char* kClassName = "MultiTunnels32bpp";
    // Each tunnel costs a pass over the frame.
    static constexpr int kMaxTunnels = 64;
    explicit MultiTunnels32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* map;
    KeytrackVector2* speedRotation;
    std::int32_t numTunnels;
    std::unique_ptr<Layer32bpp> window;  // target size: the summed offsets
    std::unique_ptr<Layer32bpp> table;   // 2W x 2H radial offsets
    std::uint32_t mapMask;
};

// "target32bpp map32bpp": a screen-size radial table whose angle is bent by
// a different amount at each depth row.
class StylerTunnel32bpp : public Component {
public:
    static constexpr const char* kClassName = "StylerTunnel32bpp";
    explicit StylerTunnel32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    // Rebuilds shift[] for time t (frequencies, amplitude and all).
    void buildShift(float t);

    struct SineTerm {
        float frequency;
        float phase;
    };

    Layer32bpp* target;
    std::int32_t shift[256] = {};
    SineTerm terms[4] = {};
    float amplitude = 0.0f;
    Layer32bpp* map;
    std::unique_ptr<Layer32bpp> table;  // target size
};

// "target32bpp map8bpp lut32bpp amplitudeTrack speedTrack": a lit square
// corridor whose vanishing point flies along the orbit path. The target-size
// windows of the offset and light tables are read in place.
class MorvenCouloir32bpp : public Component {
public:
    static constexpr const char* kClassName = "MorvenCouloir32bpp";
    explicit MorvenCouloir32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer8bpp* map;
    Layer32bpp* lut;
    std::unique_ptr<Layer32bpp> table;      // 2W x 2H corridor offsets
    std::unique_ptr<Layer8bpp> lightTable;  // 2W x 2H corridor light
    KeytrackFloat* speed;
    KeytrackFloat* amplitude;
    std::uint32_t mapMask;
};

}  // namespace halvane
