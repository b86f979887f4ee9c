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
inline std::uint32_t Fill(bool c, int n) {
    return c && n ? (1u << n) - 1 : 0;
}
inline std::uint32_t Reverse(std::uint32_t d, int n) {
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

// The register instructions INSTR $08-$38 other than JMPRET: R, C and Z from D, S and the flags.
[[gnu::always_inline]] inline TResult Compute(unsigned instr, std::uint32_t d, std::uint32_t s,
                                              bool c, bool z) {
    const int n = static_cast<int>(s & 31);
    // clang-format off
    switch (instr) {
        case 0x08: return Right(d, std::rotr(d, n));
        case 0x09: return Left(d, std::rotl(d, n));
        case 0x0A: return Right(d, d >> n);
        case 0x0B: return Left(d, d << n);
        case 0x0C: return Right(d, (d >> n) | std::rotr(Fill(c, n), n));
        case 0x0D: return Left(d, (d << n) | Fill(c, n));
        case 0x0E: return Right(d, static_cast<std::uint32_t>(static_cast<std::int32_t>(d) >> n));
        case 0x0F: return Right(d, Reverse(d, n));
        case 0x10: return Limit(d, s, Signed(d) < Signed(s), true);
        case 0x11: return Limit(d, s, Signed(d) < Signed(s), false);
        case 0x12: return Limit(d, s, d < s, true);
        case 0x13: return Limit(d, s, d < s, false);
        case 0x14: return Field(d, s, (d & ~0x1FFu) | (s & 0x1FF));
        case 0x15: return Field(d, s, (d & ~(0x1FFu << 9)) | ((s & 0x1FF) << 9));
        case 0x16: return Field(d, s, (d & 0x007FFFFF) | ((s & 0x1FF) << 23));
        case 0x18: return Logic(d & s);
        case 0x19: return Logic(d & ~s);
        case 0x1A: return Logic(d | s);
        case 0x1B: return Logic(d ^ s);
        case 0x1C: return Logic(Mux(d, s, c));
        case 0x1D: return Logic(Mux(d, s, !c));
        case 0x1E: return Logic(Mux(d, s, z));
        case 0x1F: return Logic(Mux(d, s, !z));
        case 0x20: return Add(d, s);
        case 0x21: return Sub(d, s);
        case 0x22: return AddAbs(d, s);
        case 0x23: return SubAbs(d, s);
        case 0x24: return SignedSum(d, s, c);
        case 0x25: return SignedSum(d, s, !c);
        case 0x26: return SignedSum(d, s, z);
        case 0x27: return SignedSum(d, s, !z);
        case 0x28: return Move(s, s);
        case 0x29: return Move(s, 0 - s);
        case 0x2A: return Move(s, Abs(s));
        case 0x2B: return Move(s, 0 - Abs(s));
        case 0x2C: return Move(s, Negate(s, c));
        case 0x2D: return Move(s, Negate(s, !c));
        case 0x2E: return Move(s, Negate(s, z));
        case 0x2F: return Move(s, Negate(s, !z));
        case 0x30: return {d - s, Signed(d) < Signed(s), d == s};
        case 0x31: return CmpSX(d, s, c, z);
        case 0x32: return AddX(d, s, c, z);
        case 0x33: return SubX(d, s, c, z);
        case 0x34: return SignedSum(d, s, false);
        case 0x35: return SignedSum(d, s, true);
        case 0x36: return SignedX(d, s, c, z, false);
        case 0x37: return SignedX(d, s, c, z, true);
        case 0x38: return CmpSub(d, s);
        default: return {d, c, z};  // not reached: every other INSTR has its own case
    }
    // clang-format on
}

}  // namespace zt::alu
