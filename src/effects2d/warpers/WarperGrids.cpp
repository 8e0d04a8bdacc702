/*
 * Computes the node values of the animated grids: a rotation with zoom, waves laid over such a
 * rotation, a rippled plane in perspective and a swirl. Each fillGrid walks the nodes row by row
 * and writes 16.16 values, including the extra last column and row that close the final blocks.
 * The wave and swirl grids first fill tables of terms that depend on bx, by, their sum or their
 * difference alone, which keeps those sines and cosines out of the node loop. Coordinates may run
 * past the texture and wrap, while lights are held within a byte by clamping or by their weights.
 */
#include "effects2d/warpers/WarperGrids.h"

#include <cmath>

#include "effects2d/TruncateClamped.h"

namespace halvane {

namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTurn256 = 0.02454369260617026f;  // 2 pi / 256
constexpr float kTurn128 = 0.04908738521234052f;  // 2 pi / 128
// 2 pi / 1024: the rotation of WaveGrid repeats after 1024 units of t.
constexpr float kTurn1024 = 0.006135923151542565f;
constexpr float kFixed16 = 65536.0f;

}  // namespace

// Converts an already scaled value by keeping the low 32 bits of its whole part, so large
// coordinates wrap instead of saturating. For texel 40000 the input is 2621440000, too big for an
// int32, yet bits 16-23 still hold 40000 mod 256 = 64.
std::int32_t toFixed16(double x) {
    // The negated comparison also catches NaN, which fails every less-than test. The limit lies
    // below 2^63, so the cast to int64 is defined for all that pass.
    if (!(std::fabs(x) < 9.0e18)) {
        return 0;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(x)));
}

void RotozoomGrid::fillGrid(float) {
    // Whole steps in 1/256 texel per node; the sums wrap like the texture.
    const auto ux = static_cast<std::uint32_t>(truncateClamped(std::cos(angle) * zoom));
    // With angle 0 and zoom 2048, ux is 2048, or 8 texels per node and 1 texel per pixel. A larger
    // zoom value therefore shows the texture smaller.
    const auto vx = static_cast<std::uint32_t>(truncateClamped(std::sin(angle) * zoom));
    const auto uy = static_cast<std::uint32_t>(truncateClamped(std::cos(angle + kHalfPi) * zoom));
    const auto vy = static_cast<std::uint32_t>(truncateClamped(std::sin(angle + kHalfPi) * zoom));
    const auto ncx = static_cast<std::uint32_t>(centreX >> 3);
    const auto ncy = static_cast<std::uint32_t>(centreY >> 3);
    // Start values chosen so that node (ncx, ncy) lands on texel (0, 0). The centre snaps to whole
    // nodes: 320 and 325 both give node 40.
    std::uint32_t rowU = 0u - (ncx * ux + ncy * uy);
    std::uint32_t rowV = 0u - (ncx * vx + ncy * vy);
    GridNode* n = nodes.get();
    for (int by = 0; by <= blocksY; ++by) {
        std::uint32_t u = rowU;
        std::uint32_t v = rowV;
        for (int bx = 0; bx <= blocksX; ++bx) {
            // The 8 fraction bits become 16: a u of 256 turns into 65536, one texel.
            n->u = static_cast<std::int32_t>(u << 8);
            n->v = static_cast<std::int32_t>(v << 8);
            ++n;
            u += ux;
            v += vx;
        }
        rowU += uy;
        rowV += vy;
    }
}

// The centre is half the target counted in 8-pixel nodes, so a width of 640 gives node 40. Columns
// and rows take three floats per node. Both bx + by and bx - by have blocksX + blocksY + 1
// possible values, with two floats for each.
WaveGrid::WaveGrid(int w, int h)
    : GridWarper(w, h),
      centreNodeX(w >> 4),
      centreNodeY(h >> 4),
      columnTerms_(3 * static_cast<std::size_t>(blocksX + 1)),
      rowTerms_(3 * static_cast<std::size_t>(blocksY + 1)),
      sumTerms_(2 * static_cast<std::size_t>(blocksX + blocksY + 1)),
      differenceTerms_(2 * static_cast<std::size_t>(blocksX + blocksY + 1)) {}

