/*
 * Runs the sample kernels on 128-bit registers, eight samples or four stereo frames per turn, with
 * unaligned loads and stores so buffers need no special alignment. Each loop stops while a full
 * group still fits, then hands the rest to the scalar version, which continues from the same index
 * or position. The results must not depend on where that split falls.
 */
#include "sound/SampleOpsSse2.h"

#include <emmintrin.h>

#include "sound/SampleOpsScalar.h"

namespace halvane::sse2 {

void applyGain(std::int16_t* samples, std::size_t count, int gainQ15) {
    // Unity leaves every sample as it is, and 32768 does not fit a 16-bit lane.
    if (gainQ15 >= 32768) {
        return;
    }
    // 16 x 16 -> 32-bit products from the low and high halves, then >> 15.
    const __m128i gain = _mm_set1_epi16(static_cast<short>(gainQ15));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
        // mullo gives the low 16 bits of each product and mulhi the signed high 16; interleaving
        // them rebuilds the full 32-bit products. For sample -3 at gain 16384 that is -49152, and
        // the shift gives -2, as in the scalar code.
        __m128i lo = _mm_mullo_epi16(s, gain);
        __m128i hi = _mm_mulhi_epi16(s, gain);
        __m128i p0 = _mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 15);
        __m128i p1 = _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 15);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + i), _mm_packs_epi32(p0, p1));
    }
    scalar::applyGain(samples + i, count - i, gainQ15);
}

void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // The signed saturating add clamps as the scalar code does: 30000 + 10000 gives 32767.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epi16(a, b));
    }
    scalar::mixSaturate(dst + i, src + i, count - i);
}

void floatToInt16(const float* src, std::int16_t* dst, std::size_t count) {
    const __m128 scale = _mm_set1_ps(32767.0f);
    const __m128 high = _mm_set1_ps(32767.0f);
    const __m128 low = _mm_set1_ps(-32768.0f);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128 a = _mm_mul_ps(_mm_loadu_ps(src + i), scale);
        __m128 b = _mm_mul_ps(_mm_loadu_ps(src + i + 4), scale);
        // min then max: a NaN lane takes the bound (minps returns its second
        // operand), as the scalar version does.
        a = _mm_max_ps(_mm_min_ps(a, high), low);
        b = _mm_max_ps(_mm_min_ps(b, high), low);
        // The conversion follows the processor's rounding mode, nearest even by default, like
        // lrintf in the scalar tail. Packing puts the four results of `a` before those of `b`,
        // which keeps the sample order.
        const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), packed);
    }
    scalar::floatToInt16(src + i, dst + i, count - i);
}

namespace {

// Source frames i and i + 1 of the output at `position` in the low half:
// [L(i) R(i) L(i+1) R(i+1)].
inline __m128i framePair(const std::int16_t* src, std::uint64_t position) {
    const std::size_t i = static_cast<std::size_t>(position >> 32) * 2;
    // Loads exactly 8 bytes, the two frames the interpolation needs, so nothing after frame i + 1
    // is read.
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
}

inline short fraction(std::uint64_t position) {
    // At most 16383, and 16384 - f is at most 16384, so both weights fit a signed 16-bit lane.
    return static_cast<short>((position >> 18) & 0x3fff);
}

}  // namespace

std::uint64_t resampleLinear(const std::int16_t* src, std::int16_t* dst, int frameCount,
                             std::uint64_t position, std::uint64_t step) {
    constexpr int kShuffle = _MM_SHUFFLE(3, 1, 2, 0);  // L0 R0 L1 R1 -> L0 L1 R0 R1
    int k = 0;
    for (; k + 4 <= frameCount; k += 4) {
        const std::uint64_t p0 = position;
        const std::uint64_t p1 = p0 + step;
        const std::uint64_t p2 = p1 + step;
        const std::uint64_t p3 = p2 + step;
        // Already the position of the fifth output, where the next turn or the scalar tail takes
        // over.
        position = p3 + step;
        __m128i x01 = _mm_unpacklo_epi64(framePair(src, p0), framePair(src, p1));
        __m128i x23 = _mm_unpacklo_epi64(framePair(src, p2), framePair(src, p3));
        // madd multiplies and adds neighbouring lanes, so the two samples of one channel must sit
        // side by side. The low and high shuffles each reorder one output frame.
        x01 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x01, kShuffle), kShuffle);
        x23 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x23, kShuffle), kShuffle);
        const short f0 = fraction(p0);
        const short f1 = fraction(p1);
        const short f2 = fraction(p2);
        const short f3 = fraction(p3);
        // _mm_set_epi16 takes the highest lane first, so the f0 weights, written last, land under
        // the frames of p0. Each pair puts 16384 - f on frame i and f on frame i + 1.
        const __m128i w01 =
            _mm_set_epi16(f1, static_cast<short>(16384 - f1), f1, static_cast<short>(16384 - f1),
                          f0, static_cast<short>(16384 - f0), f0, static_cast<short>(16384 - f0));
        const __m128i w23 =
            _mm_set_epi16(f3, static_cast<short>(16384 - f3), f3, static_cast<short>(16384 - f3),
                          f2, static_cast<short>(16384 - f2), f2, static_cast<short>(16384 - f2));
        // Each 32-bit lane: a * (16384 - f) + b * f, then >> 14.
        const __m128i m01 = _mm_srai_epi32(_mm_madd_epi16(x01, w01), 14);
        const __m128i m23 = _mm_srai_epi32(_mm_madd_epi16(x23, w23), 14);
        // The 32-bit lanes are already in the order left, right, left, right, so packing yields
        // interleaved frames.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * k), _mm_packs_epi32(m01, m23));
    }
    return scalar::resampleLinear(src, dst + 2 * k, frameCount - k, position, step);
}

}  // namespace halvane::sse2
