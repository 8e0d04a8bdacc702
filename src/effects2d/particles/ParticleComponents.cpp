#include "effects2d/particles/ParticleComponents.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "base/LogStream.h"
#include "effects2d/EffectCheck.h"
#include "io/TextParser.h"
#include "pixels/AntialiasedLine.h"
#include "pixels/Color.h"
#include "pixels/Sprite.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

constexpr float kStep = 0.030000005f;
// Points farther off than this get no flare (their pixel position would not
// fit an int); lines from them are clipped as usual.
constexpr float kFarAway = 1e7f;
constexpr int kDotFrame = 16;
// Pixels the halftone sprites may draw in one frame: 2^26, some tens of
// milliseconds.
constexpr long long kMaxHalftonePixels = 1ll << 26;

}  // namespace

PointSystem::PointSystem(int n, const Palette* p, const Layer32bpp* f)
    : count(n), points(static_cast<std::size_t>(n > 0 ? 2 * n : 0)), palette(p), flare(f) {}

void PointSystem::computePoints(float t, const Layer32bpp& target) {
    const float A = amplitude;
    const float T = kStep * t;
    const float c1 = std::cos(0.1f * T);
    const float s1 = std::sin(0.1f * T);
    const float c2 = std::cos(0.05f * T);
    const float cx = static_cast<float>(target.width >> 1) + positionX;
    const float cy = static_cast<float>(target.height >> 1) + positionY;
    for (int i = 0; i < count; ++i) {
        const float a = kStep * static_cast<float>(i) + 1.5f;
        const float p = T * a;
        const float q = T + a;
        const float sq = std::sin(q), cq = std::cos(q);
        const float sp = std::sin(p), cp = std::cos(p);
        points[2 * i] = c1 * (A * c2 * sq * cq + a * A * cq * cp) + s1 * A * cp * sq + cx;
        points[2 * i + 1] = c1 * (A * c2 * cq * cq + a * A * cq * sp) + s1 * A * cp * cq + cy;
    }
}

void PointSystem::draw(Layer32bpp& target) {
    if (count < 1) {
        return;
    }
    ClipWindow clip(target);
    clip.yMax -= 1;  // keeps the two-pixel pairs and the flares off the last row
    invalidateLineRowTable();
    Sprite sprite(*flare);
    sprite.mode = mode;
    sprite.scaleX = sprite.scaleY = 1.0f;
    auto flareOn = [&](int i) {
        const float x = points[2 * i];
        const float y = points[2 * i + 1];
        if (!(std::fabs(x) < kFarAway) || !(std::fabs(y) < kFarAway)) {
            return;
        }
        sprite.setPosition(target.toUnitX(static_cast<int>(x)), target.toUnitY(static_cast<int>(y)),
                           target);
        sprite.draw(target, clip);
    };
    AntialiasedLine line;
    line.ramp = palette->entries;
    line.mode = mode;
    for (int i = 1; i < count; ++i) {
        line.x0 = points[2 * (i - 1)];
        line.y0 = points[2 * (i - 1) + 1];
        line.x1 = points[2 * i];
        line.y1 = points[2 * i + 1];
        drawAntialiasedLine(line, target, clip);
        flareOn(i - 1);
    }
    flareOn(count - 1);
}

DynamicSystem32bpp::DynamicSystem32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    const int n = parser.readInt();
    if (n > kMaxPoints) {
        failEffect(kClassName,
                   "nbrPoints " + std::to_string(n) + " above " + std::to_string(kMaxPoints));
    }
    const Palette* palette = aquirePalette(parser);
    const Layer32bpp* flare = aquireLayer32bpp(parser);
    system = std::make_unique<PointSystem>(n, palette, flare);
    positionTrack = aquireKeytrackVector2(parser);
    amplitudeTrack = aquireKeytrackFloat(parser);
    renduTrack = aquireKeytrackInt(parser);
}

void DynamicSystem32bpp::run(float t) {
    system->amplitude = amplitudeTrack->evaluate(t);
    const TrackVector2 p = positionTrack->evaluate(t);
    system->positionX = p.x;
    system->positionY = p.y;
    system->mode = renduTrack->evaluate(t);
    system->computePoints(t, *target);
    system->draw(*target);
}

DotGrid::DotGrid(const Layer8bpp& p, std::uint32_t colour)
    : patternWidth(p.width),
      patternHeight(p.height),
      pattern(p.pixels8()),
      dot(kDotFrame, kDotFrame) {
    dot.setColour(colour);
}

