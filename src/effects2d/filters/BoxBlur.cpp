#include "effects2d/filters/BoxBlur.h"

#include <emmintrin.h>

#include <algorithm>

namespace halvane {

namespace {

// 0x00RRGGBB from the three table entries of the channel sums.
inline std::uint32_t pack(const std::int32_t* table, std::int32_t b, std::int32_t g,
                          std::int32_t r) {
    return static_cast<std::uint32_t>(table[b]) | static_cast<std::uint32_t>(table[g]) << 8 |
           static_cast<std::uint32_t>(table[r]) << 16;
}

struct Sums {
    std::int32_t b = 0, g = 0, r = 0;
    void add(std::uint32_t p) {
        b += p & 0xFF;
        g += (p >> 8) & 0xFF;
        r += (p >> 16) & 0xFF;
    }
    void sub(std::uint32_t p) {
        b -= p & 0xFF;
        g -= (p >> 8) & 0xFF;
        r -= (p >> 16) & 0xFF;
    }
};

// One line of `count` pixels `step` apart, output `outStep` apart. The window
// of x is x - n .. x + n - 1, wrapped. When 2n fits the line the wrapped
// indices are split into three stretches so no index needs a test.
void blurLine(std::uint32_t* out, std::ptrdiff_t outStep, const std::uint32_t* in,
              std::ptrdiff_t step, int count, int n, const std::int32_t* table) {
    Sums s;
    if (2 * n <= count) {
        for (int x = 0; x < n; ++x) {
            s.add(in[x * step]);
            s.add(in[(count - n + x) * step]);
        }
        int x = 0;
        for (; x < n; ++x) {
            out[x * outStep] = pack(table, s.b, s.g, s.r);
            s.add(in[(x + n) * step]);
            s.sub(in[(count - n + x) * step]);
        }
        for (; x < count - n; ++x) {
            out[x * outStep] = pack(table, s.b, s.g, s.r);
            s.add(in[(x + n) * step]);
            s.sub(in[(x - n) * step]);
        }
        for (; x < count; ++x) {
            out[x * outStep] = pack(table, s.b, s.g, s.r);
            s.add(in[(x + n - count) * step]);
            s.sub(in[(x - n) * step]);
        }
        return;
    }
    // A window longer than the line wraps more than once.
    auto wrap = [count](int i) { return ((i % count) + count) % count; };
    for (int j = -n; j < n; ++j) {
        s.add(in[wrap(j) * step]);
    }
    for (int x = 0; x < count; ++x) {
        out[x * outStep] = pack(table, s.b, s.g, s.r);
        s.add(in[wrap(x + n) * step]);
        s.sub(in[wrap(x - n) * step]);
    }
}

// The sum of one window, straight from the definition.
std::uint32_t windowAt(const std::uint32_t* in, std::ptrdiff_t step, int count, int x, int n,
                       const std::int32_t* table) {
    Sums s;
    for (int j = x - n; j < x + n; ++j) {
        s.add(in[(((j % count) + count) % count) * step]);
    }
    return pack(table, s.b, s.g, s.r);
}

}  // namespace

BoxBlurState::BoxBlurState(int w, int h, bool sharedLayers)
    : width(w),
      height(h),
      table(new std::int32_t[kTableSize]),
      columnSums(new std::int32_t[static_cast<std::size_t>(3) * w]),
      laneSums(new std::uint16_t[static_cast<std::size_t>(4) * w]) {
    if (sharedLayers) {
        sourceCopy.reset(new std::uint32_t[static_cast<std::size_t>(w) * h]);
    }
    setRadius(4);
}

void BoxBlurState::setRadius(int n) {
    n = std::clamp(n, 1, kMaxRadius);
    if (n == radius) {
        return;
    }
    radius = n;
    // Entry k = k / 2n, the window mean. A table of trunc(k * float(1 / 2n))
    // would be the same except at exact multiples for the twelve radii whose
    // float reciprocal rounds down (25, 29, 31, ...), where a uniform picture
    // would lose one level per channel.
    const int span = 2 * n;
    for (int q = 0, k = 0; k <= 510 * n; ++q) {
        for (int j = 0; j < span && k <= 510 * n; ++j, ++k) {
            table[k] = q & 255;
        }
    }
    // With 2^j <= 2n < 2^(j+1), a multiplier ceil(2^(16+p) / 2n) below 2^16
    // and p = j (j - 1 for a power of two) is exact for k <= 255 * 2n.
    int j = 0;
    while ((2 << j) <= span) {
        ++j;
    }
    divisorShift = (span == (1 << j)) ? j - 1 : j;
    divisorMultiplier = static_cast<std::uint16_t>(((1u << (16 + divisorShift)) + span - 1) / span);
}

const std::uint32_t* BoxBlurState::unshared(const std::uint32_t* target,
                                            const std::uint32_t* source, int& sourceWidth) {
    const std::uint32_t* sourceEnd =
        source + static_cast<std::ptrdiff_t>(height - 1) * sourceWidth + width;
    const std::uint32_t* targetEnd = target + static_cast<std::ptrdiff_t>(height) * width;
    if (sourceEnd <= target || targetEnd <= source) {
        return source;
    }
    if (!sourceCopy) {
        // Only for callers that did not say so at construction.
        sourceCopy.reset(new std::uint32_t[static_cast<std::size_t>(width) * height]);
    }
    for (int y = 0; y < height; ++y) {
        std::copy(source + static_cast<std::ptrdiff_t>(y) * sourceWidth,
                  source + static_cast<std::ptrdiff_t>(y) * sourceWidth + width,
                  sourceCopy.get() + static_cast<std::ptrdiff_t>(y) * width);
    }
    sourceWidth = width;
    return sourceCopy.get();
}

void BoxBlurState::blurRowsScalar(std::uint32_t* target, const std::uint32_t* source,
                                  int sourceWidth) {
    source = unshared(target, source, sourceWidth);
    for (int y = 0; y < height; ++y) {
        blurLine(target + static_cast<std::ptrdiff_t>(y) * width, 1,
                 source + static_cast<std::ptrdiff_t>(y) * sourceWidth, 1, width, radius,
                 table.get());
    }
}

void BoxBlurState::blurColumnsScalar(std::uint32_t* target, const std::uint32_t* source,
                                     int sourceWidth) {
    source = unshared(target, source, sourceWidth);
    const int n = radius;
    const std::int32_t* t = table.get();
    if (2 * n > height) {
        for (int x = 0; x < width; ++x) {
            blurLine(target + x, width, source + x, sourceWidth, height, n, t);
        }
        return;
    }
    // Row by row with one running sum per column: each column sees the same
    // reads and writes, in the same order, as a pass down that column alone.
    std::int32_t* sums = columnSums.get();
    auto row = [&](int y) { return source + static_cast<std::ptrdiff_t>(y) * sourceWidth; };
    std::fill(sums, sums + 3 * width, 0);
    for (int j = 0; j < n; ++j) {
        for (const int y : {j, height - n + j}) {
            const std::uint32_t* in = row(y);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = in[x];
                sums[3 * x] += p & 0xFF;
                sums[3 * x + 1] += (p >> 8) & 0xFF;
                sums[3 * x + 2] += (p >> 16) & 0xFF;
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        const int entering = y + n < height ? y + n : y + n - height;
        const int leaving = y - n >= 0 ? y - n : y - n + height;
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * width;
        const std::uint32_t* add = row(entering);
        const std::uint32_t* sub = row(leaving);
        for (int x = 0; x < width; ++x) {
            std::int32_t* s = sums + 3 * x;
            out[x] = pack(t, s[0], s[1], s[2]);
            const std::uint32_t a = add[x];
            const std::uint32_t d = sub[x];
            s[0] += static_cast<std::int32_t>(a & 0xFF) - static_cast<std::int32_t>(d & 0xFF);
            s[1] += static_cast<std::int32_t>((a >> 8) & 0xFF) -
                    static_cast<std::int32_t>((d >> 8) & 0xFF);
            s[2] += static_cast<std::int32_t>((a >> 16) & 0xFF) -
                    static_cast<std::int32_t>((d >> 16) & 0xFF);
        }
    }
}

namespace {

// Four 16-bit channel lanes of one pixel (low 64 bits).
inline __m128i lanesOf(std::uint32_t p) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}

// Channel sums to 0x00RRGGBB pixels: the exact k / 2n of every lane.
inline __m128i divideLanes(__m128i sums, __m128i multiplier, __m128i shift) {
    return _mm_srl_epi16(_mm_mulhi_epu16(sums, multiplier), shift);
}

}  // namespace

void BoxBlurState::blurRows(std::uint32_t* target, const std::uint32_t* source, int sourceWidth) {
    source = unshared(target, source, sourceWidth);
    const int n = radius, w = width;
    if (2 * n > w) {
        blurRowsScalar(target, source, sourceWidth);
        return;
    }
    const __m128i multiplier = _mm_set1_epi16(static_cast<short>(divisorMultiplier));
    const __m128i shift = _mm_cvtsi32_si128(divisorShift);
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = source + static_cast<std::ptrdiff_t>(y) * sourceWidth;
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * w;
        __m128i sums = zero;
        for (int x = 0; x < n; ++x) {
            sums = _mm_add_epi16(sums, _mm_add_epi16(lanesOf(in[x]), lanesOf(in[w - n + x])));
        }
        // The same order as the scalar pass: write x, then read x + n and x - n.
        auto step = [&](int x, int entering, int leaving) {
            const __m128i q = _mm_packus_epi16(divideLanes(sums, multiplier, shift), zero);
            out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(q)) & 0x00FFFFFFu;
            sums = _mm_sub_epi16(_mm_add_epi16(sums, lanesOf(in[entering])), lanesOf(in[leaving]));
        };
        int x = 0;
        for (; x < n; ++x) {
            step(x, x + n, w - n + x);
        }
        for (; x < w - n; ++x) {
            step(x, x + n, x - n);
        }
        for (; x < w; ++x) {
            step(x, x + n - w, x - n);
        }
    }
}

