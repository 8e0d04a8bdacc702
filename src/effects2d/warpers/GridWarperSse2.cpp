#include "effects2d/warpers/GridWarper.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "effects2d/warpers/GridBlocks.h"

namespace halvane::sse2 {

using gridblock::BlockStepper;
using gridblock::forEachBlock;

namespace {

// The low 32 bits of each lane's product (SSE2 has no 32-bit lane multiply).
inline __m128i mulLow32(__m128i a, __m128i b) {
    const __m128i even = _mm_mul_epu32(a, b);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// The same stepping, eight pixels of a block row at once: the 16.16
// coordinates of pixels c = 0..7 are left + c * step (wrapping), from which
// the texel indices (v byte) * 256 + (u byte) are formed four lanes at a time.
// The blocks of a band are walked a run of kRun blocks at a time, row by row
// across the run, so that the destination is written in whole cache lines
// and in order instead of eight half lines at a time.
template <typename Pixel>
void renderTexture(const GridWarper& grid, Pixel* destination, const Pixel* map) {
    constexpr int kRun = 16;
    const int stride = grid.width;
    const __m128i lowByteMask = _mm_set1_epi32(0xFF);
    const __m128i rowByteMask = _mm_set1_epi32(0xFF00);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    BlockStepper u[kRun];
    BlockStepper v[kRun];
    for (int by = 0; by < grid.blocksY; ++by) {
        Pixel* band =
            destination + static_cast<std::ptrdiff_t>(by) * GridWarper::kBlockSize * stride;
        for (int first = 0; first < grid.blocksX; first += kRun) {
            const int count = std::min(kRun, grid.blocksX - first);
            for (int j = 0; j < count; ++j) {
                const int bx = first + j;
                const GridNode& tl = grid.node(bx, by);
                const GridNode& tr = grid.node(bx + 1, by);
                const GridNode& bl = grid.node(bx, by + 1);
                const GridNode& br = grid.node(bx + 1, by + 1);
                u[j] = BlockStepper::of(tl.u, tr.u, bl.u, br.u, 0, 3, 6);
                v[j] = BlockStepper::of(tl.v, tr.v, bl.v, br.v, 0, 3, 6);
            }
            for (int r = 0; r < GridWarper::kBlockSize; ++r) {
                Pixel* out =
                    band + static_cast<std::ptrdiff_t>(r) * stride + first * GridWarper::kBlockSize;
                for (int j = 0; j < count; ++j, out += GridWarper::kBlockSize) {
                    // left + c * step for c = 0..3 (the multiply in 32-bit
                    // lanes wraps as the scalar stepping does).
                    const __m128i su = _mm_set1_epi32(u[j].step);
                    const __m128i sv = _mm_set1_epi32(v[j].step);
                    const __m128i u0 =
                        _mm_add_epi32(_mm_set1_epi32(u[j].left), mulLow32(su, lanes));
                    const __m128i v0 =
                        _mm_add_epi32(_mm_set1_epi32(v[j].left), mulLow32(sv, lanes));
                    const __m128i u4 = _mm_add_epi32(u0, _mm_slli_epi32(su, 2));
                    const __m128i v4 = _mm_add_epi32(v0, _mm_slli_epi32(sv, 2));
                    const __m128i k0 =
                        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v0, 8), rowByteMask),
                                     _mm_and_si128(_mm_srli_epi32(u0, 16), lowByteMask));
                    const __m128i k4 =
                        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v4, 8), rowByteMask),
                                     _mm_and_si128(_mm_srli_epi32(u4, 16), lowByteMask));
                    const auto k01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(k0));
                    const auto k23 =
                        static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(k0, k0)));
                    const auto k45 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(k4));
                    const auto k67 =
                        static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(k4, k4)));
                    out[0] = map[static_cast<std::uint32_t>(k01)];
                    out[1] = map[k01 >> 32];
                    out[2] = map[static_cast<std::uint32_t>(k23)];
                    out[3] = map[k23 >> 32];
                    out[4] = map[static_cast<std::uint32_t>(k45)];
                    out[5] = map[k45 >> 32];
                    out[6] = map[static_cast<std::uint32_t>(k67)];
                    out[7] = map[k67 >> 32];
                    u[j].nextRow();
                    v[j].nextRow();
                }
            }
        }
    }
}

}  // namespace

void renderGrid32(const GridWarper& grid, std::uint32_t* destination, const std::uint32_t* map) {
    renderTexture(grid, destination, map);
}

void renderGrid8(const GridWarper& grid, std::uint8_t* destination, const std::uint8_t* map) {
    renderTexture(grid, destination, map);
}

void renderGridLight(const GridWarper& grid, std::uint8_t* destination) {
    // Only bits 8-15 of the 8.8 light are written, so the stepping can run in
    // 16-bit lanes: the eight pixels of a block row in one register.
    const __m128i columns = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const int stride = grid.width;
    forEachBlock(grid, destination, [&](int bx, int by, std::uint8_t* out) {
        BlockStepper l = BlockStepper::of(grid.node(bx, by).light, grid.node(bx + 1, by).light,
                                          grid.node(bx, by + 1).light,
                                          grid.node(bx + 1, by + 1).light, 8, 11, 14);
        for (int r = 0; r < GridWarper::kBlockSize; ++r) {
            const __m128i row =
                _mm_add_epi16(_mm_set1_epi16(static_cast<short>(l.left)),
                              _mm_mullo_epi16(_mm_set1_epi16(static_cast<short>(l.step)), columns));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                             _mm_packus_epi16(_mm_srli_epi16(row, 8), _mm_setzero_si128()));
            out += stride;
            l.nextRow();
        }
    });
}

void shadeCombine(std::uint32_t* destination, const std::uint8_t* texels, const std::uint8_t* light,
                  const std::uint32_t* lut, int count) {
    // Four lights and four texels come in one load each and four colours
    // leave in one store: the loop is bound by its loads.
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint32_t l;
        std::uint32_t k;
        std::memcpy(&l, light + i, 4);
        std::memcpy(&k, texels + i, 4);
        const auto colour = [&](int byte) {
            const std::uint32_t index =
                ((l >> (8 * byte) & 0xFFu) << 8) | (k >> (8 * byte) & 0xFFu);
            return _mm_cvtsi32_si128(static_cast<int>(lut[index]));
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i),
                         _mm_unpacklo_epi64(_mm_unpacklo_epi32(colour(0), colour(1)),
                                            _mm_unpacklo_epi32(colour(2), colour(3))));
    }
    for (; i < count; ++i) {
        destination[i] = lut[(static_cast<std::uint32_t>(light[i]) << 8) | texels[i]];
    }
}

}  // namespace halvane::sse2
