/*
 * Builds the per-pixel tables of the tunnels and works out the numbers that move them. The table
 * builders walk row by row and pack the depth byte above the angle byte, leaving the block bits 0.
 * uvAddFor gives the shift for such entries, the window functions turn an orbit position into a
 * start index in a larger table, and mapEntryMask bounds the shifted entries.
 */
#include "effects2d/tunnels/TunnelOffsets.h"

#include <algorithm>
#include <cmath>

#include "effects2d/TruncateClamped.h"
#include "effects2d/tunnels/OrbitPoint.h"

namespace halvane {

namespace {

// 256 / 2 pi: one turn is 256 angle units.
constexpr double kAngleUnits = 40.74366543152521;

// The low byte of trunc(x). Beyond 2^62 (and for NaN) the float is a
// multiple of 256, so the byte is 0 there.
std::uint32_t lowByteOfTrunc(float x) {
    // The negated comparison also catches NaN, and the limit keeps the conversion to 64 bits
    // defined.
    if (!(std::fabs(x) < 4.6e18f)) {
        return 0;
    }
    // Negative values wrap: -1.5 truncates to -1, whose low byte is 255.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(x)) & 255u;
}

}  // namespace

std::uint32_t uvAddFor(TrackVector2 speedRotation, float t) {
    // Both parts are bytes, so the sum fits 16 bits: speeds (2, 3) at t = 1.5 give 3 * 256 + 4 =
    // 772.
    return (lowByteOfTrunc(speedRotation.x * t) << 8) + lowByteOfTrunc(speedRotation.y * t);
}

void buildTunnelOffsets(std::uint32_t* entries, int width, int height, int centreX, int centreY,
                        float angleScale, float depthNumerator, float depthAdd) {
    // With angleScale 1 the angles run from about -128 to 128; those two ends share a low byte, so
    // the texture meets itself at the seam.
    const float k = static_cast<float>(angleScale * kAngleUnits);
    for (int y = 0; y < height; ++y) {
        const float dy = static_cast<float>(y - centreY);
        for (int x = 0; x < width; ++x) {
            const float dx = static_cast<float>(x - centreX);
            const std::uint32_t u =
                static_cast<std::uint32_t>(truncateClamped(std::ceil(std::atan2(dy, dx) * k))) &
                255u;
            // depthAdd limits the quotient at the centre, where the distance is 0: numerator 1000
            // and depthAdd 5 give 200 there and 100 at dx 3, dy 4.
            const std::uint32_t v =
                static_cast<std::uint32_t>(truncateClamped(
                    std::ceil(depthNumerator / (std::sqrt(dx * dx + dy * dy) + depthAdd)))) &
                255u;
            *entries++ = v * 256u + u;
        }
    }
}

void buildCorridorOffsets(std::uint32_t* entries, int width, int height, int centreX, int centreY,
                          float wallScaleX, float wallScaleY, float depthNumerator,
                          float depthAdd) {
    for (int y = 0; y < height; ++y) {
        const float ay = std::fabs(static_cast<float>(y - centreY));
        for (int x = 0; x < width; ++x) {
            const float ax = std::fabs(static_cast<float>(x - centreX));
            std::int32_t u = 0;
            // Dividing the smaller distance by the larger gives 0 to 1 across a wall: ax 3, ay 6
            // and wallScaleY 64 give u = 32. Diagonals go to the second branch, and the centre,
            // where both are 0, keeps u = 0 instead of dividing by zero.
            if (ay > ax) {
                u = truncateClamped(ax * wallScaleY / ay);
            } else if (ax > 0.0f) {
                u = truncateClamped(ay * wallScaleX / ax);
            }
            const std::uint32_t v = static_cast<std::uint32_t>(truncateClamped(
                                        depthNumerator / (std::max(ax, ay) + depthAdd))) &
                                    255u;
            *entries++ = v * 256u + (static_cast<std::uint32_t>(u) & 255u);
        }
    }
}

void buildCorridorLight(std::uint8_t* bytes, int width, int height, int centreX, int centreY,
                        float lightNumerator, float lightAdd) {
    for (int y = 0; y < height; ++y) {
        const float ay = std::fabs(static_cast<float>(y - centreY));
        for (int x = 0; x < width; ++x) {
            const float ax = std::fabs(static_cast<float>(x - centreX));
            // Uses the larger axis distance as buildCorridorOffsets does, so pixels of equal depth
            // get equal light. The clamp must precede the cast, which is undefined outside the
            // byte range.
            float light = lightNumerator / (std::max(ax, ay) + lightAdd);
            // NaN and negative values (a negative lightAdd) give black.
            light = light > 255.0f ? 255.0f : (light > 0.0f ? light : 0.0f);
            *bytes++ = static_cast<std::uint8_t>(light);
        }
    }
}

WindowCell orbitWindowCell(const TunnelWindow& window, std::int32_t i, float s) {
    const OrbitParams params{0.0f, 0.0f, 0.0f, 0.25f, window.spacing};
    const OrbitPosition p = orbitPoint(params, i, s);
    return {truncateClamped(p.y * window.scaleY + window.centreY),
            truncateClamped(p.x * window.scaleX + window.centreX)};
}

std::int32_t orbitWindowIndex(const TunnelWindow& window, std::int32_t i, float s) {
    const WindowCell cell = orbitWindowCell(window, i, s);
    // Unsigned arithmetic lets an unclamped cell wrap instead of overflowing: row -1, column 5 and
    // stride 640 give -635.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(cell.row) *
                                         static_cast<std::uint32_t>(window.stride) +
                                     static_cast<std::uint32_t>(cell.column));
}

std::int32_t clampedWindowIndex(const TunnelWindow& window, std::int32_t i, float s, int width,
                                int height) {
    const WindowCell cell = orbitWindowCell(window, i, s);
    // The limit is height itself, not height - 1: a window starting there ends on the last row of
    // the double-height table. The same holds for width.
    const std::int32_t row = std::clamp(cell.row, 0, height);
    const std::int32_t column = std::clamp(cell.column, 0, width);
    return row * window.stride + column;
}

std::uint32_t mapEntryMask(std::size_t mapTexels) {
    std::size_t blocks = mapTexels / kTexelsPerBlock;
    if (blocks == 0) {
        return 0xFFFFu;
    }
    // An entry has 16 block bits, so blocks past 65536 can't be addressed.
    blocks = std::min<std::size_t>(blocks, 65536);
    std::size_t power = 1;
    // A power of two makes the mask one unbroken run of ones: 3 blocks give power 2 and mask
    // 0x1FFFF, so block 2 wraps to block 0.
    while (power * 2 <= blocks) {
        power *= 2;
    }
    return static_cast<std::uint32_t>(power * kTexelsPerBlock - 1);
}

}  // namespace halvane
