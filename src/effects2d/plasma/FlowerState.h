#pragma once

#include <cstdint>
#include <memory>

#include "pixels/Layer.h"
#include "pixels/Palette.h"

namespace halvane {

// A many-petalled flower mapped from a 256 x 256 texture: a map of packed
// (radius, angle) bytes over 2W x 2H, read through a moving window, and two
// 256-entry tables (radius -> texture row, angle -> texture column) that
// animate the petals.
struct FlowerState {
    // Largest target side: the map has (2W) x (2H) entries, built at load
    // time.
    static constexpr int kMaxSide = 4096;
    // The texture: 256 rows of 256 bytes.
    static constexpr int kTextureBytes = 256 * 256;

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

}  // namespace halvane
