#pragma once

// Vector loops shared by the SSE2 and AVX2 span operations. V is a pack of
// V::kLanes pixels with the lane operators of PixelOps.h and static load,
// store and broadcast. The loops handle whole packs only and return how many
// pixels they did; each caller finishes the remainder with a narrower path.
// Everything here is a template, so a variant file compiled for a wider
// instruction set instantiates it only with its own (internal) pack type.

#include <cstdint>

namespace halvane::kernels {

// Two packs per pass so two independent chains overlap; src may equal dst.
template <typename V, typename Op>
int blendRowPacks(std::uint32_t* dst, const std::uint32_t* src, int count, Op op) {
    constexpr int n = V::kLanes;
    int i = 0;
    for (; i + 2 * n <= count; i += 2 * n) {
        const V s0 = V::load(src + i), s1 = V::load(src + i + n);
        const V d0 = V::load(dst + i), d1 = V::load(dst + i + n);
        V::store(dst + i, op(s0, d0));
        V::store(dst + i + n, op(s1, d1));
    }
    if (i + n <= count) {
        V::store(dst + i, op(V::load(src + i), V::load(dst + i)));
        i += n;
    }
    return i;
}

template <typename V, typename Op>
int blendConstantPacks(std::uint32_t* dst, std::uint32_t colour, int count, Op op) {
    constexpr int n = V::kLanes;
    const V c = V::broadcast(colour);
    int i = 0;
    for (; i + 2 * n <= count; i += 2 * n) {
        const V d0 = V::load(dst + i), d1 = V::load(dst + i + n);
        V::store(dst + i, op(c, d0));
        V::store(dst + i + n, op(c, d1));
    }
    if (i + n <= count) {
        V::store(dst + i, op(c, V::load(dst + i)));
        i += n;
    }
    return i;
}

// Byte-wise operation over 4 registers per pass (B::kBytes bytes each), then
// single registers; returns the bytes done.
template <typename B, typename Op>
int bytePacks(std::uint8_t* dst, const std::uint8_t* src, int byteCount, Op op) {
    constexpr int n = B::kBytes;
    int i = 0;
    for (; i + 4 * n <= byteCount; i += 4 * n) {
        const auto r0 = op(B::load(dst + i), B::load(src + i));
        const auto r1 = op(B::load(dst + i + n), B::load(src + i + n));
        const auto r2 = op(B::load(dst + i + 2 * n), B::load(src + i + 2 * n));
        const auto r3 = op(B::load(dst + i + 3 * n), B::load(src + i + 3 * n));
        B::store(dst + i, r0);
        B::store(dst + i + n, r1);
        B::store(dst + i + 2 * n, r2);
        B::store(dst + i + 3 * n, r3);
    }
    for (; i + n <= byteCount; i += n)
        B::store(dst + i, op(B::load(dst + i), B::load(src + i)));
    return i;
}

}  // namespace halvane::kernels
