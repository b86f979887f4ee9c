// A pin recorder: writes the chip's driven pins as a VCD file (one wire per pin, "z" while
// undriven), each change at its clock, for viewing in GTKWave.
#pragma once

#include <cstdint>
#include <ostream>

#include "sim/pin_device.h"

namespace zt {

class TVcdRecorder : public TPinDevice {
  public:
    // Writes the header at once; `out` must outlive the recorder. `pins` selects the pins recorded.
    explicit TVcdRecorder(std::ostream& out, std::uint32_t pins = 0xFFFFFFFF);

    void PinsChanged(TChip& chip, std::uint64_t clock, std::uint32_t outputs,
                     std::uint32_t directions) override;
    std::uint64_t NextEventClock() const override;
    void OnEvent(TChip&, std::uint64_t) override {}
    // Marks the end of the recording at `clock` so viewers show the last levels up to it.
    void Finish(std::uint64_t clock);

  private:
    void WriteTime(std::uint64_t clock);

    std::ostream& out_;
    std::uint32_t pins_;
    std::uint32_t outputs_ = 0;
    std::uint32_t directions_ = 0;
    std::uint64_t lastClock_ = 0;
};

}  // namespace zt
