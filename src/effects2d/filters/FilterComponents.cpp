#include "effects2d/filters/FilterComponents.h"

#include <algorithm>
#include <cmath>

#include "effects2d/EffectCheck.h"
#include "io/TextParser.h"
#include "pixels/ClipWindow.h"
#include "pixels/Color.h"
#include "pixels/NoiseSource.h"
#include "pixels/SpanOps.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

constexpr double kInverse16 = 1.0 / 65535.0;

// trunc toward zero, saturating; NaN gives 0.
inline std::int32_t truncate(double v) {
    return Layer::truncateToInt(v);
}

long long pixelCount(const Layer& layer) {
    return static_cast<long long>(layer.width) * layer.height;
}

// The layer holds at least as many pixels as `reference` (flat addressing).
void requirePixels(const char* className, const char* role, const Layer& layer,
                   const Layer& reference) {
    if (layer.pixels == nullptr || pixelCount(layer) < pixelCount(reference)) {
        failEffect(className, std::string(role) + " holds fewer pixels than the target");
    }
}

// Fills a size x size square at (x, y), cut at the layer's edges.
inline void fillSquare(std::uint32_t* target, int stride, int x, int y, int size, int width,
                       int height, std::uint32_t value) {
    const int w = std::min(size, width - x);
    const int h = std::min(size, height - y);
    for (int j = 0; j < h; ++j) {
        std::uint32_t* row = target + static_cast<std::ptrdiff_t>(y + j) * stride + x;
        for (int i = 0; i < w; ++i) {
            row[i] = value;
        }
    }
}

}  // namespace

NoiseTable::NoiseTable(int w, int h) : width(w), height(h) {
    refill(0.5f, 1.5f);
}

void NoiseTable::refill(float minimum, float spread) {
    // The angles are whole radians, 0 .. 6.
    static const struct Trig {
        double sine[7], cosine[7];
        Trig() {
            for (int a = 0; a < 7; ++a) {
                sine[a] = std::sin(static_cast<double>(a));
                cosine[a] = std::cos(static_cast<double>(a));
            }
        }
    } trig;
    const long long count = static_cast<long long>(width) * height;
    for (int e = 0; e < kEntries; ++e) {
        seed = nextRandom(seed);
        const int angle = static_cast<int>(seed * kInverse16 * 6.2831854820251465);
        seed = nextRandom(seed);
        const double radius = std::trunc(seed * kInverse16 * spread) + minimum;
        const long long dy = truncate(radius * trig.sine[angle]);
        const long long dx = truncate(radius * trig.cosine[angle]);
        const long long offset = (dy * width + dx) % count;
        offsets[e] = static_cast<std::int32_t>(offset < 0 ? offset + count : offset);
    }
}

void NoiseTable::remap(std::uint32_t* target, const std::uint32_t* source) const {
    const int count = width * height;
    for (int i = 0; i < count; ++i) {
        int o = offsets[(start + i) & (kEntries - 1)] + i;
        if (o >= count) {
            o -= count;
        }
        target[i] = source[o];
    }
}

BurstField::BurstField(int tw, int th)
    : directions(new float[static_cast<std::size_t>(2) * tw * th]),
      targetWidth(tw),
      targetHeight(th) {
    const std::size_t count = static_cast<std::size_t>(tw) * th;
    for (std::size_t i = 0; i < count; ++i) {
        seed = nextRandom(seed);
        const int angle = static_cast<int>(seed * kInverse16 * 6.28000020980835);
        seed = nextRandom(seed);
        const double radius = std::trunc(seed * kInverse16 * 24.0) + 8.0;
        directions[2 * i] =
            static_cast<float>(std::trunc(std::cos(static_cast<double>(angle)) * radius));
        directions[2 * i + 1] =
            static_cast<float>(std::trunc(std::sin(static_cast<double>(angle)) * radius));
    }
}

