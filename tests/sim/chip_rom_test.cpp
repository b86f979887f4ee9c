// A cog reads the ROM's tables with RDBYTE, RDWORD and RDLONG; a read of ROM that is not modelled,
// by an instruction or by a cog loading its image, stops the run and names the address.
#include <gtest/gtest.h>

#include "chip_test_util.h"

namespace zt {

namespace {

using sim_test::kCogStartClocks;
using sim_test::TRig;

}  // namespace

TEST(ChipRom, ACogReadsTheTablesByteWordAndLong) {
    TRig rig({"        jmp #start", "a long 0", "b long 0", "c long 0", "d long 0", "lg long $C800",
              "sn long $F001", "al long $D803", "sq long $E800", "start   rdword a, lg",
              "        rdbyte b, sn", "        rdlong c, al", "        rdword d, sq",
              "done    jmp #done"});
    ASSERT_TRUE(rig.RunTo("done")) << rig.Chip.ErrorText();
    EXPECT_EQ(rig.Reg("a"), 0x95C0u);                  // log2(1.5)
    EXPECT_EQ(rig.Reg("b"), 0xFFu);                    // the high byte of sin 90 degrees
    EXPECT_EQ(rig.Reg("c"), 27146u | (27177u << 16));  // 2^(1024/2048), 2^(1025/2048)
    EXPECT_EQ(rig.Reg("d"), 46340u);                   // sin 45 degrees
}

TEST(ChipRom, AReadOfRomThatIsNotModelledStopsTheRunAndNamesTheAddress) {
    const struct {
        const char* Read;
        const char* Address;
        const char* Error;
    } kReads[] = {
        {"rdbyte", "$8000", "Read of ROM at $8000 (the character font)"},
        {"rdword", "$BFFF", "Read of ROM at $BFFE (the character font)"},
        {"rdlong", "$F000", "Read of ROM at $F002 (after the sine table)"},
        {"rdlong", "$F800", "Read of ROM at $F800 (the Spin interpreter and boot loader)"},
    };
    for (const auto& read : kReads) {
        TRig rig({"        nop", std::string("        ") + read.Read + " a, at", "a long 0",
                  std::string("at long ") + read.Address});
        EXPECT_FALSE(rig.Chip.Run(kCogStartClocks + 100));
        EXPECT_EQ(
            rig.Chip.ErrorText(),
            std::string(read.Error) + ", which the simulator does not model (cog 0, PC $001)");
    }
}

// A cog loaded from $EFF0 reads four longs of the sine table, then the long at $F000, whose upper
// word is not modelled; a cog loaded from $F004 (the Spin interpreter on the chip) stops at once.
TEST(ChipRom, ACogLoadingItsImageFromRomThatIsNotModelledStopsTheRun) {
    const std::pair<std::uint32_t, const char*> kLoads[] = {
        {0xEFF0, "$F002 (after the sine table)"},
        {0xF004, "$F004 (the Spin interpreter and boot loader)"}};
    for (const auto& [address, named] : kLoads) {
        TChip chip;
        chip.CogInit(3, address, 0);
        EXPECT_FALSE(chip.Run(kCogStartClocks));
        EXPECT_EQ(chip.ErrorText(), std::string("Read of ROM at ") + named +
                                        ", which the simulator does not model (cog 3, loading "
                                        "its image)");
        EXPECT_EQ(chip.InstructionCount(3), 0u);
    }
}

}  // namespace zt
