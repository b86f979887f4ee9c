// Something outside the chip on its pins (a UART, a pin recorder). Attached to a TChip, not owned.
#pragma once

#include <cstdint>

namespace zt {

class TChip;

// The chip tells a device when the chip's driven pins change, and calls it at the clock it asked
// for (NextEventClock); the device may then drive input levels through TChip::SetInputs.
class TPinDevice {
  public:
    virtual ~TPinDevice() = default;
    // The pins the chip drives changed: `outputs` = pin levels driven high, `directions` = pins
    // driven.
    virtual void PinsChanged(TChip& chip, std::uint64_t clock, std::uint32_t outputs,
                             std::uint32_t directions) = 0;
    // The next clock at which this device wants OnEvent; UINT64_MAX for none.
    virtual std::uint64_t NextEventClock() const = 0;
    virtual void OnEvent(TChip& chip, std::uint64_t clock) = 0;
};

}  // namespace zt
