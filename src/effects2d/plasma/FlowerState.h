#pragma once

#include <cstdint>
#include <memory>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// A many-petalled flower mapped from a 256 x 256 texture: a map of packed
// (radius, angle) bytes over 2W x 2H, read through a moving window, and two
// 256-entry tables (radius -> texture row, angle -> texture column) that
// animate the petals.
struct FlowerState {
    // Map entry: radius byte in bits 8-15, angle byte (256 steps a turn) in
    // bits 0-7; the radius is trunc(distance * depth), at most 255.
    FlowerState(int width, int height, float depth);

    // Petal mix m = (sin(t + sin(0.5 t)) + 1) / 2.
    static float mixAt(float t);
    // Angle table for mix m and the identity radius table.
    void buildTables(float m);
    // Window column and row from a position; positions are clamped to -1 .. 1
    // so the window stays inside the map.
    void placeWindow(float px, float py, const Layer& target);
    // One frame into the W x H target: texture is 256-byte rows.
    void render(std::uint32_t* target, const std::uint8_t* texture, const Palette& palette) const;

    std::uint32_t entry(int x, int y) const {
        return map[static_cast<std::size_t>(y) * mapWidth + x];
    }

    std::int32_t radiusTable[256];
    std::int32_t angleTable[256];
    std::unique_ptr<std::uint32_t[]> map;
    int mapWidth, mapHeight;
    int width, height;
    int windowColumn, windowRow;
};

// "target32bpp Map8bpp palette positionTrack (float)profondeur"
class StarFlower32bpp : public Component {
public:
    static constexpr const char* kClassName = "StarFlower32bpp";
    explicit StarFlower32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<FlowerState> state;
    Layer8bpp* texture;
    const Palette* palette;
    KeytrackVector2* positionTrack;
};

}  // namespace halvane
