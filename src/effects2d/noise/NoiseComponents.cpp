#include "effects2d/noise/NoiseComponents.h"

#include <algorithm>
#include <cmath>

#include "effects2d/EffectCheck.h"
#include "io/TextParser.h"
#include "pixels/Color.h"
#include "pixels/NoiseSource.h"
#include "pixels/SpanOps.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// A float NoiseSource that draws a new value on every sample at time 0.
NoiseSourceFloat freshNoise(float amplitude, std::uint32_t seed) {
    NoiseSourceFloat noise;  // takes (and so advances) the global seed counter
    noise.amplitude = amplitude;
    noise.period = 0.0f;
    noise.lastTime = -1.0f;
    noise.seed = seed;
    return noise;
}

}  // namespace

void drawBands(Layer32bpp& target, const BandSettings& s, float t) {
    NoiseSourceFloat noise = freshNoise(1.0f, static_cast<std::uint32_t>(Layer::truncateToInt(t)));
    const double spread = static_cast<double>(s.maximumWidth) - s.minimumWidth;
    const int w = target.width, h = target.height;
    int y = 0;
    while (y < h) {
        const float r1 = noise.sample(0.0f);
        // At least one row, so the loop always moves on.
        const int band = std::clamp(Layer::truncateToInt(r1 * spread + s.minimumWidth), 1, h);
        const float r2 = noise.sample(0.0f);
        if (r2 > s.cover) {
            target.posX = 0;
            target.posY = y;
            target.fillRect(w, band, s.colour, s.mode);
        }
        y += band;
    }
}

ConcreteBands32bpp::ConcreteBands32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    settings.colour = aquireColor(parser)->value;
    settings.minimumWidth = parser.readInt();
    settings.maximumWidth = parser.readInt();
    coverTrack = aquireKeytrackFloat(parser);
    renduTrack = aquireKeytrackInt(parser);
}

void ConcreteBands32bpp::run(float t) {
    settings.mode = renduTrack->evaluate(t);
    settings.cover = std::min(coverTrack->evaluate(t), 1.0f);
    drawBands(*target, settings, t);
}

RowShifter::RowShifter(int w, int h) : width(w), height(h), offsets(static_cast<std::size_t>(h)) {}

void RowShifter::setSource(const Layer32bpp& source) {
    sourcePixels = source.pixels32();
    sourceWidth = source.width;
    sourceHeight = source.height;
    centreX = 0.0f;
    centreY = 0.0f;
}

int RowShifter::firstRow() const {
    return std::max(0, -top());
}

int RowShifter::endRow() const {
    return sourceHeight + top() > height ? height - top() : sourceHeight;
}

void RowShifter::draw(std::uint32_t* target) const {
    const int t = top();
    const long long l = left();
    const int r0 = firstRow(), r1 = endRow();
    for (int r = r0; r < r1; ++r) {
        long long x = l + offsets[static_cast<std::size_t>(r - r0)];
        long long n = sourceWidth;
        long long skip = 0;
        if (x < 0) {
            n += x;
            skip = -x;
            x = 0;
        }
        if (x + n >= width) {
            n = width - x;
        }
        if (n > 0) {
            spanCopyBytes(target + static_cast<std::ptrdiff_t>(t + r) * width + x,
                          sourcePixels + static_cast<std::ptrdiff_t>(r) * sourceWidth + skip,
                          static_cast<int>(n * 4));
        }
    }
}

void RandomRowShifter::generate(float amplitude) {
    NoiseSourceFloat noise = freshNoise(amplitude, 1);
    const int rows = endRow() - firstRow();
    for (int k = 0; k < rows; ++k) {
        offsets[static_cast<std::size_t>(k)] = Layer::truncateToInt(noise.sample(0.0f));
    }
}

void WaveRowShifter::generate(float t) {
    const int r0 = firstRow(), r1 = endRow();
    for (int r = r0; r < r1; ++r) {
        const float c = std::cos(static_cast<float>(r) * frequency + t);
        offsets[static_cast<std::size_t>(r - r0)] = Layer::truncateToInt(c * amplitude);
    }
}

CanalPlus32bpp::CanalPlus32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    source = aquireLayer32bpp(parser);
    shifter = std::make_unique<RandomRowShifter>(target->width, target->height);
    amplitudeTrack = aquireKeytrackFloat(parser);
}

void CanalPlus32bpp::run(float t) {
    shifter->setSource(*source);
    shifter->generate(amplitudeTrack->evaluate(t));
    shifter->draw(target->pixels32());
}

CanalPlusFilter32bpp::CanalPlusFilter32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    source = aquireLayer32bpp(parser);
    shifter = std::make_unique<WaveRowShifter>(target->width, target->height);
    amplitudeTrack = aquireKeytrackFloat(parser);
    frequencyTrack = aquireKeytrackFloat(parser);
}

void CanalPlusFilter32bpp::run(float t) {
    shifter->setSource(*source);
    shifter->amplitude = amplitudeTrack->evaluate(t);
    shifter->frequency = frequencyTrack->evaluate(t);
    shifter->generate(t);
    shifter->draw(target->pixels32());
}

