#include "components/LayerKernelsSse2.h"

#include <emmintrin.h>

#include "components/LayerKernelsScalar.h"

namespace halvane::sse2 {

namespace {

constexpr int kIndexBlock = 256;

}  // namespace

void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value) {
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(value) << 24));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* p = reinterpret_cast<__m128i*>(pixels + i);
        _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(p), keep), alpha));
    }
    scalar::setAlphaBytes(pixels + i, count - i, value);
}

void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count) {
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i));
        // Byte b becomes the word b << 8, then the dword b << 24.
        const __m128i lo = _mm_unpacklo_epi8(zero, a);
        const __m128i hi = _mm_unpackhi_epi8(zero, a);
        const __m128i parts[4] = {_mm_unpacklo_epi16(zero, lo), _mm_unpackhi_epi16(zero, lo),
                                  _mm_unpacklo_epi16(zero, hi), _mm_unpackhi_epi16(zero, hi)};
        for (int k = 0; k < 4; ++k) {
            auto* p = reinterpret_cast<__m128i*>(pixels + i + 4 * k);
            _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(p), keep), parts[k]));
        }
    }
    scalar::copyAlphaBytes(pixels + i, alpha + i, count - i);
}

void scaleDownHalf(PixelView32 dst, ConstPixelView32 src) {
    // Each colour channel divided by 4 on its own; alpha dropped.
    const __m128i mask = _mm_set1_epi32(0x3F3F3F);
    auto quarters = [mask](const std::uint32_t* p) {
        return _mm_and_si128(
            _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), 2), mask);
    };
    const int w4 = dst.width & ~3;
    for (int y = 0; y < dst.height; ++y) {
        const std::uint32_t* top = src.row(2 * y);
        const std::uint32_t* bottom = src.row(2 * y + 1);
        std::uint32_t* out = dst.row(y);
        // Four outputs from eight source pixels of each row. In place, the
        // outputs land at or before the pixels already read for them.
        for (int x = 0; x < w4; x += 4) {
            const __m128i a = _mm_add_epi32(quarters(top + 2 * x), quarters(bottom + 2 * x));
            const __m128i b =
                _mm_add_epi32(quarters(top + 2 * x + 4), quarters(bottom + 2 * x + 4));
            const __m128 af = _mm_castsi128_ps(a);
            const __m128 bf = _mm_castsi128_ps(b);
            const __m128i even = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(3, 1, 3, 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_add_epi32(even, odd));
        }
        // The last columns of the row.
        if (w4 < dst.width) {
            scalar::scaleDownHalf(
                PixelView32{out + w4, dst.width - w4, 1, dst.stride},
                ConstPixelView32(top + 2 * w4, src.width - 2 * w4, 2, src.stride));
        }
    }
}

// The 8-bit inputs never share memory with the 32-bit target or table (they
// are layers of another kind); the target may be the table itself.
void combineThroughLut(std::uint32_t* dst, const std::uint8_t* __restrict picture,
                       const std::uint8_t* __restrict light, const std::uint32_t* lut, int count) {
    alignas(16) std::uint16_t index[kIndexBlock];
    int i = 0;
    for (; i + kIndexBlock <= count; i += kIndexBlock) {
        for (int k = 0; k < kIndexBlock; k += 16) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i + k));
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(light + i + k));
            // Word k = light byte k << 8 | picture byte k.
            _mm_store_si128(reinterpret_cast<__m128i*>(index + k), _mm_unpacklo_epi8(p, l));
            _mm_store_si128(reinterpret_cast<__m128i*>(index + k + 8), _mm_unpackhi_epi8(p, l));
        }
        std::uint32_t* out = dst + i;
        for (int k = 0; k < kIndexBlock; ++k) {
            out[k] = lut[index[k]];
        }
    }
    scalar::combineThroughLut(dst + i, picture + i, light + i, lut, count - i);
}

}  // namespace halvane::sse2
