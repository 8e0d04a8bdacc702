/*
 * Implements script components that paint a texture through a table of per-pixel offsets, and one
 * that draws a tunnel of lines. Constructors take their arguments from the parser in the order of
 * the script syntax, and the textured ones then check sizes before they keep pointers or build
 * tables. On each frame the textured tunnels work out one shift or one set of row shifts, then
 * hand whole images or single rows to the fetch routines. Those routines get raw pixel pointers,
 * so the constructor checks are what keep their reads and writes within the layers.
 */
#include "effects2d/tunnels/TunnelComponents.h"

#include <string>

#include "components/ComponentChecks.h"
#include "components/ComponentParameters.h"
#include "effects2d/tunnels/TunnelFetch.h"
#include "effects2d/tunnels/TunnelOffsets.h"
#include "io/TextParser.h"
#include "pixels/ClipWindow.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// Largest target side of the effects that build their tables (a double-size
// 32-bit table of a 4096 x 4096 target is 256 MB).
constexpr int kMaxGeneratedSide = 4096;
// Largest target side of the effects that read a table from the script.
constexpr int kMaxSide = 32767;
// A lookup table of 256 lights by 256 texels.
constexpr std::size_t kLutEntries = 65536;

// Widened before multiplying, so the product is formed in size_t and not in int.
std::size_t texelsOf(const Layer& layer) {
    return static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
}

// Radial offsets with the parameters every generated tunnel uses.
void fillRadialTable(Layer32bpp& table) {
    // The centre is the middle of whatever table is passed, so a double-size table has it at (W,
    // H) of the target and a target-size table at mid-screen.
    buildTunnelOffsets(table.pixels32(), table.width, table.height, table.width >> 1,
                       table.height >> 1, 1.0f, 4096.0f, 4.0f);
}

}  // namespace

Tunnel32bpp::Tunnel32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer32bpp> map = readLayer32(parser);
    const Named<Layer32bpp> offsets = readLayer32(parser);
    speedRotation_ = aquireKeytrackVector2(parser);
    // The side limit of 32767 keeps width times height at or below 1,073,676,289, which still fits
    // a signed 32-bit count.
    requireTarget(sequencer, kClassName, {"target32bpp", target}, kMaxSide);
    requireTexels(sequencer, kClassName, {"map32bpp", map}, kTexelsPerBlock);
    // The fetch walks the offsets and the target together, one entry per pixel, so a smaller table
    // would be read past its end.
    requireSameSize(sequencer, kClassName, {"offset32bpp", offsets}, {"target32bpp", target});
    target_ = target.value;
    map_ = map.value;
    offsets_ = offsets.value;
    // Derived from the map's real texel count, after the check above has made sure that it holds
    // at least one full block.
    mapMask_ = mapEntryMask(texelsOf(*map_));
}

void Tunnel32bpp::run(float t) {
    // One shift serves the whole frame; the offset table itself is never changed, so nothing
    // accumulates from frame to frame.
    const std::uint32_t uvAdd = uvAddFor(speedRotation_->evaluate(t), t);
    tunnelFetch32(target_->pixels32(), map_->pixels32(), offsets_->pixels32(), uvAdd,
                  target_->pixelCount(), mapMask_);
}

Tunnel8bpp::Tunnel8bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer8bpp> target = readLayer8(parser);
    const Named<Layer8bpp> map = readLayer8(parser);
    const Named<Layer32bpp> offsets = readLayer32(parser);
    speedRotation_ = aquireKeytrackVector2(parser);
    requireTarget(sequencer, kClassName, {"target8bpp", target}, kMaxSide);
    requireTexels(sequencer, kClassName, {"map8bpp", map}, kTexelsPerBlock);
    // The offsets stay 32-bit although target and map are 8-bit: an entry is a texel position, not
    // a colour.
    requireSameSize(sequencer, kClassName, {"offset32bpp", offsets}, {"target8bpp", target});
    target_ = target.value;
    map_ = map.value;
    offsets_ = offsets.value;
    mapMask_ = mapEntryMask(texelsOf(*map_));
}

void Tunnel8bpp::run(float t) {
    const std::uint32_t uvAdd = uvAddFor(speedRotation_->evaluate(t), t);
    tunnelFetch8(target_->pixels8(), map_->pixels8(), offsets_->pixels32(), uvAdd,
                 target_->pixelCount(), mapMask_);
}

