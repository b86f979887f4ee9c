// The predecoded form of a cog long: what the execution loop dispatches on, so each long's fields
// are extracted once and again only after the long is written.
#pragma once

#include <cstdint>

namespace zt {

// Special register addresses.
enum : std::uint16_t {
    kRegPar = 0x1F0,
    kRegCnt = 0x1F1,
    kRegIna = 0x1F2,
    kRegOuta = 0x1F4,
    kRegDira = 0x1F6,
    kRegCtra = 0x1F8,
    kRegCtrb = 0x1F9,
    kRegFrqa = 0x1FA,
    kRegFrqb = 0x1FB,
    kRegPhsa = 0x1FC,
    kRegPhsb = 0x1FD,
};

// Operation kinds 0..63 are the INSTR field (0..2 being RDBYTE/RDWORD/RDLONG); then the hub writes
// and the two markers for a long that must be (re)decoded before it runs.
enum TOpKind : std::uint8_t {
    kOpHubOp = 3,
    kOpWaitPeq = 0x3C,
    kOpWaitPne = 0x3D,
    kOpWaitCnt = 0x3E,
    kOpWaitVid = 0x3F,
    kOpWrByte = 64,
    kOpWrWord = 65,
    kOpWrLong = 66,
    kOpDecode = 67,  // written since last decoded
    kOpStale = 68,   // written after it was fetched: runs its old form (TCog::StaleOp) once
};

// TOp::Effects bits.
enum : std::uint8_t {
    kEffZ = 1,         // WZ
    kEffC = 2,         // WC
    kEffR = 4,         // WR
    kEffImm = 8,       // Source is the immediate itself
    kEffLiveSrc = 16,  // Source is PAR, CNT, INA, PHSA or PHSB: the live value, not the shadow
    kEffGlobal = 32,   // touches what other cogs or devices see: ordered by the scheduler
    kEffPinDst = 64,   // writes OUTA, DIRA or a counter register
    kEffHub = 128,     // waits for this cog's hub window
};

struct TOp {
    std::uint8_t Kind;
    std::uint8_t Condition;  // executes iff bit (2*C + Z) is set
    std::uint8_t Effects;
    std::uint16_t Dest;
    std::uint16_t Source;
};

// `address` matters only for $1FF, whose long is fetched but never executed.
TOp DecodeLong(std::uint32_t address, std::uint32_t instruction);

}  // namespace zt
