#pragma once

#include <cstdint>

namespace halvane {

// The render-mode pixel operations on packed 0xAARRGGBB pixels, written once
// for any pixel type P that offers &, >>, + and - with 32-bit lanes: a plain
// std::uint32_t (the reference) or a vector of four pixels (SpanOpsSse2).
// Every intermediate sum wraps at 32 bits; the colour channels of each final
// result lie in 0-255, so the levels never carry between channels.
namespace pixelop {

// x / 2^K per colour channel: the mask drops the bits that would cross into the
// channel below, and the alpha byte.
template <int K>
inline constexpr std::uint32_t kPartMask = 0;
template <>
inline constexpr std::uint32_t kPartMask<1> = 0xFEFEFE;
template <>
inline constexpr std::uint32_t kPartMask<2> = 0xFCFCFC;
template <>
inline constexpr std::uint32_t kPartMask<3> = 0xF8F8F8;
template <>
inline constexpr std::uint32_t kPartMask<4> = 0xF0F0F0;
template <>
inline constexpr std::uint32_t kPartMask<5> = 0xE0E0E0;

template <int K, typename P>
inline P part(P x) {
    static_assert(K >= 1 && K <= 5);
    return (x & kPartMask<K>) >> K;
}
// 2 * (x / 32).
template <typename P>
inline P twoOf32(P x) {
    return (x & 0xE0E0E0u) >> 4;
}
// (x / 8) / 4.
template <typename P>
inline P quarterOfEighth(P x) {
    return (((x & 0xF8F8F8u) >> 3) & 0xFCFCFCu) >> 2;
}
// x' : the colour channels with bit 0 cleared, alpha dropped.
template <typename P>
inline P evenColour(P x) {
    return x & 0xFEFEFEu;
}

// Translucency level L (1-31): about L/32 of s plus (32 - L)/32 of d. The alpha
// byte of the result is d's when the form holds a bare d, s's when it holds a
// bare s, else 0.
template <int L, typename P>
inline P level(P s, P d) {
    static_assert(L >= 1 && L <= 31);
    if constexpr (L == 1)
        return d + part<5>(s) - part<5>(d);
    if constexpr (L == 2)
        return d + part<4>(s) - part<4>(d);
    if constexpr (L == 3)
        return d + part<4>(s) + part<5>(s) - part<4>(d) - part<5>(d);
    if constexpr (L == 4)
        return d + part<3>(s) - part<3>(d);
    if constexpr (L == 5)
        return d + part<3>(s) + part<5>(s) - part<3>(d) - part<5>(d);
    if constexpr (L == 6)
        return d + part<3>(s) + part<4>(s) - part<3>(d) - part<4>(d);
    if constexpr (L == 7)
        return d + part<2>(s) - part<5>(s) - part<2>(d) + part<5>(d);
    if constexpr (L == 8) {
        P q = part<2>(d);
        return part<2>(s) + q + q + q;
    }
    if constexpr (L == 9)
        return d + part<2>(s) + part<5>(s) - part<2>(d) - part<5>(d);
    if constexpr (L == 10)
        return d + part<2>(s) + part<4>(s) - part<2>(d) - part<4>(d);
    if constexpr (L == 11)
        return d + part<1>(s) - part<3>(s) - quarterOfEighth(s) - part<1>(d) + part<3>(d) +
               quarterOfEighth(d);
    if constexpr (L == 12)
        return part<2>(s) + part<3>(s) + part<1>(d) + part<3>(d);
    if constexpr (L == 13)
        return part<1>(s) - twoOf32(s) - part<5>(s) + part<1>(d) + twoOf32(d) + part<5>(d);
    if constexpr (L == 14)
        return part<1>(s) - part<4>(s) + part<1>(d) + part<4>(d);
    if constexpr (L == 15)
        return part<1>(s) - part<5>(s) + part<1>(d) + part<5>(d);
    if constexpr (L == 16)
        return part<1>(s) + part<1>(d);
    if constexpr (L == 17)
        return part<1>(s) + part<5>(s) + part<1>(d) - part<5>(d);
    if constexpr (L == 18)
        return part<1>(s) + part<4>(s) + part<1>(d) - part<4>(d);
    if constexpr (L == 19)
        return part<1>(s) + twoOf32(s) + part<5>(s) + part<1>(d) - twoOf32(d) - part<5>(d);
    if constexpr (L == 20)
        return part<1>(s) + part<3>(s) + part<2>(d) + part<3>(d);
    if constexpr (L == 21)
        return s - part<1>(s) + part<3>(s) + quarterOfEighth(s) + part<1>(d) - part<3>(d) -
               quarterOfEighth(d);
    if constexpr (L == 22)
        return evenColour(s) - part<2>(s) - part<4>(s) + part<2>(d) + part<4>(d);
    if constexpr (L == 23)
        return s - part<2>(s) - part<5>(s) + part<2>(d) + part<5>(d);
    if constexpr (L == 24) {
        P q = part<2>(s);
        return q + q + q + part<2>(d);
    }
    if constexpr (L == 25)
        return s - part<2>(s) + part<5>(s) + part<2>(d) - part<5>(d);
    if constexpr (L == 26)
        return evenColour(s) - part<3>(s) - part<4>(s) + part<3>(d) + part<4>(d);
    if constexpr (L == 27)
        return s - part<3>(s) - part<5>(s) + part<3>(d) + part<5>(d);
    if constexpr (L == 28)
        return s - part<3>(s) + part<3>(d);
    if constexpr (L == 29)
        return s - part<4>(s) - part<5>(s) + part<4>(d) + part<5>(d);
    if constexpr (L == 30)
        return s - part<4>(s) + part<4>(d);
    if constexpr (L == 31)
        return s - part<5>(s) + part<5>(d);
}

// Mode 33: 7-bit saturating add. Bit 0 of every byte is cleared first, so after
// the 32-bit sum bit 0 of a channel holds the carry out of the channel below;
// each carry sets bits 1-7 of the channel that overflowed (carry 0x100 minus
// 0x2 = 0xFE). The alpha byte takes red's carry and wraps.
template <typename P>
inline P addSaturate7(P s, P d) {
    P sum = (s & 0xFEFEFEFEu) + (d & 0xFEFEFEFEu);
    P carries = sum & 0x01010101u;
    return sum | (carries - (carries >> 7));
}

// Mode 34: 7-bit saturating subtract d - s. Bit 0 of a channel holds the
// borrow of the channel below; each borrow clears bits 1-7 of the channel
// that went below zero. The alpha byte wraps.
template <typename P>
inline P subSaturate7(P s, P d) {
    P diff = (d & 0xFEFEFEFEu) - (s & 0xFEFEFEFEu);
    P borrows = diff & 0x01010101u;
    return diff & ~(borrows - (borrows >> 7));
}

// Mode 35: one 32-bit addition, carries run across channels.
template <typename P>
inline P addWrap(P s, P d) {
    return s + d;
}

}  // namespace pixelop
}  // namespace halvane
