// Decoding of a cog long into the compact form the execution loop dispatches on.
#include "sim/cog_op.h"

namespace zt {

namespace {

// These registers are read through LiveSource rather than from Ram.
bool IsLiveSource(std::uint32_t address) {
    return address == kRegPar || address == kRegCnt || address == kRegIna || address == kRegPhsa ||
           address == kRegPhsb;
}

// Writes to these registers go through WritePinRegister, because they change pins or counters.
bool IsPinRegister(std::uint32_t address) {
    return address == kRegOuta || address == kRegDira ||
           (address >= kRegCtra && address <= kRegPhsb);
}

}  // namespace

TOp DecodeLong(std::uint32_t address, std::uint32_t instruction) {
    TOp op{};
    std::uint32_t instr = instruction >> 26;
    bool write = (instruction >> 23) & 1;
    op.Kind = static_cast<std::uint8_t>(instr);
    // Moving the writing forms to their own kinds lets the loop tell a read from a write by kind
    // alone.
    if (instr <= 2 && !write) op.Kind = static_cast<std::uint8_t>(kOpWrByte + instr);
    // A condition of 0 means the long at $1FF never executes.
    op.Condition = address == 0x1FF ? 0 : static_cast<std::uint8_t>((instruction >> 18) & 0xF);
    op.Dest = static_cast<std::uint16_t>((instruction >> 9) & 0x1FF);
    op.Source = static_cast<std::uint16_t>(instruction & 0x1FF);
    std::uint8_t eff = 0;
    if (instruction & (1u << 25)) eff |= kEffZ;
    if (instruction & (1u << 24)) eff |= kEffC;
    if (write) eff |= kEffR;
    bool immediate = instruction & (1u << 22);
    if (immediate) eff |= kEffImm;
    if (!immediate && IsLiveSource(op.Source)) eff |= kEffLiveSrc;
    // INA is the only live source marked global, because PAR, CNT and PHS depend on nothing
    // outside the cog.
    if (!immediate && op.Source == kRegIna) eff |= kEffGlobal;
    if (write && IsPinRegister(op.Dest)) eff |= kEffPinDst | kEffGlobal;
    // Kinds 0 to 7 all wait for the hub window.
    if (instr <= 7) eff |= kEffHub | kEffGlobal;
    if (op.Kind == kOpWaitPeq || op.Kind == kOpWaitPne || op.Kind == kOpWaitVid) eff |= kEffGlobal;
    op.Effects = eff;
    return op;
}

}  // namespace zt