TunnelLighted32bpp::TunnelLighted32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer8bpp> map = readLayer8(parser);
    const Named<Layer8bpp> lightmap = readLayer8(parser);
    const Named<Layer32bpp> lut = readLayer32(parser);
    const Named<Layer32bpp> offsets = readLayer32(parser);
    speedRotation_ = aquireKeytrackVector2(parser);
    requireTarget(sequencer, kClassName, {"target32bpp", target}, kMaxSide);
    requireTexels(sequencer, kClassName, {"map8bpp", map}, kTexelsPerBlock);
    // The light is read by screen pixel, like the offsets, so it must match the target and not the
    // map.
    requireSameSize(sequencer, kClassName, {"lightmap8bpp", lightmap}, {"target32bpp", target});
    // Light and texel are both bytes, so the largest index a pair can form is 255 * 256 + 255 =
    // 65535, the last entry of a full table.
    requireTexels(sequencer, kClassName, {"lut32bpp", lut}, kLutEntries);
    requireSameSize(sequencer, kClassName, {"offset32bpp", offsets}, {"target32bpp", target});
    target_ = target.value;
    map_ = map.value;
    lightmap_ = lightmap.value;
    lut_ = lut.value;
    offsets_ = offsets.value;
    mapMask_ = mapEntryMask(texelsOf(*map_));
}

void TunnelLighted32bpp::run(float t) {
    const std::uint32_t uvAdd = uvAddFor(speedRotation_->evaluate(t), t);
    tunnelFetchShaded(target_->pixels32(), map_->pixels8(), offsets_->pixels32(),
                      lightmap_->pixels8(), lut_->pixels32(), uvAdd, target_->pixelCount(),
                      mapMask_);
}

MultiTunnels32bpp::MultiTunnels32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer32bpp> map = readLayer32(parser);
    speedRotation_ = aquireKeytrackVector2(parser);
    numTunnels_ = parser.readInt();
    // The lower side limit applies because the table below has four times the target's entries: at
    // 4096 x 4096 that is 67,108,864, so a window start still fits in 32 bits.
    requireTarget(sequencer, kClassName, {"target32bpp", target}, kMaxGeneratedSide);
    requireTexels(sequencer, kClassName, {"map32bpp", map}, kTexelsPerBlock);
    // Only the upper bound is rejected, since it protects the fixed starts array in run; counts
    // below 1 are accepted and handled there.
    if (numTunnels_ > kMaxTunnels) {
        rejectParameters(sequencer, kClassName,
                         "numTunnels " + std::to_string(numTunnels_) + " is above " +
                             std::to_string(kMaxTunnels));
    }
    target_ = target.value;
    map_ = map.value;
    mapMask_ = mapEntryMask(texelsOf(*map_));
    // Twice the target in both directions, so that a target-size window can slide over it. For a
    // 320 x 200 target the table is 640 x 400 with its centre at (320, 200), and a window starting
    // at (160, 100) shows that centre in mid-screen.
    table_ = std::make_unique<Layer32bpp>(2 * target_->width, 2 * target_->height);
    fillRadialTable(*table_);
    window_ = std::make_unique<Layer32bpp>(target_->width, target_->height);
}

void MultiTunnels32bpp::run(float t) {
    const int w = target_->width;
    const int h = target_->height;
    const TunnelWindow path{2 * w,
                            12.0f,
                            12.0f,
                            static_cast<float>(target_->centreX),
                            static_cast<float>(target_->centreY),
                            8.0f};
    const std::uint32_t uvAdd = uvAddFor(speedRotation_->evaluate(t), t);
    const float s = 0.1f * t;
    std::int32_t starts[kMaxTunnels];
    // A count of zero or less draws one tunnel, so starts[0] is always filled before the row loop
    // uses it.
    const int tunnels = numTunnels_ < 1 ? 1 : numTunnels_;
    for (int i = 1; i <= tunnels; ++i) {
        // Path points are numbered from 1 but stored from 0. The row loop adds no bounds check of
        // its own, so each start must leave a full w x h window inside the table.
        starts[i - 1] = clampedWindowIndex(path, i, s, w, h);
    }
    // Row by row, so that each summed row is fetched while it is still in
    // the first-level cache; the result is that of whole-window passes. A
    // single tunnel is fetched straight from the table with the shift.
    const std::uint32_t* entries = table_->pixels32();
    for (int y = 0; y < h; ++y) {
        std::uint32_t* out = target_->pixels32() + static_cast<std::ptrdiff_t>(y) * w;
        // The table is 2 * w entries wide, so one row down is 2 * w entries on, while the target
        // and the sum window advance by w.
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * 2 * w;
        if (tunnels == 1) {
            tunnelFetch32(out, map_->pixels32(), entries + starts[0] + row, uvAdd, w, mapMask_);
            continue;
        }
        std::uint32_t* sum = window_->pixels32() + static_cast<std::ptrdiff_t>(y) * w;
        // The first tunnel overwrites the row left from the previous frame and brings in the
        // shift. The others are added with a shift of 0, and so is the final fetch; passing uvAdd
        // to every tunnel would move the texture by the shift times the tunnel count.
        copyOffsetsWindow(sum, entries + starts[0] + row, uvAdd, 2 * w, w, 1);
        for (int i = 1; i < tunnels; ++i) {
            addOffsetsWindow(sum, entries + starts[i] + row, 0, 2 * w, w, 1);
        }
        tunnelFetch32(out, map_->pixels32(), sum, 0, w, mapMask_);
    }
}

