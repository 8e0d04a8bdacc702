#include "effects2d/warpers/ZoomFeedback.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

#include "effects2d/EffectCheck.h"
#include "effects2d/TextureCheck.h"
#include "effects2d/TruncateClamped.h"
#include "effects2d/warpers/Displace.h"
#include "effects2d/warpers/GridWarper.h"
#include "io/TextParser.h"
#include "pixels/ClipWindow.h"
#include "pixels/RenderMode.h"
#include "pixels/Sprite.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

constexpr int kMaxSide = 32767;

}  // namespace

Displacement32bpp::Displacement32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    picture = aquireLayer32bpp(parser);
    offsets = aquireLayer32bpp(parser);
    decal = aquireKeytrackVector2(parser);
    requireTarget(kClassName, "target32bpp", *target, kMaxSide);
    requireTarget(kClassName, "layer32bpp", *picture, kMaxSide);
    requireTarget(kClassName, "offset32bpp", *offsets, kMaxSide);
    if (static_cast<std::int64_t>(offsets->width) * offsets->height > target->pixelCount()) {
        failEffect(kClassName, "offset32bpp is " + std::to_string(offsets->width) + " x " +
                                   std::to_string(offsets->height) +
                                   ", more pixels than target32bpp (" +
                                   std::to_string(target->width) + " x " +
                                   std::to_string(target->height) + ")");
    }
    offsetPixels = offsets->pixels32();
    offsetsWidth = offsets->width;
    offsetsHeight = offsets->height;
    picturePixels = picture->pixels32();
    pictureWidth = picture->width;
    pictureHeight = picture->height;
}

void Displacement32bpp::run(float t) {
    const TrackVector2 d = decal->evaluate(t);
    const std::int64_t shift =
        static_cast<std::int64_t>(pictureWidth) * truncateClamped(d.y) + truncateClamped(d.x);
    lastShift = static_cast<std::int32_t>(std::clamp<std::int64_t>(shift, INT32_MIN, INT32_MAX));
    displace(target->pixels32(), picturePixels,
             static_cast<std::uint32_t>(pictureWidth) * static_cast<std::uint32_t>(pictureHeight),
             offsetPixels, shift, offsetsWidth * offsetsHeight);
}

Zoom32bpp::Zoom32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    zoom = aquireKeytrackFloat(parser);
    rendu = aquireKeytrackInt(parser);
    requireTarget(kClassName, "target32bpp", *target, Sprite::kMaxPictureSide);
}

void Zoom32bpp::run(float t) {
    Layer32bpp copy(target->width, target->height);
    copy.copy(target->pixels32(), target->pixelCount(), kModeNormal);
    const float z = zoom->evaluate(t);
    const int m = rendu->evaluate(t);
    Sprite sprite(copy);
    sprite.setPosition(0.0f, 0.0f, *target);
    sprite.scaleX = z;
    sprite.scaleY = z;
    sprite.mode = m;
    sprite.draw(*target, ClipWindow(*target));
}

ZoomBlur32bpp::ZoomBlur32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    position = aquireKeytrackVector2(parser);
    zoom = aquireKeytrackFloat(parser);
    requireTarget(kClassName, "target32bpp", *target, Sprite::kMaxPictureSide);
}

void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height) {
    // averageFour in 32-bit lanes, four pixels at a time: the masked
    // channels cannot carry into each other (see averageFour).
    const __m128i mask = _mm_set1_epi32(0xFCFCFC);
    const auto load = [&mask](const std::uint32_t* p) {
        return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), mask);
    };
    for (int y = 1; y + 1 < height; ++y) {
        const std::uint32_t* s = source + static_cast<std::ptrdiff_t>(y) * width;
        std::uint32_t* d = destination + static_cast<std::ptrdiff_t>(y) * width;
        int x = 1;
        for (; x + 4 < width; x += 4) {
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(load(s + x - width), load(s + x - 1)),
                                              _mm_add_epi32(load(s + x + 1), load(s + x + width)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_srli_epi32(sum, 2));
        }
        for (; x + 1 < width; ++x) {
            d[x] = averageFour(s[x - width], s[x - 1], s[x + 1], s[x + width]);
        }
    }
}

namespace scalar {

void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height) {
    for (int y = 1; y + 1 < height; ++y) {
        const std::uint32_t* s = source + static_cast<std::ptrdiff_t>(y) * width;
        std::uint32_t* d = destination + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 1; x + 1 < width; ++x) {
            d[x] = averageFour(s[x - width], s[x - 1], s[x + 1], s[x + width]);
        }
    }
}

}  // namespace scalar

void ZoomBlur32bpp::run(float t) {
    Layer32bpp zoomed(target->width, target->height);
    // Pixel memory comes uncleared; black where the zoomed copy leaves gaps.
    zoomed.fill(0, zoomed.pixelCount(), kModeNormal);
    const TrackVector2 p = position->evaluate(t);
    const float z = zoom->evaluate(t);
    Sprite sprite(*target);
    sprite.setPosition(p.x, p.y, zoomed);
    sprite.scaleX = z;
    sprite.scaleY = z;
    sprite.mode = kModeNormal;
    sprite.draw(zoomed, ClipWindow(zoomed));
    blurFourNeighbours(target->pixels32(), zoomed.pixels32(), target->width, target->height);
}

ScaleDownQuad32bpp::ScaleDownQuad32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireTarget(kClassName, "target32bpp", *target, kMaxSide);
}

void ScaleDownQuad32bpp::run(float) {
    const int w = target->width;
    const int h = target->height;
    std::uint32_t* pixels = target->pixels32();
    halveLayer(pixels, pixels, w, h);
    const int halfW = w >> 1;
    const int halfH = h >> 1;
    const int places[3][2] = {{halfW, 0}, {0, halfH}, {halfW, halfH}};
    const int oldX = target->posX;
    const int oldY = target->posY;
    for (const auto& place : places) {
        target->posX = place[0];
        target->posY = place[1];
        target->blit(pixels, halfW, halfH, w, kModeNormal);
    }
    target->posX = oldX;
    target->posY = oldY;
}

}  // namespace halvane