void BurstField::draw(std::uint32_t* target, float intensity) const {
    const float f = intensity <= 1.0f ? 1.0f - intensity : 0.0f;
    const int ox =
        truncate((placementX + 1.0f) * static_cast<float>(targetWidth >> 1)) - (sourceWidth >> 1);
    const int oy =
        truncate((placementY + 1.0f) * static_cast<float>(targetHeight >> 1)) - (sourceHeight >> 1);
    const float* d = directions.get();
    for (int y = 0; y < sourceHeight; ++y) {
        const std::uint32_t* row = sourcePixels + static_cast<std::ptrdiff_t>(y) * sourceWidth;
        const float fy = static_cast<float>(y + oy);
        for (int x = 0; x < sourceWidth; ++x, d += 2) {
            const std::uint32_t p = row[x];
            if (p == 0) {
                continue;
            }
            const int tx = truncate(static_cast<float>(x + ox) + f * d[0]);
            const int ty = truncate(fy + f * d[1]);
            if (static_cast<unsigned>(tx) < static_cast<unsigned>(targetWidth) &&
                static_cast<unsigned>(ty) < static_cast<unsigned>(targetHeight)) {
                target[static_cast<std::ptrdiff_t>(ty) * targetWidth + tx] = p;
            }
        }
    }
}

void pixelize(std::uint32_t* target, int targetStride, const std::uint32_t* image, int imageStride,
              const std::uint8_t* pattern, int patternStride, int width, int height) {
    auto g = [&](int x, int y) {
        return pattern[static_cast<std::ptrdiff_t>(y) * patternStride + x];
    };
    auto im = [&](int x, int y) { return image[static_cast<std::ptrdiff_t>(y) * imageStride + x]; };
    auto fill = [&](int x, int y, int size) {
        fillSquare(target, targetStride, x, y, size, width, height, im(x, y));
    };
    for (int by = 0; by < height; by += 8) {
        for (int bx = 0; bx < width; bx += 8) {
            if (g(bx, by) <= 64) {
                fill(bx, by, 8);
                continue;
            }
            for (int q = 0; q < 4; ++q) {
                const int qx = bx + (q & 1) * 4, qy = by + (q >> 1) * 4;
                if (qx >= width || qy >= height) {
                    continue;
                }
                if (g(qx, qy) <= 128) {
                    fill(qx, qy, 4);
                    continue;
                }
                for (int p = 0; p < 4; ++p) {
                    const int px = qx + (p & 1) * 2, py = qy + (p >> 1) * 2;
                    if (px >= width || py >= height) {
                        continue;
                    }
                    if (g(px, py) <= 192) {
                        fill(px, py, 2);
                        continue;
                    }
                    for (int j = 0; j < 2 && py + j < height; ++j) {
                        for (int i = 0; i < 2 && px + i < width; ++i) {
                            target[static_cast<std::ptrdiff_t>(py + j) * targetStride + px + i] =
                                im(px + i, py + j);
                        }
                    }
                }
            }
        }
    }
}

int stretchLine(int width, int height, int direction, float t) {
    float f = t > 0.0f ? t : 0.0f;  // NaN gives 0
    f = std::min(f, 1.0f);
    const int dimension = direction < 2 ? height : width;
    return static_cast<int>(static_cast<float>(dimension) * f);
}

void stretchImage(std::uint32_t* pixels, int width, int height, int direction, int line) {
    auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * width; };
    if (direction == 0 || direction == 1) {
        if (direction == 0 && line >= height) {
            return;  // no row from `line` on
        }
        // Row `height` would be one past the last: the last row is used.
        const int from = std::min(line, height - 1);
        const int first = direction == 0 ? from + 1 : 0;
        const int end = direction == 0 ? height : from;
        for (int y = first; y < end; ++y) {
            spanCopyBytes(row(y), row(from), width * 4);
        }
    } else if (direction == 2 || direction == 3) {
        if (direction == 3 && line >= width) {
            return;
        }
        const int from = std::min(line, width - 1);
        const int first = direction == 2 ? 0 : from + 1;
        const int count = direction == 2 ? from : width - from - 1;
        for (int y = 0; y < height; ++y) {
            std::uint32_t* r = row(y);
            spanFillDword(r + first, r[from], count);
        }
    }
}