StylerTunnel32bpp::StylerTunnel32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer32bpp> map = readLayer32(parser);
    requireTarget(sequencer, kClassName, {"target32bpp", target}, kMaxGeneratedSide);
    // One full block is enough here and no block mask is kept, because stylerFetch cuts its index
    // to 16 bits.
    requireTexels(sequencer, kClassName, {"map32bpp", map}, kTexelsPerBlock);
    target_ = target.value;
    map_ = map.value;
    // Target-size and not double-size: no window moves over this table, the motion comes from the
    // row shifts alone.
    table_ = std::make_unique<Layer32bpp>(target_->width, target_->height);
    fillRadialTable(*table_);
}

void StylerTunnel32bpp::run(float t) {
    // Must come before the fetch, which reads the 256 shifts of the current frame.
    buildStylerShift(shift_, t);
    stylerFetch(target_->pixels32(), map_->pixels32(), table_->pixels32(), shift_,
                target_->pixelCount());
}

MorvenCouloir32bpp::MorvenCouloir32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer8bpp> map = readLayer8(parser);
    const Named<Layer32bpp> lut = readLayer32(parser);
    amplitude_ = aquireKeytrackFloat(parser);
    speed_ = aquireKeytrackFloat(parser);
    requireTarget(sequencer, kClassName, {"target32bpp", target}, kMaxGeneratedSide);
    requireTexels(sequencer, kClassName, {"map8bpp", map}, kTexelsPerBlock);
    requireTexels(sequencer, kClassName, {"lut32bpp", lut}, kLutEntries);
    target_ = target.value;
    map_ = map.value;
    lut_ = lut.value;
    mapMask_ = mapEntryMask(texelsOf(*map_));
    const int w = target_->width;
    const int h = target_->height;
    table_ = std::make_unique<Layer32bpp>(2 * w, 2 * h);
    lightTable_ = std::make_unique<Layer8bpp>(2 * w, 2 * h);
    // Both tables get the same size and the same centre (w, h), so that one index finds the offset
    // and the light of the same corridor point.
    buildCorridorOffsets(table_->pixels32(), 2 * w, 2 * h, w, h, 128.0f, 128.0f, 8192.0f, 4.0f);
    buildCorridorLight(lightTable_->pixels8(), 2 * w, 2 * h, w, h, 8192.0f, 8.0f);
}

void MorvenCouloir32bpp::run(float t) {
    const int w = target_->width;
    const int h = target_->height;
    const float scale = amplitude_->evaluate(t);
    // The amplitude track fills the two places where MultiTunnels32bpp has a fixed 12, so how far
    // the window travels can be animated.
    const TunnelWindow path{2 * w,
                            scale,
                            scale,
                            static_cast<float>(target_->centreX),
                            static_cast<float>(target_->centreY),
                            1.0f};
    // The speed track drives only the first component; the second stays 0.
    const std::uint32_t uvAdd = uvAddFor(TrackVector2{speed_->evaluate(t), 0.0f}, t);
    const float s = 0.1f * t;
    const std::int32_t start = clampedWindowIndex(path, 1, s, w, h);
    // The window of the offset and light tables is read in place, row by
    // row: the same pixels as copying both windows out first, without the
    // two extra passes.
    for (int y = 0; y < h; ++y) {
        // Counted in entries, so it suits the 32-bit offsets and the 8-bit light alike. With w =
        // 320 and start = 1000, row 2 begins at 1000 + 2 * 640 = 2280.
        const std::ptrdiff_t at = start + static_cast<std::ptrdiff_t>(y) * 2 * w;
        tunnelFetchShaded(target_->pixels32() + static_cast<std::ptrdiff_t>(y) * w, map_->pixels8(),
                          table_->pixels32() + at, lightTable_->pixels8() + at, lut_->pixels32(),
                          uvAdd, w, mapMask_);
    }
}

// The members are initialised in declaration order, which is the syntax
// order.
NubisTunnel32bpp::NubisTunnel32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      tunnel_(readColor(parser)->value),
      rendu_(aquireKeytrackInt(parser)) {
    invalidateLineRowTable();
}

void NubisTunnel32bpp::run(float t) {
    const float T = 30.0f * t;
    // Mode 0 skips the drawing but not the update below, so a hidden tunnel keeps moving and
    // reappears further along.
    tunnel_.mode = rendu_->evaluate(t);
    ClipWindow clip(*target_);
    // The bounds stay inside the target's edges: for 320 x 200 they are 1, 196, 1 and 317.
    clip.setBounds(1, target_->height - 4, 1, target_->width - 3);
    // Called before draw so that the lines show this frame's positions. The target is not cleared
    // here; the segments go over what it already holds.
    tunnel_.update(T);
    tunnel_.draw(*target_, clip);
}

}  // namespace halvane
