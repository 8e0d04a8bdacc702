#include "components/LayerKernels.h"

#include <emmintrin.h>

namespace halvane {

namespace {

// Each colour channel divided by 4 on its own; alpha dropped.
constexpr std::uint32_t kQuarterMask = 0x3F3F3F;

inline std::uint32_t quarter(std::uint32_t p) {
    return (p >> 2) & kQuarterMask;
}

inline std::uint32_t boxPixel(const std::uint32_t* top, const std::uint32_t* bottom, int x) {
    return quarter(top[2 * x]) + quarter(top[2 * x + 1]) + quarter(bottom[2 * x]) +
           quarter(bottom[2 * x + 1]);
}

}  // namespace

namespace scalar {

void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value) {
    const std::uint32_t alpha = static_cast<std::uint32_t>(value) << 24;
    for (int i = 0; i < count; ++i) {
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | alpha;
    }
}

void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count) {
    for (int i = 0; i < count; ++i) {
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha[i]) << 24);
    }
}

void scaleDownHalf(std::uint32_t* dst, const std::uint32_t* src, int sw, int sh) {
    const int w = sw / 2;
    const int h = sh / 2;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* top = src + static_cast<std::ptrdiff_t>(2 * y) * sw;
        const std::uint32_t* bottom = top + sw;
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * sw;
        for (int x = 0; x < w; ++x) {
            out[x] = boxPixel(top, bottom, x);
        }
    }
}

}  // namespace scalar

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

void scaleDownHalf(std::uint32_t* dst, const std::uint32_t* src, int sw, int sh) {
    const int w = sw / 2;
    const int h = sh / 2;
    const __m128i mask = _mm_set1_epi32(static_cast<int>(kQuarterMask));
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* top = src + static_cast<std::ptrdiff_t>(2 * y) * sw;
        const std::uint32_t* bottom = top + sw;
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * sw;
        int x = 0;
        // Four outputs from eight source pixels of each row. In place, the
        // outputs land at or before the pixels already read for them.
        for (; x + 4 <= w; x += 4) {
            auto load = [&](const std::uint32_t* p) {
                return _mm_and_si128(
                    _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), 2), mask);
            };
            const __m128i a = _mm_add_epi32(load(top + 2 * x), load(bottom + 2 * x));
            const __m128i b = _mm_add_epi32(load(top + 2 * x + 4), load(bottom + 2 * x + 4));
            const __m128 af = _mm_castsi128_ps(a);
            const __m128 bf = _mm_castsi128_ps(b);
            const __m128i even = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(3, 1, 3, 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_add_epi32(even, odd));
        }
        for (; x < w; ++x) {
            out[x] = boxPixel(top, bottom, x);
        }
    }
}

}  // namespace halvane
