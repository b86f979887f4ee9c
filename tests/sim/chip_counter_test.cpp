// The cog counters: PHS accumulating FRQ each clock, NCO (PHS[31]) and DUTY (carry) on a pin.
#include <gtest/gtest.h>

#include "chip_test_util.h"

namespace zt {

namespace {

using sim_test::kCogStartClocks;
using sim_test::TPinLog;
using sim_test::TRig;

// Sets CTRA to `mode` on pin 2 with FRQA = `frq`, drives pin 2, then waits.
std::vector<std::string> CounterProgram(const std::string& mode, const std::string& frq) {
    return {"        jmp #start",    "p1      long 0",        "p2      long 0",
            "frq     long " + frq,   "start   movs ctra, #2", "        movi ctra, #" + mode,
            "        mov frqa, frq", "        or dira, #4",   "        mov p1, phsa",
            "        mov p2, phsa",  "done    jmp #done"};
}

}  // namespace

TEST(ChipCounters, NcoDrivesPhs31OnItsPin) {
    TPinLog log;
    TRig rig(CounterProgram("%0_00100_000", "$2000_0000"));  // PHS[31] flips every 4 clocks
    rig.Chip.Attach(log);
    ASSERT_TRUE(rig.RunTo("done"));
    EXPECT_EQ(rig.Reg("p2") - rig.Reg("p1"), 4u * 0x20000000u);
    std::vector<std::uint64_t> edges = log.Edges(2);
    ASSERT_GE(edges.size(), 10u);
    for (std::size_t i = 1; i < edges.size(); ++i) EXPECT_EQ(edges[i] - edges[i - 1], 4u);
}

TEST(ChipCounters, DutyDrivesTheCarryForOneClock) {
    TPinLog log;
    TRig rig(CounterProgram("%0_00110_000", "$4000_0000"));  // a carry every 4th clock
    rig.Chip.Attach(log);
    ASSERT_TRUE(rig.RunTo("done"));
    std::vector<std::uint64_t> edges = log.Edges(2);
    ASSERT_GE(edges.size(), 10u);
    for (std::size_t i = 1; i < edges.size(); ++i)
        EXPECT_EQ(edges[i] - edges[i - 1], i % 2 ? 1u : 3u) << i;  // edges[0] rises
}

TEST(ChipCounters, LogicAlwaysCountsWithoutAPinAndWritesReachTheAccumulator) {
    TRig rig({"        jmp #start", "p1 long 0", "p2 long 0", "start   movi ctra, #%0_11111_000",
              "        mov frqa, #3", "        mov phsa, #0", "        mov p1, phsa", "        nop",
              "        mov p2, phsa", "done    jmp #done"});
    ASSERT_TRUE(rig.RunTo("done"));
    EXPECT_EQ(rig.Reg("p2") - rig.Reg("p1"), 8u * 3u);
    EXPECT_LT(rig.Reg("p1"), 3u * 8u);
    EXPECT_EQ(rig.Chip.Directions(), 0u);
}

}  // namespace zt
