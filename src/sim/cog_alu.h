// Results and flags of the cog's register instructions, as the P8X32A computes them. Each helper
// returns R and the C and Z the instruction would write; the caller decides what is stored.
#pragma once

#include <bit>
#include <cstdint>

namespace zt::alu {

struct TResult {
    std::uint32_t R;
    bool C;
    bool Z;
};

inline bool Parity(std::uint32_t v) {
    return std::popcount(v) & 1;
}
inline std::int64_t Signed(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}
inline bool OutsideInt32(std::int64_t v) {
    return v < INT32_MIN || v > INT32_MAX;
}
inline std::uint32_t Abs(std::uint32_t v) {
    return static_cast<std::int32_t>(v) < 0 ? 0 - v : v;
}
inline std::uint32_t Negate(std::uint32_t v, bool negate) {
    return negate ? 0 - v : v;
}

// Rotates and shifts (n = S[4:0]): C is the first bit shifted out, whatever n is.
inline TResult Right(std::uint32_t d, std::uint32_t r) {
    return {r, bool(d & 1), r == 0};
}
inline TResult Left(std::uint32_t d, std::uint32_t r) {
    return {r, bool(d >> 31), r == 0};
}
inline std::uint32_t Fill(bool c, unsigned n) {
    return c && n ? (1u << n) - 1 : 0;
}
inline std::uint32_t Reverse(std::uint32_t d, unsigned n) {
    std::uint32_t r = 0;
    for (int i = 0; i < 32; ++i) r |= ((d >> i) & 1u) << (31 - i);
    return r >> n;
}

// Limits: C = D < S (signed or not), Z = (S = 0).
inline TResult Limit(std::uint32_t d, std::uint32_t s, bool less, bool takeSourceIfLess) {
    return {less == takeSourceIfLess ? s : d, less, s == 0};
}

// Field moves and JMPRET: C = D < S unsigned, Z = (R = 0).
inline TResult Field(std::uint32_t d, std::uint32_t s, std::uint32_t r) {
    return {r, d < s, r == 0};
}

// Logic: C = parity of R, Z = (R = 0).
inline TResult Logic(std::uint32_t r) {
    return {r, Parity(r), r == 0};
}
inline std::uint32_t Mux(std::uint32_t d, std::uint32_t s, bool bit) {
    return bit ? d | s : d & ~s;
}

inline TResult Add(std::uint32_t d, std::uint32_t s) {
    return {d + s, d + s < d, d + s == 0};
}
inline TResult Sub(std::uint32_t d, std::uint32_t s) {
    return {d - s, d < s, d == s};
}
inline TResult AddAbs(std::uint32_t d, std::uint32_t s) {
    std::uint32_t r = d + Abs(s);
    bool c = static_cast<std::int32_t>(s) < 0 ? d < s : r < d;
    return {r, c, r == 0};
}
inline TResult SubAbs(std::uint32_t d, std::uint32_t s) {
    std::uint32_t r = d - Abs(s);
    bool c = static_cast<std::int32_t>(s) < 0 ? std::uint64_t{d} + s > 0xFFFFFFFFu : d < s;
    return {r, c, r == 0};
}
// D + S or D - S, C = signed overflow (SUMC, SUMNC, SUMZ, SUMNZ, ADDS, SUBS).
inline TResult SignedSum(std::uint32_t d, std::uint32_t s, bool subtract) {
    std::int64_t exact = subtract ? Signed(d) - Signed(s) : Signed(d) + Signed(s);
    std::uint32_t r = static_cast<std::uint32_t>(exact);
    return {r, OutsideInt32(exact), r == 0};
}
// MOV, NEG, ABS ...: C = S[31], Z = (R = 0).
inline TResult Move(std::uint32_t s, std::uint32_t r) {
    return {r, bool(s >> 31), r == 0};
}

// Extended forms: Z = old Z and (R = 0), so a multi-long result is zero only if every part is.
inline TResult AddX(std::uint32_t d, std::uint32_t s, bool c, bool z) {
    std::uint64_t exact = std::uint64_t{d} + s + c;
    std::uint32_t r = static_cast<std::uint32_t>(exact);
    return {r, exact > 0xFFFFFFFFu, z && r == 0};
}
inline TResult SubX(std::uint32_t d, std::uint32_t s, bool c, bool z) {
    std::uint32_t r = d - s - c;
    return {r, std::uint64_t{d} < std::uint64_t{s} + c, z && r == 0};
}
inline TResult CmpSX(std::uint32_t d, std::uint32_t s, bool c, bool z) {
    std::uint32_t r = d - s - c;
    return {r, Signed(d) < Signed(s) + c, z && r == 0};
}
inline TResult SignedX(std::uint32_t d, std::uint32_t s, bool c, bool z, bool subtract) {
    std::int64_t exact = subtract ? Signed(d) - Signed(s) - c : Signed(d) + Signed(s) + c;
    std::uint32_t r = static_cast<std::uint32_t>(exact);
    return {r, OutsideInt32(exact), z && r == 0};
}
inline TResult CmpSub(std::uint32_t d, std::uint32_t s) {
    bool take = d >= s;
    return {take ? d - s : d, take, d == s};
}

}  // namespace zt::alu
