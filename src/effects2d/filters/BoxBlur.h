#pragma once

#include <cstdint>
#include <memory>

namespace halvane {

// Box blur with running channel sums and a division table, so a pixel costs
// the same at any radius. The window of output x is the 2n source pixels
// x - n .. x + n - 1 of the same row (or column), wrapping at the ends.
struct BoxBlurState {
    static constexpr int kMaxRadius = 64;
    // Largest channel sum of a window, 510 * 64, plus one.
    static constexpr int kTableSize = 510 * kMaxRadius + 1;

    // Radius 4 and its table; the column sums of the vertical pass are
    // allocated here too, and with sharedLayers a copy of the source for
    // targets that are their own source.
    BoxBlurState(int width, int height, bool sharedLayers = false);

    // Radius n clamped to 1 .. 64; entry k = k / 2n.
    void setRadius(int n);

    // Horizontal pass: W x H pixels written contiguously into target, the
    // source advancing by sourceWidth per row. Vertical pass over the same
    // region. Every pass reads an unchanged source: when the source memory
    // overlaps the target it is first copied (the running sums would
    // otherwise take back pixels already blurred, and leave the table). Each
    // runs the SSE2 pass.
    void blurRows(std::uint32_t* target, const std::uint32_t* source, int sourceWidth);
    void blurColumns(std::uint32_t* target, const std::uint32_t* source, int sourceWidth);

    std::int32_t width;
    std::int32_t height;
    std::int32_t radius = 0;
    std::unique_ptr<std::int32_t[]> table;
    // Per column of the vertical pass: blue, green, red sums.
    std::unique_ptr<std::int32_t[]> columnSums;
    // The same as four 16-bit lanes (blue, green, red, alpha) per column.
    std::unique_ptr<std::uint16_t[]> laneSums;
    // W x H copy of the source when it shares memory with the target.
    std::unique_ptr<std::uint32_t[]> sourceCopy;
    // k / 2n = ((k * divisorMultiplier) >> 16) >> divisorShift.
    std::uint16_t divisorMultiplier = 0;
    std::int32_t divisorShift = 0;

private:
    // The source to read: itself, or its copy (stride W) when it overlaps the
    // target.
    const std::uint32_t* unshared(const std::uint32_t* target, const std::uint32_t* source,
                                  int& sourceWidth);
};

// The passes over a source that does not overlap the target, all giving the
// same pixels. The reference: running sums and the division table, and one
// window at a time straight from the definition (no running sums).
namespace scalar {
void blurRows(const BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
              int sourceWidth);
void blurColumns(BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
                 int sourceWidth);
void blurRowsDirect(const BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
                    int sourceWidth);
void blurColumnsDirect(const BoxBlurState& state, std::uint32_t* target,
                       const std::uint32_t* source, int sourceWidth);
}  // namespace scalar

// The channel sums of a window fit 16-bit lanes, and k / 2n is a
// multiply-high and a shift that equals the table for every k up to 510n;
// the vertical pass runs four columns at a time. A window longer than the
// line goes to the scalar pass.
namespace sse2 {
void blurRows(const BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
              int sourceWidth);
void blurColumns(BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
                 int sourceWidth);
}  // namespace sse2

}  // namespace halvane
