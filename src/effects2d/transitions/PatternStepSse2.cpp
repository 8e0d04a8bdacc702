/*
 * Runs the three transition fronts on groups of pixels: pattern bytes become lane masks that
 * choose between the old target pixel and the buffer pixel, and pixels on a glowing or soft front
 * get extra colour work. The hard front has its own sixteen-pixel loop. The other two share
 * forEachGroup, which passes groups of four to a vector lambda and the rest of a row to the
 * per-pixel functions of PatternFront.h. The edge rules therefore exist twice, and a change to one
 * must be made in the other.
 */
#include "effects2d/transitions/PatternStep.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "effects2d/transitions/PatternFront.h"

namespace halvane::sse2 {

using patternfront::addFrontPixel;
using patternfront::alphaFrontPixel;

namespace {

// Four pattern bytes as 32-bit lanes.
inline __m128i patternLanes(const std::uint8_t* p) {
    std::int32_t bytes;
    // memcpy reads exactly four bytes at any alignment, so the last group of a row does not read
    // past it.
    std::memcpy(&bytes, p, 4);
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zero widens the bytes unsigned: 200 stays 200, so the signed 32-bit
    // compares of the callers order the lanes correctly.
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
}

// Takes a where the mask is set and b elsewhere, bit by bit; a lane must be all ones or all zeros
// to come through whole.
inline __m128i select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Rows of four-pixel groups: group(p lanes, pattern, buffer, target) for
// whole groups, single(x) for the rest of each row.
template <typename Group, typename Single>
void forEachGroup(std::uint32_t* target, const PatternState& s, Group group, Single single) {
    for (int y = 0; y < s.height; ++y) {
        const std::uint8_t* p = s.patternPixels + static_cast<std::ptrdiff_t>(y) * s.width;
        const std::uint32_t* b = s.bufferPixels + static_cast<std::ptrdiff_t>(y) * s.bufferWidth;
        std::uint32_t* d = target + static_cast<std::ptrdiff_t>(y) * s.width;
        int x = 0;
        // Groups stop at the row end because the buffer's next row may start further on than the
        // target's.
        for (; x + 4 <= s.width; x += 4) {
            group(p + x, b + x, d + x);
        }
        for (; x < s.width; ++x) {
            single(static_cast<int>(p[x]), b[x], d[x]);
        }
    }
}

}  // namespace

void patternStepBool(std::uint32_t* target, const PatternState& s, int threshold) {
    const __m128i thr = _mm_set1_epi8(static_cast<char>(threshold & 0xFF));
    for (int y = 0; y < s.height; ++y) {
        const std::uint8_t* p = s.patternPixels + static_cast<std::ptrdiff_t>(y) * s.width;
        const std::uint32_t* b = s.bufferPixels + static_cast<std::ptrdiff_t>(y) * s.bufferWidth;
        std::uint32_t* d = target + static_cast<std::ptrdiff_t>(y) * s.width;
        int x = 0;
        // Sixteen pattern bytes a time: p <= thr where min(p, thr) == p; each
        // byte of the mask is widened to the pixel it selects.
        for (; x + 16 <= s.width; x += 16) {
            const __m128i pat = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
            // SSE2 compares bytes for greater-than as signed, which would take 200 for -56; the
            // unsigned minimum avoids that. With thr = 100, byte 100 equals its minimum and is
            // selected, while byte 200 is not.
            const __m128i m8 = _mm_cmpeq_epi8(_mm_min_epu8(pat, thr), pat);
            // Interleaving the mask with itself doubles each FF to FFFF here and to a full 32-bit
            // lane below.
            const __m128i m16[2] = {_mm_unpacklo_epi8(m8, m8), _mm_unpackhi_epi8(m8, m8)};
            for (int h = 0; h < 2; ++h) {
                const __m128i m32[2] = {_mm_unpacklo_epi16(m16[h], m16[h]),
                                        _mm_unpackhi_epi16(m16[h], m16[h])};
                for (int q = 0; q < 2; ++q) {
                    // First pixel of the quarter: h = 1, q = 0 covers pixels x + 8 .. x + 11.
                    const int i = x + 8 * h + 4 * q;
                    __m128i* dst = reinterpret_cast<__m128i*>(d + i);
                    const __m128i buf = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
                    const __m128i old = _mm_loadu_si128(dst);
                    _mm_storeu_si128(dst, _mm_or_si128(_mm_and_si128(m32[q], buf),
                                                       _mm_andnot_si128(m32[q], old)));
                }
            }
        }
        const int t8 = threshold & 0xFF;
        for (; x < s.width; ++x) {
            if (p[x] <= t8) {
                d[x] = b[x];
            }
        }
    }
}

void patternStepAdd(std::uint32_t* target, const PatternState& state, int thr, int radius) {
    const std::uint32_t* palette = state.palette;
    const __m128i above = _mm_set1_epi32(thr + radius);
    const __m128i below = _mm_set1_epi32(thr - radius);
    const __m128i threshold = _mm_set1_epi32(thr);
    // With the lowest bit of every byte cleared, a carry out of one byte lands in an empty bit of
    // the next and goes no further.
    const __m128i even = _mm_set1_epi32(static_cast<int>(0xFEFEFEFEu));
    const __m128i lowBits = _mm_set1_epi32(0x01010101);
    auto single = [=](int p, std::uint32_t b, std::uint32_t& d) {
        addFrontPixel(p, b, d, thr, radius, palette);
    };
    forEachGroup(
        target, state,
        [&](const std::uint8_t* pat, const std::uint32_t* buf, std::uint32_t* dst) {
            const __m128i p = patternLanes(pat);
            const __m128i keep = _mm_cmpgt_epi32(p, above);
            // A negative radius puts thr - r above thr + r: keeping wins.
            const __m128i copy = _mm_andnot_si128(keep, _mm_cmplt_epi32(p, below));
            if (_mm_movemask_epi8(keep) == 0xFFFF) {
                return;  // the front has not reached these four yet
            }
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
            __m128i out = select(copy, b, d);
            // The lanes neither kept nor copied: thr = 100 with radius 8 leaves bytes 92 .. 108.
            const __m128i front = _mm_andnot_si128(_mm_or_si128(keep, copy), _mm_set1_epi32(-1));
            if (_mm_movemask_epi8(front) != 0) {
                // Palette entries 128 + k of the four lanes (k clamped for the
                // lanes outside the front, whose result is not taken).
                alignas(16) std::int32_t k[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(k), _mm_sub_epi32(p, threshold));
                alignas(16) std::uint32_t glow[4];
                for (int i = 0; i < 4; ++i) {
                    // Without the clamp, byte 255 at thr = 20 would give k = 235 and read entry
                    // 363.
                    glow[i] = palette[128 + std::clamp(k[i], -128, 127)];
                }
                // The glow is added to the picture on its own side: the buffer where the front has
                // passed (k < 0), the old target from k = 0 up.
                const __m128i base =
                    select(_mm_cmplt_epi32(_mm_sub_epi32(p, threshold), _mm_setzero_si128()), b, d);
                // Mode 33 on the packed pixels (PixelOps.h).
                const __m128i sum = _mm_add_epi32(
                    _mm_and_si128(_mm_load_si128(reinterpret_cast<__m128i*>(glow)), even),
                    _mm_and_si128(base, even));
                const __m128i carries = _mm_and_si128(sum, lowBits);
                // A carry c becomes c - (c >> 7), which fills the byte below it: 200 + 100 leaves
                // 44 and a carry of 0x100, and 0x100 - 2 = 0xFE raises the 44 to 254. The top
                // byte's carry leaves the lane, so that byte wraps.
                const __m128i lit =
                    _mm_or_si128(sum, _mm_sub_epi32(carries, _mm_srli_epi32(carries, 7)));
                out = select(front, lit, out);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
        },
        single);
}

void patternStepAlpha(std::uint32_t* target, const PatternState& state, int thr) {
    const __m128i above = _mm_set1_epi32(thr);
    const __m128i below = _mm_set1_epi32(thr - 32);
    auto single = [thr](int p, std::uint32_t b, std::uint32_t& d) {
        alphaFrontPixel(p, b, d, thr);
    };
    forEachGroup(
        target, state,
        [&](const std::uint8_t* pat, const std::uint32_t* buf, std::uint32_t* dst) {
            const __m128i p = patternLanes(pat);
            const __m128i keep = _mm_cmpgt_epi32(p, above);
            const __m128i copy = _mm_cmplt_epi32(p, below);
            // movemask gives four bits per lane, so 0xFFFF means that all four pixels agree.
            const int kept = _mm_movemask_epi8(keep);
            const int copied = _mm_movemask_epi8(copy);
            if (kept == 0xFFFF) {
                return;
            }
            if (copied == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf)));
                return;
            }
            // No lane lies between the two limits, so a plain selection finishes the group without
            // any blending.
            if ((kept | copied) == 0xFFFF) {
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf));
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), select(copy, b, d));
                return;
            }
            // A group on the front: each pixel through its own render mode.
            for (int i = 0; i < 4; ++i) {
                // single repeats the full three-way test, so kept and copied pixels in a mixed
                // group also come out right, and thr - p stays within 0 .. 32 for the mode lookup.
                single(static_cast<int>(pat[i]), buf[i], dst[i]);
            }
        },
        single);
}

}  // namespace halvane::sse2
