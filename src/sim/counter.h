// One cog counter (CTRA or CTRB): the phase accumulator is kept lazily as a value at a clock, so a
// running counter costs nothing until it is read, written or drives a pin.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

struct TCounter {
    std::uint32_t Ctr = 0;
    std::uint32_t Frq = 0;
    std::uint32_t Phs = 0;  // value at clock Since
    std::uint64_t Since = 0;

    // CTR[30:26]; the modes simulated are off, NCO and DUTY single-ended, LOGIC never and always.
    static constexpr std::uint32_t kModeOff = 0, kModeNco = 4, kModeDuty = 6, kModeNever = 16,
                                   kModeAlways = 31;
    static std::uint32_t Mode(std::uint32_t ctr) { return (ctr >> 26) & 31; }
    static bool IsSimulated(std::uint32_t ctr);
    std::uint32_t Mode() const { return Mode(Ctr); }
    bool Accumulates() const {
        std::uint32_t m = Mode();
        return m == kModeNco || m == kModeDuty || m == kModeAlways;
    }
    // Whether the counter drives its APIN (NCO or DUTY), and that pin's mask.
    bool DrivesPin() const { return Frq != 0 && (Mode() == kModeNco || Mode() == kModeDuty); }
    std::uint32_t PinMask() const { return 1u << (Ctr & 31); }

    std::uint32_t PhsAt(std::uint64_t clock) const {
        if (!Accumulates()) return Phs;
        return Phs + Frq * static_cast<std::uint32_t>(clock - Since);
    }
    void CatchUp(std::uint64_t clock) {
        Phs = PhsAt(clock);
        Since = clock;
    }
    // The APIN level the counter produces at `clock` (0 when it drives no pin).
    bool Output(std::uint64_t clock) const;
    // The first clock after `clock` at which Output changes (may report a clock where it does not,
    // never a clock later than the change); UINT64_MAX when it never changes.
    std::uint64_t NextOutputChange(std::uint64_t clock) const;
};

}  // namespace zt