void WaveGrid::fillGrid(float t) {
    const float k = kTurn256;
    const float k2 = kTurn128;
    const float phase = 256.0f * std::sin(t * kTurn1024);
    const float theta = phase * k;
    // Steps per node in 1/256 texel, swinging between -800 and 1600; a negative scale mirrors the
    // texture.
    const float scaleX = 1200.0f * std::cos(t * k) + 400.0f;
    const float scaleY = 1200.0f * std::sin((t + 321.0f) * k) + 400.0f;
    const float ux = std::cos(theta) * scaleX;
    const float vx = std::sin(theta) * scaleY;
    // 64 k is a quarter turn, so the row step stands at a right angle to the column step before
    // the two scales are applied.
    const float uy = std::cos(theta + 64.0f * k) * scaleX;
    const float vy = std::sin(theta + 64.0f * k) * scaleY;
    const auto cx = static_cast<float>(centreNodeX);
    const auto cy = static_cast<float>(centreNodeY);
    std::int32_t startU = truncateClamped(-(cx * ux) - cy * uy);
    std::int32_t startV = truncateClamped(-(cx * vx) - cy * vy);

    // Terms of one column, one row, bx + by and bx - by, once per frame.
    float* col = columnTerms_.data();
    // Waves over the texture coordinates use the node number, while the light waves use the pixel
    // position 8 * bx, so they repeat eight times as fast across the grid.
    for (int bx = 0; bx <= blocksX; ++bx) {
        col[3 * bx] = std::sin((static_cast<float>(bx) + t) * k);
        col[3 * bx + 1] = std::cos((static_cast<float>(bx) + t) * k);
        col[3 * bx + 2] = std::cos((static_cast<float>(8 * bx) + t) * k);
    }
    float* row = rowTerms_.data();
    for (int by = 0; by <= blocksY; ++by) {
        row[3 * by] = std::cos((static_cast<float>(by) + t) * k);
        row[3 * by + 1] = std::sin((static_cast<float>(by) + t) * k);
        row[3 * by + 2] = std::sin((static_cast<float>(8 * by) - t) * k);
    }
    float* sum = sumTerms_.data();
    for (int s = 0; s <= blocksX + blocksY; ++s) {
        sum[2 * s] = std::sin((static_cast<float>(s) + t) * k2);
        sum[2 * s + 1] = std::cos((static_cast<float>(8 * s) + t) * k);
    }
    // Index d + blocksY for d = bx - by.
    float* dif = differenceTerms_.data();
    // The offset keeps the index from going negative: with blocksY = 60 and blocksX = 80, d runs
    // from -60 to 80 and i from 0 to 140.
    for (int d = -blocksY; d <= blocksX; ++d) {
        const int i = d + blocksY;
        dif[2 * i] = std::cos((static_cast<float>(d) - t) * k2);
        dif[2 * i + 1] = std::sin((t - static_cast<float>(8 * d)) * k);
    }

    GridNode* n = nodes.get();
    for (int by = 0; by <= blocksY; ++by) {
        std::int32_t rowU = startU;
        std::int32_t rowV = startV;
        for (int bx = 0; bx <= blocksX; ++bx) {
            const float* c = col + 3 * bx;
            const float* r = row + 3 * by;
            const float* s = sum + 2 * (bx + by);
            const float* d = dif + 2 * (bx - by + blocksY);
            // The waves are in texels and rowU in 1/256 texel, hence the division before
            // everything is scaled to 16.16.
            n->u = toFixed16(
                (128.0f * s[0] + 64.0f * (c[0] + r[0]) + static_cast<float>(rowU) / 256.0f) *
                kFixed16);
            n->v = toFixed16(
                (128.0f * d[0] + 64.0f * (c[1] + r[1]) + static_cast<float>(rowV) / 256.0f) *
                kFixed16);
            // The weights add up to 3 * 32 + 31 = 127 around 128, so the light stays between 1 and
            // 255 and does not wrap in the 8-bit output.
            n->light = toFixed16((32.0f * (s[1] + c[2] + r[2]) + 31.0f * d[1] + 128.0f) * kFixed16);
            ++n;
            // The fraction is dropped at every step, so the order of additions matters: from 0
            // with a step of 6.7 the values are 6 and then 12, where a multiplication would give
            // 13.
            rowU = truncateClamped(static_cast<float>(rowU) + ux);
            rowV = truncateClamped(static_cast<float>(rowV) + vx);
        }
        startU = truncateClamped(static_cast<float>(startU) + uy);
        startV = truncateClamped(static_cast<float>(startV) + vy);
    }
}