void BoxBlurState::blurColumns(std::uint32_t* target, const std::uint32_t* source,
                               int sourceWidth) {
    source = unshared(target, source, sourceWidth);
    const int n = radius, w = width, h = height;
    if (2 * n > h) {
        blurColumnsScalar(target, source, sourceWidth);
        return;
    }
    const __m128i multiplier = _mm_set1_epi16(static_cast<short>(divisorMultiplier));
    const __m128i shift = _mm_cvtsi32_si128(divisorShift);
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
    std::uint16_t* sums = laneSums.get();
    auto row = [&](int y) { return source + static_cast<std::ptrdiff_t>(y) * sourceWidth; };
    const int wide = w & ~3;
    std::fill(sums, sums + 4 * static_cast<std::ptrdiff_t>(w), std::uint16_t{0});
    for (int j = 0; j < n; ++j) {
        for (const int y : {j, h - n + j}) {
            const std::uint32_t* in = row(y);
            int x = 0;
            for (; x < wide; x += 4) {
                __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * x);
                const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
                _mm_storeu_si128(s, _mm_add_epi16(_mm_loadu_si128(s), _mm_unpacklo_epi8(p, zero)));
                _mm_storeu_si128(s + 1,
                                 _mm_add_epi16(_mm_loadu_si128(s + 1), _mm_unpackhi_epi8(p, zero)));
            }
            for (; x < w; ++x) {
                __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * x);
                _mm_storel_epi64(s, _mm_add_epi16(_mm_loadl_epi64(s), lanesOf(in[x])));
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* add = row(y + n < h ? y + n : y + n - h);
        const std::uint32_t* sub = row(y - n >= 0 ? y - n : y - n + h);
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * w;
        int x = 0;
        for (; x < wide; x += 4) {
            __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * x);
            __m128i lo = _mm_loadu_si128(s);
            __m128i hi = _mm_loadu_si128(s + 1);
            const __m128i q = _mm_packus_epi16(divideLanes(lo, multiplier, shift),
                                               divideLanes(hi, multiplier, shift));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_and_si128(q, colourMask));
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + x));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sub + x));
            lo = _mm_sub_epi16(_mm_add_epi16(lo, _mm_unpacklo_epi8(a, zero)),
                               _mm_unpacklo_epi8(d, zero));
            hi = _mm_sub_epi16(_mm_add_epi16(hi, _mm_unpackhi_epi8(a, zero)),
                               _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(s, lo);
            _mm_storeu_si128(s + 1, hi);
        }
        for (; x < w; ++x) {
            __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * x);
            __m128i lanes = _mm_loadl_epi64(s);
            const __m128i q = _mm_packus_epi16(divideLanes(lanes, multiplier, shift), zero);
            out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(q)) & 0x00FFFFFFu;
            lanes = _mm_sub_epi16(_mm_add_epi16(lanes, lanesOf(add[x])), lanesOf(sub[x]));
            _mm_storel_epi64(s, lanes);
        }
    }
}

void BoxBlurState::blurRowsReference(std::uint32_t* target, const std::uint32_t* source,
                                     int sourceWidth) const {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            target[y * width + x] = windowAt(source + static_cast<std::ptrdiff_t>(y) * sourceWidth,
                                             1, width, x, radius, table.get());
        }
    }
}

void BoxBlurState::blurColumnsReference(std::uint32_t* target, const std::uint32_t* source,
                                        int sourceWidth) const {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            target[y * width + x] =
                windowAt(source + x, sourceWidth, height, y, radius, table.get());
        }
    }
}

}  // namespace halvane
