// The render-mode pixel operations, checked against an independent per-channel
// evaluation of the translucency formulas and against worked examples.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pixels/PixelOps.h"
#include "pixels/RenderMode.h"

namespace halvane {
namespace {

// The translucency levels as written in the format's definition: terms joined
// by + and -, each a bare pixel (s, d), s' (bit 0 of each channel cleared),
// x/N, 2*(x/32), 3*(x/4) or (x/8)/4.
const char* const kLevelForms[32] = {
    nullptr,
    "d + s/32 - d/32",
    "d + s/16 - d/16",
    "d + s/16 + s/32 - d/16 - d/32",
    "d + s/8 - d/8",
    "d + s/8 + s/32 - d/8 - d/32",
    "d + s/8 + s/16 - d/8 - d/16",
    "d + s/4 - s/32 - d/4 + d/32",
    "s/4 + 3*(d/4)",
    "d + s/4 + s/32 - d/4 - d/32",
    "d + s/4 + s/16 - d/4 - d/16",
    "d + s/2 - s/8 - (s/8)/4 - d/2 + d/8 + (d/8)/4",
    "s/4 + s/8 + d/2 + d/8",
    "s/2 - 2*(s/32) - s/32 + d/2 + 2*(d/32) + d/32",
    "s/2 - s/16 + d/2 + d/16",
    "s/2 - s/32 + d/2 + d/32",
    "s/2 + d/2",
    "s/2 + s/32 + d/2 - d/32",
    "s/2 + s/16 + d/2 - d/16",
    "s/2 + 2*(s/32) + s/32 + d/2 - 2*(d/32) - d/32",
    "s/2 + s/8 + d/4 + d/8",
    "s - s/2 + s/8 + (s/8)/4 + d/2 - d/8 - (d/8)/4",
    "s' - s/4 - s/16 + d/4 + d/16",
    "s - s/4 - s/32 + d/4 + d/32",
    "3*(s/4) + d/4",
    "s - s/4 + s/32 + d/4 - d/32",
    "s' - s/8 - s/16 + d/8 + d/16",
    "s - s/8 - s/32 + d/8 + d/32",
    "s - s/8 + d/8",
    "s - s/16 - s/32 + d/16 + d/32",
    "s - s/16 + d/16",
    "s - s/32 + d/32",
};

// One term of a form, evaluated on a single 8-bit channel value.
struct Term {
    // The defaults describe a positive term on d. The parser always sets eval before it stores a
    // term.
    int sign = 1;
    bool fromSource = false;
    bool bare = false;  // the whole pixel: the alpha byte comes along
    int (*eval)(int c) = nullptr;
};

// Walks the text once from left to right. A sign is remembered until the next term, and the first
// term has none, so it counts as plus. Each branch must advance i by the exact length of its term
// or the rest is misread.
std::vector<Term> parseForm(const std::string& form) {
    std::vector<Term> terms;
    int sign = 1;
    std::size_t i = 0;
    // Tests whether the text at the current position starts with t, without moving on.
    auto text = [&](const char* t) { return form.compare(i, std::string(t).size(), t) == 0; };
    while (i < form.size()) {
        if (form[i] == ' ') {
            ++i;
        } else if (form[i] == '+' || form[i] == '-') {
            sign = form[i] == '+' ? 1 : -1;
            ++i;
        } else {
            Term t;
            t.sign = sign;
            // Each term holds exactly one s or d, so the first such letter from its start tells
            // which pixel it reads.
            std::size_t at = form.find_first_of("sd", i);
            t.fromSource = form[at] == 's';
            if (text("2*(")) {
                // The shift comes before the factor, which drops the low bits: for c = 63 this is
                // 2 * 1 = 2, while 2 * 63 / 32 would be 3. The term is 8 characters long.
                t.eval = [](int c) { return 2 * (c >> 5); };
                i += 8;
            } else if (text("3*(")) {
                t.eval = [](int c) { return 3 * (c >> 2); };
                i += 7;
            } else if (text("(")) {
                t.eval = [](int c) { return (c >> 3) >> 2; };
                i += 7;
            } else if (i + 1 < form.size() && form[i + 1] == '\'') {
                // Clearing bit 0 changes an odd value by one. The term isn't marked bare, so it
                // adds nothing to the alpha byte.
                t.eval = [](int c) { return c & 0xFE; };
                i += 2;
            } else if (i + 1 < form.size() && form[i + 1] == '/') {
                const int divisor = std::atoi(form.c_str() + i + 2);
                // A plain function pointer can't hold a lambda that captures the divisor, so each
                // power of two has its own entry, indexed by the shift count. Entry 0 is unused
                // because no form divides by 1.
                static int (*const kDiv[])(int) = {
                    nullptr,
                    [](int c) { return c >> 1; },
                    [](int c) { return c >> 2; },
                    [](int c) { return c >> 3; },
                    [](int c) { return c >> 4; },
                    [](int c) { return c >> 5; },
                };
                // Finds the shift for the divisor: 8 gives k = 3. This holds only for powers of
                // two up to 32.
                int k = 0;
                while ((1 << k) < divisor)
                    ++k;
                t.eval = kDiv[k];
                // Skips the letter, the slash and the digits: 4 characters for "s/16".
                i += 2 + std::to_string(divisor).size();
            } else {
                t.bare = true;
                t.eval = [](int c) { return c; };
                i += 1;
            }
            terms.push_back(t);
        }
    }
    return terms;
}

// The sum is not masked, so the caller can see a value outside 0 to 255. Level 8 with s = 255 and
// d = 0 gives 63 + 3 * 0 = 63.
int evalChannel(const std::vector<Term>& terms, int s, int d) {
    int v = 0;
    for (const Term& t : terms)
        v += t.sign * t.eval(t.fromSource ? s : d);
    return v;
}

// Only bare terms reach the alpha byte, since the divided ones carry colour alone. A form without
// a bare term gives 0.
int evalAlpha(const std::vector<Term>& terms, int s, int d) {
    int v = 0;
    for (const Term& t : terms) {
        if (t.bare)
            v += t.sign * (t.fromSource ? s : d);
    }
    return v & 0xFF;
}

// Each argument must be within 0 to 255, or it spills into the next channel. The casts come first
// because shifting a large alpha by 24 would overflow a signed int.
std::uint32_t pack(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// Every level, every pair of channel values: each colour channel of the packed
// result equals the per-channel evaluation (which stays within 0-255, so no
// channel carries into the next), and the alpha byte follows the bare term.
TEST(PixelOps, LevelsMatchPerChannelFormsForEveryChannelPair) {
    for (int level = 1; level <= 31; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<Term> terms = parseForm(kLevelForms[level]);
        const PixelOp op = modeTable[level];
        int failures = 0;
        int worst = 0;
        // Both loops stop after five failures, so a broken level doesn't flood the output with
        // 65536 messages.
        for (int a = 0; a < 256 && failures < 5; ++a) {
            for (int b = 0; b < 256 && failures < 5; ++b) {
                // Each channel runs through all 65536 (s, d) pairs, with
                // different values in neighbouring channels.
                const int sb = a, db = b;
                // Each of these steps only reorders the 256 values (7 is odd, so b * 7 + 3 never
                // repeats modulo 256). Thus green and red also meet each pair once, in another
                // order than blue.
                const int sg = (a + 85) & 255, dg = (b * 7 + 3) & 255;
                const int sr = a ^ 0xA5, dr = (b + 170) & 255;
                const int sa = (a * 5 + b) & 255, da = (a + b * 3) & 255;
                const std::uint32_t s = pack(sa, sr, sg, sb);
                const std::uint32_t d = pack(da, dr, dg, db);
                const std::uint32_t got = op(s, d);

                const int vb = evalChannel(terms, sb, db);
                const int vg = evalChannel(terms, sg, dg);
                const int vr = evalChannel(terms, sr, dr);
                // Checking blue is enough for the range, as it runs through all pairs. Packing a
                // value out of range would corrupt the expected pixel, so the comparison is
                // skipped.
                if (vb < 0 || vb > 255) {
                    ADD_FAILURE() << "channel out of range: s=" << sb << " d=" << db;
                    ++failures;
                    continue;
                }
                const std::uint32_t want = pack(evalAlpha(terms, sa, da), vr, vg, vb);
                if (got != want) {
                    ADD_FAILURE() << std::hex << "s=" << s << " d=" << d << " got " << got
                                  << " want " << want;
                    ++failures;
                }
                // About level/32 of s and the rest of d.
                const int ideal = (level * sb + (32 - level) * db) / 32;
                // The largest distance from the exact blend is kept per level. Cutting the
                // fractions costs a little: level 24 with s = 255 and d = 0 gives 3 * 63 = 189,
                // while the ideal is 191. A deviation of up to 8 is accepted.
                worst = std::max(worst, std::abs(vb - ideal));
            }
        }
        EXPECT_LE(worst, 8);
    }
}

TEST(PixelOps, AlphaByteComesFromTheBarePixelOfTheForm) {
    // With zero colours only the alpha bytes can show up. The two share no bits, so a mix of both
    // would match neither expected value.
    const std::uint32_t s = 0xAA000000, d = 0x55000000;
    // Levels 1-7 and 9-11 hold a bare d; 21, 23, 25 and 27-31 a bare s.
    for (int level = 1; level <= 31; ++level) {
        std::uint32_t alpha = 0;
        // Levels in neither group, such as 8, 12 to 20 and 24, keep 0 because their forms have no
        // bare pixel.
        if ((level >= 1 && level <= 7) || (level >= 9 && level <= 11))
            alpha = 0x55;
        if (level == 21 || level == 23 || level == 25 || level >= 27)
            alpha = 0xAA;
        EXPECT_EQ(modeTable[level](s, d) >> 24, alpha) << "level " << level;
    }
}

struct Example {
    int mode;
    std::uint32_t s, d, want;
};

TEST(PixelOps, WorkedExamples) {
    // In level 24, 3 * (0xFF / 4) = 3 * 63 = 0xBD. In level 1, 0xFF / 32 = 7 and the alpha 0x12
    // comes from the bare d. Mode 35 adds the pixels as whole 32-bit numbers, so 0xFF + 1 carries
    // into green as 0x100.
    const Example examples[] = {
        {16, 0x00FFFFFF, 0x00000000, 0x007F7F7F},
        {8, 0x00FFFFFF, 0x00000000, 0x003F3F3F},
        {24, 0x00FFFFFF, 0x00000000, 0x00BDBDBD},
        {1, 0x00FFFFFF, 0x12000000, 0x12070707},
        {31, 0x34000000, 0x00FFFFFF, 0x34070707},
        {0, 0x12345678, 0x9ABCDEF0, 0x9ABCDEF0},
        {32, 0x12345678, 0x9ABCDEF0, 0x12345678},
        // 7-bit saturating add: blue 0xFE, green and red take the carry of the
        // channel below, alpha takes red's carry.
        {33, 0x00C8C8C8, 0x00C8C8C8, 0x01FFFFFE},
        {33, 0x00102030, 0x00010203, 0x00102232},
        {33, 0xFF000000, 0x03000000, 0x00000000},
        // 7-bit saturating subtract: blue to 0, green and red to the borrow, alpha wraps.
        {34, 0x000000FF, 0x00000000, 0xFF010100},
        {34, 0x00102030, 0x00406080, 0x00304050},
        {35, 0x80808080, 0x80808080, 0x01010100},
        {35, 0x000000FF, 0x00000001, 0x00000100},
    };
    for (const Example& e : examples) {
        EXPECT_EQ(modeTable[e.mode](e.s, e.d), e.want)
            << "mode " << e.mode << std::hex << " s=" << e.s << " d=" << e.d;
    }
}

// Per-channel statement of modes 33 and 34, over many random pixels.
TEST(PixelOps, SevenBitAddAndSubtractFollowTheCarryAndBorrowRules) {
    // A fixed start value makes the sequence, and so any failure, repeatable. The generator wraps
    // modulo 2^32.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int n = 0; n < 200000; ++n) {
        const std::uint32_t s = next(), d = next();
        std::uint32_t add = 0, sub = 0;
        int carry = 0, borrow = 0;
        // Works from the lowest byte up, because each channel needs the carry and borrow of the
        // one below.
        for (int ch = 0; ch < 4; ++ch) {
            // Bit 0 of both inputs is dropped, which frees it for the incoming carry.
            const int sc = (s >> (8 * ch)) & 0xFE, dc = (d >> (8 * ch)) & 0xFE;
            int v = sc + dc + carry;
            int w = dc - sc - borrow;
            // These must be taken from the raw sums, before the saturation below replaces v and w.
            const int nextCarry = v >= 256, nextBorrow = w < 0;
            // Alpha is the top channel and isn't saturated. It wraps, as the mask with 0xFF shows.
            if (ch < 3) {
                // A full channel becomes 0xFE plus the carry from below. With 0xC8 in each
                // channel, blue is 200 + 200 = 400 and becomes 0xFE, then green is 401 and becomes
                // 0xFF. An underflow likewise leaves just the borrow, 0 or 1.
                v = v >= 256 ? 0xFE + carry : v;
                w = w < 0 ? borrow : w;
            }
            add |= static_cast<std::uint32_t>(v & 0xFF) << (8 * ch);
            sub |= static_cast<std::uint32_t>(w & 0xFF) << (8 * ch);
            carry = nextCarry;
            borrow = nextBorrow;
        }
        ASSERT_EQ(modeTable[kModeAdd](s, d), add) << std::hex << s << " " << d;
        ASSERT_EQ(modeTable[kModeSub](s, d), sub) << std::hex << s << " " << d;
    }
}

// The alpha table indexes the levels directly, so 0 keeps d, and each value from 32 to 255 yields
// s unchanged. The fog table runs the other way: entry 0 is all s, and entry 31 is level 1, almost
// all d.
TEST(PixelOps, AlphaAndFogTablesMapOntoTheLevels) {
    const std::uint32_t s = 0x11FF8040, d = 0x22103050;
    for (int a = 0; a < 256; ++a) {
        const std::uint32_t want = a < 32 ? modeTable[a](s, d) : s;
        EXPECT_EQ(alphaTable[a](s, d), want) << "alpha " << a;
    }
    EXPECT_EQ(fogTable[0](s, d), s);
    for (int k = 1; k < 32; ++k)
        EXPECT_EQ(fogTable[k](s, d), modeTable[32 - k](s, d)) << k;
}

// Modes outside 0 to 35 are turned into the off mode before the table is indexed, so d comes back
// unchanged. The extreme values would otherwise read far outside the table.
TEST(PixelOps, OutOfRangeModesDrawNothing) {
    for (int mode : {-1, 36, 255, -100000, 1 << 30}) {
        EXPECT_EQ(validRenderMode(mode), kModeOff);
        EXPECT_EQ(applyMode(mode, 0xFFFFFFFF, 0x12345678), 0x12345678u);
    }
    for (int mode = 0; mode < kRenderModeCount; ++mode)
        EXPECT_EQ(validRenderMode(mode), mode);
}

}  // namespace
}  // namespace halvane
