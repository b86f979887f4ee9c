// COGINIT's load: the started cog reads its image itself, one long in each of its hub windows, so a
// long changed in hub memory after COGINIT is loaded changed only if it changed before its window.
#include <gtest/gtest.h>

#include "chip_test_util.h"

namespace zt {

namespace {

using sim_test::TProgram;
using sim_test::TRig;

constexpr std::uint32_t kChild = 0x2000;

// The child reports register `index` of its image at PAR.
TProgram Reporter(int index) {
    return TProgram({"        wrlong " + std::to_string(index) + ", par", "done    jmp #done"});
}

}  // namespace

// Cog 0 starts cog 1 with COGNEW, then writes the count of its own hub windows since the COGINIT
// into one long of the child's image, window after window. Cog 0's windows fall at E + 16k (E the
// COGINIT's window), cog 1's two clocks later: cog 1 reads long i at E + 16i + 2, after the write
// of window i and before that of window i + 1, so it loads exactly i.
TEST(ChipCogLoad, ACogStartedFromPasmLoadsEachLongAsItIsInItsOwnHubWindow) {
    for (int index : {2, 3, 200, 495}) {
        const std::uint32_t longAddress = kChild + 4 * static_cast<std::uint32_t>(index);
        TRig rig({"        jmp #start",
                  "dval    long $01008008",  // PAR $0100, image $2000, a free cog
                  "addr    long " + std::to_string(longAddress), "k       long 1",
                  "start   coginit dval", "loop    wrlong k, addr", "        add k, #1",
                  "        jmp #loop"});
        Reporter(index).Place(rig.Chip, kChild);
        rig.Chip.Hub().WriteLong(longAddress, 0xDEADBEEF);
        ASSERT_TRUE(rig.Chip.Run(2 * 8192 + 2 * 16 + 100)) << rig.Chip.ErrorText();
        EXPECT_EQ(rig.Chip.Hub().ReadLong(TRig::kMailbox), static_cast<std::uint32_t>(index))
            << "long " << index;
    }
}

// From outside (the Spin side) at clock 5: cog 1's windows fall on clocks 2 (mod 16), so it
// reads long i at clock 18 + 16i. A write at that clock, made between runs, comes before the read;
// one a clock later comes after it.
TEST(ChipCogLoad, ALongPatchedAfterCoginitIsSeenOnlyBeforeItsWindow) {
    struct TCase {
        int Index;
        std::uint64_t PatchClock;
        bool Seen;
    };
    const TCase kCases[] = {{2, 50, true},      {2, 51, false},     {200, 3218, true},
                            {200, 3219, false}, {495, 7938, true},  {495, 7939, false},
                            {495, 5, true},     {300, 9000, false}, {300, 20000, false}};
    for (const TCase& c : kCases) {
        TChip chip;
        const std::uint32_t longAddress = kChild + 4 * static_cast<std::uint32_t>(c.Index);
        Reporter(c.Index).Place(chip, kChild);
        chip.Hub().WriteLong(longAddress, 0x11110000);
        ASSERT_TRUE(chip.Run(5));
        chip.CogInit(1, kChild, TRig::kMailbox);
        ASSERT_TRUE(chip.Run(c.PatchClock - 5));
        chip.Hub().WriteLong(longAddress, 0x22220000);
        ASSERT_TRUE(chip.Run(30000));
        EXPECT_EQ(chip.Hub().ReadLong(TRig::kMailbox), c.Seen ? 0x22220000u : 0x11110000u)
            << "long " << c.Index << " patched at clock " << c.PatchClock;
    }
}

// The child starts 512 windows after its first: at clock 18 + 8192, where it samples CNT in the
// third clock of its first instruction.
TEST(ChipCogLoad, TheLoadedCogStartsAtPcZeroAfterItsLoadWindow) {
    TChip chip;
    TProgram timer(
        {"        mov t, cnt", "        wrlong t, par", "done    jmp #done", "t long 0"});
    timer.Place(chip, kChild);
    ASSERT_TRUE(chip.Run(5));
    chip.CogInit(1, kChild, TRig::kMailbox);
    ASSERT_TRUE(chip.Run(20000));
    EXPECT_EQ(chip.Hub().ReadLong(TRig::kMailbox), 18u + 8192u + 2u);
}

// A loading cog is busy for COGNEW, a COGSTOP ends its load, and a COGINIT on it starts the load
// again from the new image.
TEST(ChipCogLoad, ALoadingCogIsBusyStopsOnCogstopAndReloadsOnCoginit) {
    TChip chip;
    TProgram first({"        wrlong one, par", "done    jmp #done", "one long 1"});
    TProgram second(
        {"        mov t, cnt", "        wrlong t, par", "done    jmp #done", "t long 0"});
    first.Place(chip, kChild);
    second.Place(chip, kChild + 0x1000);
    chip.CogInit(0, kChild, TRig::kMailbox);
    ASSERT_TRUE(chip.Run(1000));
    EXPECT_TRUE(chip.CogRunning(0));
    EXPECT_EQ(chip.CogNew(kChild, TRig::kMailbox + 4), 1);
    ASSERT_TRUE(chip.Run(1000));
    chip.CogStop(1);
    EXPECT_FALSE(chip.CogRunning(1));
    chip.CogInit(0, kChild + 0x1000, TRig::kMailbox);  // at clock 2000, a window of cog 0
    ASSERT_TRUE(chip.Run(30000));
    EXPECT_EQ(chip.InstructionCount(1), 0u);
    EXPECT_EQ(chip.Hub().ReadLong(TRig::kMailbox + 4), 0u);
    EXPECT_EQ(chip.Hub().ReadLong(TRig::kMailbox), 2000u + 8192u + 2u);
}

}  // namespace zt
