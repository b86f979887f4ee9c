// Pins: each running cog drives (OUTA or its counter outputs) on the pins set in its DIRA; the
// chip's pins are the OR over cogs; INA sees driven pins at their driven level and the others at
// the level the devices give. Also the counters' registers and the pin waits (WAITPEQ/WAITPNE).
#include <algorithm>
#include <limits>
#include <string>

#include "sim/chip.h"
#include "sim/cog.h"
#include "sim/cog_alu.h"

namespace zt {

void TChip::UpdatePins(std::uint64_t clock) {
    std::uint32_t outputs = 0, directions = 0;
    for (const auto& cog : cogs_) {
        if (cog->State == TCogState::Stopped) continue;
        std::uint32_t dira = cog->Ram[kRegDira];
        std::uint32_t level = cog->Ram[kRegOuta];
        for (const TCounter& counter : cog->Counters)
            if (counter.Output(clock)) level |= counter.PinMask();
        outputs |= level & dira;
        directions |= dira;
    }
    bool changed = outputs != outputs_ || directions != directions_;
    outputs_ = outputs;
    directions_ = directions;
    PlanCounterEvent(clock);
    UpdateInputs(clock);
    if (changed)
        for (TPinDevice* device : devices_) device->PinsChanged(*this, clock, outputs, directions);
}

void TChip::UpdateInputs(std::uint64_t clock) {
    replan_ = true;  // woken waiters, the counters' next change, the devices' next events
    ina_ = outputs_ | (inputs_ & ~directions_);
    for (const auto& cog : cogs_)
        if (cog->State == TCogState::WaitPins && WaitMatches(*cog)) FinishWait(*cog, clock);
}

void TChip::PlanCounterEvent(std::uint64_t clock) {
    counterEvent_ = std::numeric_limits<std::uint64_t>::max();
    for (const auto& cog : cogs_) {
        if (cog->State == TCogState::Stopped) continue;
        for (const TCounter& counter : cog->Counters)
            if (cog->Ram[kRegDira] & counter.PinMask())
                counterEvent_ = std::min(counterEvent_, counter.NextOutputChange(clock));
    }
}

bool TChip::WaitMatches(const TCog& cog) const {
    bool equal = (ina_ & cog.WaitS) == cog.WaitD;
    return cog.WaitOp.Kind == kOpWaitPeq ? equal : !equal;
}

// The wait saw its match at `clock` (not before its own third clock) and ends 3 clocks later.
void TChip::FinishWait(TCog& cog, std::uint64_t clock) {
    const TOp& op = cog.WaitOp;
    std::uint64_t seen = std::max(clock, cog.Time + 3);
    alu::TResult res = alu::AddX(cog.WaitD, cog.WaitS, op.Kind == kOpWaitPne, true);
    if (op.Effects & kEffR) {
        cog.Ram[op.Dest] = res.R;
        cog.Ops[op.Dest].Kind = kOpDecode;
    }
    cog.Flags = MergeFlags(cog.Flags, op.Effects, res);
    cog.Pc = (cog.Pc + 1) & 511;
    cog.Time = cog.SyncTime = seen + 3;
    ++cog.Instructions;
    cog.State = TCogState::Running;
}

bool TChip::WritePinRegister(TCog& cog, std::uint32_t address, std::uint32_t value,
                             std::uint64_t clock) {
    if (address >= kRegCtra) {
        TCounter& counter = cog.Counters[address & 1];
        counter.CatchUp(clock);
        if (address <= kRegCtrb) {
            if (!TCounter::IsSimulated(value)) {
                std::string mode = "%";
                for (int bit = 4; bit >= 0; --bit)
                    mode += static_cast<char>('0' + ((TCounter::Mode(value) >> bit) & 1));
                Fail(cog, cog.Pc, "counter mode " + mode + " is not simulated");
                return false;
            }
            counter.Ctr = value;
        } else if (address <= kRegFrqb) {
            counter.Frq = value;
        } else {
            counter.Phs = value;
        }
    }
    UpdatePins(clock);
    return true;
}

}  // namespace zt
