// The counter's pin output in NCO mode (PHS[31]) and DUTY mode (the carry of each PHS += FRQ).
#include "sim/counter.h"

#include <limits>

namespace zt {

namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kHalf = 1ull << 31;
constexpr int kDutyScanLimit = 64;

std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) {
    return (a + b - 1) / b;
}

// Steps until PHS[31] flips: counting up by FRQ, or (FRQ >= 2^31) down by 2^32 - FRQ.
std::uint64_t StepsToBit31Flip(std::uint32_t phs, std::uint32_t frq) {
    if (frq < kHalf) return CeilDiv(kHalf - (phs & (kHalf - 1)), frq);
    std::uint64_t down = (1ull << 32) - frq;
    return CeilDiv((phs & (kHalf - 1)) + 1, down);
}

}  // namespace

bool TCounter::IsSimulated(std::uint32_t ctr) {
    std::uint32_t m = Mode(ctr);
    return m == kModeOff || m == kModeNco || m == kModeDuty || m == kModeNever || m == kModeAlways;
}

bool TCounter::Output(std::uint64_t clock) const {
    if (!DrivesPin()) return false;
    std::uint32_t now = PhsAt(clock);
    if (Mode() == kModeNco) return now >> 31;
    std::uint32_t before = now - Frq;
    return static_cast<std::uint64_t>(before) + Frq > 0xFFFFFFFFull;
}

std::uint64_t TCounter::NextOutputChange(std::uint64_t clock) const {
    if (!DrivesPin()) return kNever;
    if (Mode() == kModeNco) return clock + StepsToBit31Flip(PhsAt(clock), Frq);
    bool level = Output(clock);
    if (!level) {
        std::uint64_t toWrap = (1ull << 32) - PhsAt(clock);
        return clock + CeilDiv(toWrap, Frq);
    }
    for (int k = 1; k <= kDutyScanLimit; ++k)
        if (!Output(clock + k)) return clock + k;
    return clock + kDutyScanLimit;
}

}  // namespace zt