void DotGrid::draw(std::uint32_t* pixels) {
    const float pw = static_cast<float>(patternWidth);
    const float ph = static_cast<float>(patternHeight);
    for (int y = 0; y < patternHeight; ++y) {
        for (int x = 0; x < patternWidth; ++x) {
            const float p = pattern[y * patternWidth + x];
            const float radius =
                p * (largestRadius - smallestRadius) * (1.0f / 256.0f) + smallestRadius;
            dot.setDiscSize(radius, 1.0f);
            dot.setCentre(static_cast<float>(x) / pw * scaleX + offsetX,
                          static_cast<float>(y) / ph * scaleY + offsetY);
            dot.draw(pixels);
        }
    }
}

OchreDot32bpp::OchreDot32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    if (target->pixels == nullptr || target->pixelCount() < kDotFrame * kDotFrame) {
        failEffect(kClassName, "target32bpp is " + std::to_string(target->width) + " x " +
                                   std::to_string(target->height) +
                                   ", needs at least 16 x 16 pixels");
    }
    pattern = aquireLayer8bpp(parser);
    grid = std::make_unique<DotGrid>(*pattern, aquireColor(parser)->value);
}

void OchreDot32bpp::run(float) {
    grid->draw(target->pixels32());
}

void drawHalftoneSprites(Layer32bpp& target, const FrameStrip& strip, const std::uint8_t* pattern,
                         int patternBytes, int mode) {
    const int S = strip.frameSize;
    const int sx = target.width / S;
    const int sy = target.height / S;
    if (sx < 1 || sy < 1 || strip.frameCount < 1) {
        return;
    }
    const ClipWindow clip(target);
    const std::uint32_t* film = strip.film->pixels32();
    Sprite sprite(film, S, S);
    sprite.mode = mode;
    sprite.scaleX = sprite.scaleY = 1.0f;
    const std::size_t frameWords = static_cast<std::size_t>(S) * S;
    const std::uint8_t* end = pattern + (patternBytes > 0 ? patternBytes : 0);
    for (int y = 0; y < target.height; y += sy) {
        for (int x = 0; x < target.width && pattern < end; x += sx) {
            const int p = *pattern++;
            const int k = p < strip.frameCount - 1 ? p : strip.frameCount - 1;
            sprite.pixels = film + static_cast<std::size_t>(k) * frameWords;
            sprite.x = x;
            sprite.y = y;
            sprite.draw(target, clip);
        }
    }
}

OchreSprite32bpp::OchreSprite32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    pattern = aquireLayer8bpp(parser);
    film = aquireLayer32bpp(parser);
    renduTrack = aquireKeytrackInt(parser);
    const int S = film->width;
    if (film->pixels == nullptr || S < 1 || film->height < S) {
        failEffect(kClassName, "Video32bpp is " + std::to_string(film->width) + " x " +
                                   std::to_string(film->height) +
                                   ", needs at least one square frame");
    }
    if (target->width < S || target->height < S) {
        failEffect(kClassName, "target32bpp is " + std::to_string(target->width) + " x " +
                                   std::to_string(target->height) + ", smaller than one frame of " +
                                   std::to_string(S));
    }
    const long long cellsX = (target->width + target->width / S - 1) / (target->width / S);
    const long long cellsY = (target->height + target->height / S - 1) / (target->height / S);
    const long long cells = cellsX * cellsY;
    const long long bytes = pattern->pixels == nullptr ? 0 : pattern->pixelCount();
    if (bytes < cells) {
        // A target that is not a multiple of the frame size has more cells
        // than S x S; cells past the pattern's last byte are left out.
        logLine(kClassName, " : pattern8bpp holds ", bytes, " bytes for ", cells,
                " cells, the last ", cells - bytes, " cells are not drawn");
    }
    // There are about S x S cells of S x S pixels each, so large frames
    // would take minutes a frame (256-pixel frames: 2^32 pixels).
    const long long drawn = std::min(cells, bytes) * S * S;
    if (drawn > kMaxHalftonePixels) {
        failEffect(kClassName, "frames of " + std::to_string(S) + " x " + std::to_string(S) +
                                   " draw " + std::to_string(drawn) + " pixels a frame, at most " +
                                   std::to_string(kMaxHalftonePixels));
    }
    strip.film = film;
    strip.frameCount = film->height / S;
    strip.frameSize = S;
}

void OchreSprite32bpp::run(float t) {
    drawHalftoneSprites(*target, strip, pattern->pixels8(), pattern->pixelCount(),
                        renduTrack->evaluate(t));
}

}  // namespace halvane
