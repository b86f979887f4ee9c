// The VCD pin recorder's output, checked as whole text.
#include "sim/vcd_recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sim/chip.h"

namespace zt {

TEST(VcdRecorder, WritesHeaderAndEachPinChangeAtItsClock) {
    TChip chip;
    std::ostringstream out;
    // The mask 0b101 records pins 0 and 2, named ! and # in the header. Traced by the output, the
    // third argument gives levels and the fourth which pins drive: at clock 30 pin 0 is undriven
    // and becomes z.
    TVcdRecorder vcd(out, 0b101);
    vcd.PinsChanged(chip, 10, 0b001, 0b001);
    vcd.PinsChanged(chip, 10, 0b001, 0b011);  // pin 1 is not recorded
    vcd.PinsChanged(chip, 24, 0b100, 0b101);
    vcd.PinsChanged(chip, 30, 0b100, 0b100);
    vcd.Finish(40);
    // One clock is 125 units of 100 ps, so clocks 10, 24, 30 and 40 appear as #1250, #3000, #3750
    // and #5000. The second call at clock 10 changes only pin 1, which is not recorded, so it adds
    // nothing.
    EXPECT_EQ(out.str(),
              "$version Zenthra P8X32A simulator $end\n"
              "$timescale 100ps $end\n"
              "$scope module p8x32a $end\n"
              "$var wire 1 ! P0 $end\n"
              "$var wire 1 # P2 $end\n"
              "$upscope $end\n"
              "$enddefinitions $end\n"
              "#0\n$dumpvars\nz!\nz#\n$end\n"
              "#1250\n1!\n"
              "#3000\n0!\n1#\n"
              "#3750\nz!\n"
              "#5000\n");
}

}  // namespace zt