PlaneGrid::PlaneGrid(int w, int h)
    : GridWarper(w, h),
      columnRipple_(static_cast<std::size_t>(blocksX + 1)),
      rowRipple_(static_cast<std::size_t>(blocksY + 1)) {
    // The ripple does not move: sin(p k) at every node column and row.
    for (int bx = 0; bx <= blocksX; ++bx) {
        // The ripple repeats every 32 nodes, or 256 pixels. It depends on position only, so the
        // constructor computes it once.
        columnRipple_[bx] = std::sin(static_cast<float>(8 * bx) * kTurn256);
    }
    for (int by = 0; by <= blocksY; ++by) {
        rowRipple_[by] = std::sin(static_cast<float>(8 * by) * kTurn256);
    }
}

// Turns the point (X, Y, 128) by a1 and then by a2, adds the ripple to its depth, and projects it
// by dividing by that depth plus 180. At t = 0 a node with X = Y = 0 lands on texel (128, 128).
void PlaneGrid::fillGrid(float t) {
    a1 = 0.007f * t;
    a2 = 0.005f * t;
    const float cos1 = std::cos(a1), sin1 = std::sin(a1);
    const float cos2 = std::cos(a2), sin2 = std::sin(a2);
    const float halfW = static_cast<float>(width) / 2.0f;
    const float halfH = static_cast<float>(height) / 2.0f;
    GridNode* n = nodes.get();
    for (int by = 0; by <= blocksY; ++by) {
        const float Y = halfH - static_cast<float>(8 * by);
        for (int bx = 0; bx <= blocksX; ++bx) {
            const float X = halfW - static_cast<float>(8 * bx);
            const float P1 = cos1 * X + sin1 * 128.0f;
            const float Q = cos1 * 128.0f - sin1 * X;
            const float Zr = Q * cos2 - Y * sin2;
            const float P2 = Q * sin2 + Y * cos2;
            const float Dz = Zr + 12.5f * (columnRipple_[bx] + rowRipple_[by]);
            std::int32_t light = truncateClamped(0.6f * Dz + 64.0f);
            // Clamped before the scaling because the renderer keeps only the low byte of the
            // integer part; a light of 260 would otherwise show as 4.
            light = light < 0 ? 0 : (light > 255 ? 255 : light);
            n->light = light * 65536;
            const float D = Dz + 180.0f;
            // If D is zero the quotient is infinite or NaN, and toFixed16 turns it into 0.
            n->u = toFixed16((400.0f * P1 / D + 128.0f) * kFixed16);
            n->v = toFixed16((400.0f * P2 / D + 128.0f) * kFixed16);
            ++n;
        }
    }
}

SwirlGrid::SwirlGrid(int w, int h)
    : GridWarper(w, h),
      columnTerms_(2 * static_cast<std::size_t>(blocksX + 1)),
      rowTerms_(2 * static_cast<std::size_t>(blocksY + 1)),
      sumTerms_(static_cast<std::size_t>(blocksX + blocksY + 1)),
      differenceTerms_(static_cast<std::size_t>(blocksX + blocksY + 1)) {}