LineFlicker::LineFlicker(int w, int h, std::uint32_t c)
    : width(w),
      height(h),
      colour(c),
      minimumLength(w),
      maximumLength(w),
      rowFlags(static_cast<std::size_t>(std::max(w, h))) {}

void LineFlicker::update(float t) {
    if (t - lastTime < period) {
        return;
    }
    lastTime = t;
    seed = static_cast<std::uint32_t>(Layer::truncateToInt(t * 32767.0));
    for (std::uint8_t& flag : rowFlags) {
        seed = nextRandom(seed);
        flag = ((seed * 32767u) >> 16) < static_cast<std::uint32_t>(threshold) ? 1 : 0;
    }
}

void LineFlicker::drawRowLine(std::uint32_t* row) {
    int x = 0;
    while (x < width) {
        const std::uint32_t s1 = nextRandom(seed);
        const std::uint32_t s2 = nextRandom(s1);
        seed = s2;
        const int gap =
            static_cast<int>((static_cast<long long>(maximumGap - minimumGap) * s1) >> 16) +
            minimumGap;
        int length =
            static_cast<int>((static_cast<long long>(maximumLength - minimumLength) * s2) >> 16) +
            minimumLength;
        if (gap <= 0 && length <= 0) {
            return;  // would never move on
        }
        x += std::max(gap, 0);
        if (x >= width) {
            return;
        }
        length = std::min(length, width - x);
        spanFill(row + x, colour, length, mode);
        x += std::max(length, 0);
    }
}

void LineFlicker::draw(std::uint32_t* target) {
    for (int y = 0; y < height; ++y) {
        if (rowFlags[static_cast<std::size_t>(y)] != 0) {
            drawRowLine(target + static_cast<std::ptrdiff_t>(y) * width);
        }
    }
}

NoiseLines32bpp::NoiseLines32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    const std::uint32_t colour = aquireColor(parser)->value;
    flicker = std::make_unique<LineFlicker>(target->width, target->height, colour);
    renduTrack = aquireKeytrackInt(parser);
}

void NoiseLines32bpp::run(float t) {
    flicker->mode = renduTrack->evaluate(t);
    flicker->update(t);
    flicker->draw(target->pixels32());
}

CornerMask::CornerMask(int w, int h, std::uint32_t c, int r)
    : width(w),
      height(h),
      red(static_cast<float>((c >> 16) & 0xFF)),
      green(static_cast<float>((c >> 8) & 0xFF)),
      blue(static_cast<float>(c & 0xFF)),
      colour(c),
      radius(std::min(r, kMaxRadius)) {
    const float fr = static_cast<float>(radius);
    for (int y = 0; y < radius; ++y) {
        const float dy = fr - static_cast<float>(y);
        profile[y] = static_cast<std::int32_t>(fr - std::sqrt(fr * fr - dy * dy));
    }
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x <= profile[y]; ++x) {
            const float dx = static_cast<float>(x - radius), dy = static_cast<float>(y - radius);
            const float d = std::sqrt(dy * dy + dx * dx);
            // Inside the rounded rectangle, or outside a target smaller than
            // the corner.
            if (d <= fr || x >= width || y >= height) {
                continue;
            }
            if (d - fr < 1.0f) {
                edges.push_back({x, y, 1.0f - (d - fr)});
            } else {
                solids.push_back({x, y, 0});
            }
        }
    }
    edgeCount = static_cast<std::int32_t>(edges.size());
    solidCount = static_cast<std::int32_t>(solids.size());
}

void CornerMask::draw(std::uint32_t* target) const {
    auto at = [&](int x, int y) -> std::uint32_t& {
        return target[static_cast<std::ptrdiff_t>(y) * width + x];
    };
    for (const SolidPixel& s : solids) {
        at(s.x, s.y) = colour;
        at(s.x, height - 1 - s.y) = colour;
        at(width - 1 - s.x, s.y) = colour;
        at(width - 1 - s.x, height - 1 - s.y) = colour;
    }
    for (const EdgePixel& e : edges) {
        const float w = e.weight, rest = 1.0f - e.weight;
        auto blendPixel = [&](std::uint32_t& p) {
            const auto r =
                static_cast<std::uint32_t>(static_cast<float>((p >> 16) & 0xFF) * w + rest * red);
            const auto g =
                static_cast<std::uint32_t>(static_cast<float>((p >> 8) & 0xFF) * w + rest * green);
            const auto b =
                static_cast<std::uint32_t>(static_cast<float>(p & 0xFF) * w + rest * blue);
            p = r << 16 | g << 8 | b;
        };
        blendPixel(at(e.x, e.y));
        blendPixel(at(e.x, height - 1 - e.y));
        blendPixel(at(width - 1 - e.x, e.y));
        blendPixel(at(width - 1 - e.x, height - 1 - e.y));
    }
}

AddCorners32bpp::AddCorners32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    const std::uint32_t colour = aquireColor(parser)->value;
    const int radius = parser.readInt();
    if (radius > CornerMask::kMaxRadius) {
        failEffect(kClassName, "rayon " + std::to_string(radius) + " is above " +
                                   std::to_string(CornerMask::kMaxRadius));
    }
    mask = std::make_unique<CornerMask>(target->width, target->height, colour, radius);
}

void AddCorners32bpp::run(float) {
    mask->draw(target->pixels32());
}

}  // namespace halvane
