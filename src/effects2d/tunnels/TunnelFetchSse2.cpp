#include "effects2d/tunnels/TunnelFetch.h"

#include <emmintrin.h>

#include <cstring>

namespace halvane::sse2 {

namespace {

// Bits 16-31 of e kept, add on bits 0-15.
inline std::uint32_t shifted(std::uint32_t e, std::uint32_t add) {
    return (e & 0xFFFF0000u) | ((e + add) & 0xFFFFu);
}

}  // namespace

// A 16-bit lane addition of (add & 0xFFFF) to each entry's low half leaves
// its top half alone, four entries at a time.
void copyOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                       int sourceStride, int width, int height) {
    const __m128i lowAdd = _mm_set1_epi32(static_cast<int>(add & 0xFFFFu));
    for (int y = 0; y < height; ++y) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + x), _mm_add_epi16(e, lowAdd));
        }
        for (; x < width; ++x) {
            destination[x] = shifted(source[x], add);
        }
        destination += width;
        source += sourceStride;
    }
}

void addOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                      int sourceStride, int width, int height) {
    const __m128i addV = _mm_set1_epi32(static_cast<int>(add));
    const __m128i lowHalf = _mm_set1_epi32(0xFFFF);
    for (int y = 0; y < height; ++y) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + x));
            const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
            const __m128i sum = _mm_and_si128(_mm_add_epi32(e, addV), lowHalf);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + x), _mm_add_epi16(d, sum));
        }
        for (; x < width; ++x) {
            destination[x] = shifted(destination[x], source[x] + add);
        }
        destination += width;
        source += sourceStride;
    }
}

namespace {

// Four shifted and masked entries at a time: one 16-bit lane addition moves
// the low half of each 32-bit entry and leaves its top half alone. The texel
// reads stay scalar (gathers are slower than four loads here): four(i, k0,
// k1, k2, k3) handles the pixels i .. i + 3 for their entry indices, one(i,
// k) the pixel i of a remainder. (The indices go as four arguments: in an
// array, the compiler keeps them in memory and the loop runs at half speed.)
template <typename Four, typename One>
inline void forEachShifted(const std::uint32_t* entries, std::uint32_t add, int count,
                           std::uint32_t entryMask, Four four, One one) {
    const __m128i lowAdd = _mm_set1_epi32(static_cast<int>(add & 0xFFFFu));
    const __m128i mask = _mm_set1_epi32(static_cast<int>(entryMask));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i e = _mm_and_si128(
            _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + i)), lowAdd),
            mask);
        const auto k01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(e));
        const auto k23 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(e, e)));
        four(i, static_cast<std::uint32_t>(k01), static_cast<std::uint32_t>(k01 >> 32),
             static_cast<std::uint32_t>(k23), static_cast<std::uint32_t>(k23 >> 32));
    }
    for (; i < count; ++i) {
        one(i, shifted(entries[i], add & 0xFFFFu) & entryMask);
    }
}

// Stores pixel i of destination from map for each entry index.
template <typename Pixel>
void fetchShifted(Pixel* destination, const Pixel* map, const std::uint32_t* entries,
                  std::uint32_t add, int count, std::uint32_t entryMask) {
    const auto one = [&](int i, std::uint32_t k) { destination[i] = map[k]; };
    forEachShifted(
        entries, add, count, entryMask,
        [&](int i, std::uint32_t k0, std::uint32_t k1, std::uint32_t k2, std::uint32_t k3) {
            one(i, k0);
            one(i + 1, k1);
            one(i + 2, k2);
            one(i + 3, k3);
        },
        one);
}

}  // namespace

void tunnelFetch32(std::uint32_t* destination, const std::uint32_t* map,
                   const std::uint32_t* entries, std::uint32_t add, int count,
                   std::uint32_t entryMask) {
    fetchShifted(destination, map, entries, add, count, entryMask);
}

void tunnelFetch8(std::uint8_t* destination, const std::uint8_t* map, const std::uint32_t* entries,
                  std::uint32_t add, int count, std::uint32_t entryMask) {
    fetchShifted(destination, map, entries, add, count, entryMask);
}

void tunnelFetchShaded(std::uint32_t* destination, const std::uint8_t* map,
                       const std::uint32_t* entries, const std::uint8_t* light,
                       const std::uint32_t* lut, std::uint32_t add, int count,
                       std::uint32_t entryMask) {
    // Four lights come in one load and four colours leave in one store:
    // the loop is bound by its loads, and this takes six of them off every
    // four pixels.
    forEachShifted(
        entries, add, count, entryMask,
        [&](int i, std::uint32_t k0, std::uint32_t k1, std::uint32_t k2, std::uint32_t k3) {
            std::uint32_t l;
            std::memcpy(&l, light + i, 4);
            const auto colour = [&](std::uint32_t row, std::uint32_t texel) {
                return _mm_cvtsi32_si128(static_cast<int>(lut[row | map[texel]]));
            };
            const __m128i c0 = colour((l & 0xFFu) << 8, k0);
            const __m128i c1 = colour(l & 0xFF00u, k1);
            const __m128i c2 = colour((l >> 8) & 0xFF00u, k2);
            const __m128i c3 = colour((l >> 16) & 0xFF00u, k3);
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(destination + i),
                _mm_unpacklo_epi64(_mm_unpacklo_epi32(c0, c1), _mm_unpacklo_epi32(c2, c3)));
        },
        [&](int i, std::uint32_t k) {
            destination[i] = lut[(static_cast<std::uint32_t>(light[i]) << 8) | map[k]];
        });
}

}  // namespace halvane::sse2