void SwirlGrid::fillGrid(float t) {
    const float k = kTurn256;
    // With no blocks in a direction, the division 0 / 0 below gives NaN, which toFixed16 stores as
    // 0; no block is drawn from such a grid.
    const float nx = static_cast<float>(blocksX);
    const float ny = static_cast<float>(blocksY);
    const float cosT = std::cos(t), sinT = std::sin(t);
    // Moving centres as fractions of the grid, each staying between 0.25 and 0.75.
    const float cuX = 0.5f + 0.25f * std::cos(1.3f * t);
    const float cuY = 0.5f + 0.25f * std::cos(0.7f * t);
    const float cvX = 0.5f + 0.25f * std::sin(0.51f * t);
    const float cvY = 0.5f + 0.25f * std::sin(1.01f * t);

    float* col = columnTerms_.data();
    for (int bx = 0; bx <= blocksX; ++bx) {
        const float f = static_cast<float>(bx) / nx;
        // W2 of the column, and its light term cos((Px + t) k).
        col[2 * bx] = 50.0f * std::cos(9.0f * sinT * f) + 20.0f * std::sin(11.0f * sinT * f);
        col[2 * bx + 1] = std::cos((static_cast<float>(8 * bx) + t) * k);
    }
    float* row = rowTerms_.data();
    for (int by = 0; by <= blocksY; ++by) {
        const float fy = static_cast<float>(by);
        // W1 of the row, and its light term sin((Py - t) k).
        row[2 * by] =
            30.0f * std::cos(13.0f * fy * cosT / ny) + 40.0f * std::sin(7.0f * fy * cosT / ny);
        row[2 * by + 1] = std::sin((static_cast<float>(8 * by) - t) * k);
    }
    float* sum = sumTerms_.data();
    for (int s = 0; s <= blocksX + blocksY; ++s) {
        sum[s] = std::cos((static_cast<float>(8 * s) + t) * k);
    }
    // Index (by - bx) + blocksX: sin((t + Py - Px) k).
    float* dif = differenceTerms_.data();
    // Here the difference is by - bx, the opposite sign to WaveGrid, so the offset is blocksX:
    // with blocksX = 80, d = -80 lands at index 0.
    for (int d = -blocksX; d <= blocksY; ++d) {
        dif[d + blocksX] = std::sin((t + static_cast<float>(8 * d)) * k);
    }

    // Texture coordinates first, then the light, as two passes.
    GridNode* n = nodes.get();
    for (int by = 0; by <= blocksY; ++by) {
        const float fy = static_cast<float>(by) / ny;
        const float Py = static_cast<float>(8 * by);
        const float dy = 2.0f * (fy - cuY);
        const float W1 = row[2 * by];
        for (int bx = 0; bx <= blocksX; ++bx) {
            const float fx = static_cast<float>(bx) / nx;
            const float Px = static_cast<float>(8 * bx);
            const float dx = 2.0f * (fx - cuX);
            const float R = 22.627633998020084f * std::sqrt(dx * dx + dy * dy);
            n->u = toFixed16(((W1 + Px + 400.0f * cosT) * static_cast<float>(bx) / nx * cosT +
                              8.0f * (R + 10.0f * t)) *
                             kFixed16);
            // atan2 jumps between pi and -pi across one half-axis; the absolute value is pi on
            // both sides, so no seam appears there. The term adds at most 8 pi, about 25 texels.
            const float a = std::fabs(std::atan2(2.0f * (fy - cvX), 2.0f * (fx - cvY)));
            const float W2 = col[2 * bx];
            n->v = toFixed16(
                ((W2 + Py + 300.0f * sinT) * static_cast<float>(by) / ny * sinT + 8.0f * a) *
                kFixed16);
            ++n;
        }
    }
    n = nodes.get();
    for (int by = 0; by <= blocksY; ++by) {
        for (int bx = 0; bx <= blocksX; ++bx) {
            // Four waves of weight 31 around 128 keep the light between 4 and 252, so no clamp is
            // needed.
            const float light =
                (dif[by - bx + blocksX] + sum[bx + by] + col[2 * bx + 1] + row[2 * by + 1]) *
                    31.0f +
                128.0f;
            n->light = toFixed16(light * kFixed16);
            ++n;
        }
    }
}

}  // namespace halvane