FuzzifyFilter32bpp::FuzzifyFilter32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    source = aquireLayer32bpp(parser);
    requirePixels(kClassName, "source", *source, *target);
    table = std::make_unique<NoiseTable>(target->width, target->height);
    minimum = aquireKeytrackFloat(parser);
    maximum = aquireKeytrackFloat(parser);
}

void FuzzifyFilter32bpp::run(float t) {
    const float a = minimum->evaluate(t);
    table->refill(a, maximum->evaluate(t) - a);
    table->remap(target->pixels32(), source->pixels32());
}

ParticleBlurFilter32bpp::ParticleBlurFilter32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    source = aquireLayer32bpp(parser);
    // One direction per target pixel serves the source pixels.
    if (source->pixels == nullptr || pixelCount(*source) > pixelCount(*target)) {
        failEffect(kClassName, "source holds more pixels than the target");
    }
    field = std::make_unique<BurstField>(target->width, target->height);
    intensity = aquireKeytrackFloat(parser);
}

void ParticleBlurFilter32bpp::run(float t) {
    field->sourcePixels = source->pixels32();
    field->sourceWidth = source->width;
    field->sourceHeight = source->height;
    field->placementX = 0.0f;
    field->placementY = 0.0f;
    field->draw(target->pixels32(), intensity->evaluate(t));
}

PixelizeFilter32bpp::PixelizeFilter32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    image = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "image32bpp", *image, target->width, target->height);
    pattern = aquireLayer8bpp(parser);
    requireLayerSize(kClassName, "pattern8bpp", *pattern, target->width, target->height);
}

void PixelizeFilter32bpp::run(float) {
    targetPixels = target->pixels32();
    imagePixels = image->pixels32();
    patternPixels = pattern->pixels8();
    width = target->width;
    height = target->height;
    pixelize(targetPixels, width, imagePixels, image->width, patternPixels, pattern->width, width,
             height);
}

HighlightFilter32bpp::HighlightFilter32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    const Layer32bpp* picture = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "Layer32bpp", *picture, 1, 1);
    star = Sprite(*picture);
    rendu = aquireKeytrackInt(parser);
}

void HighlightFilter32bpp::run(float t) {
    star.mode = rendu->evaluate(t);
    star.scaleX = 1.0f;
    star.scaleY = 1.0f;
    const ClipWindow clip(*target);
    const int w = target->width, h = target->height;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = target->pixels32() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (row[x] == kWhite) {
                star.setPosition(target->toUnitX(x), target->toUnitY(y), *target);
                star.draw(*target, clip);
            }
        }
    }
}

EcouleImage32bpp::EcouleImage32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    state = std::make_unique<State>(State{target->width, target->height, parser.readInt(), 0});
}

void EcouleImage32bpp::run(float t) {
    State& s = *state;
    s.line = stretchLine(s.width, s.height, s.direction, t);
    stretchImage(target->pixels32(), s.width, s.height, s.direction, s.line);
}

Interleaving32bpp::Interleaving32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    requireLayerSize(kClassName, "target32bpp", *target, 1, 1);
    colour = aquireColor(parser)->value;
    rendu = aquireKeytrackInt(parser);
}

void Interleaving32bpp::run(float t) {
    const int mode = rendu->evaluate(t);
    const int w = target->width;
    std::uint32_t* row = target->pixels32();
    for (int k = 0; k < (target->height >> 1); ++k, row += 2 * static_cast<std::ptrdiff_t>(w)) {
        spanFill(row, colour, w, mode);
    }
}

}  // namespace halvane
