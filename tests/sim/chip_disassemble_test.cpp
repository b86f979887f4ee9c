// The trace disassembler: texts for typical longs, and every opcode with its effects and some
// conditions assembling back to the same long.
#include <gtest/gtest.h>

#include "chip_test_util.h"
#include "pasm/pasm_tables.h"
#include "sim/disassemble.h"

namespace zt {

namespace {

std::uint32_t Reassemble(const std::string& text) {
    sim_test::TProgram program({text});
    return program.Ok() && !program.Longs().empty() ? program.Longs()[0] : 0xDEADBEEF;
}

}  // namespace

TEST(ChipDisassemble, TextsUseTheAssemblersNames) {
    const std::pair<const char*, const char*> kCases[] = {
        {"nop", "nop"},
        {"if_z add 5, #3 wc", "if_z add 5, #3 wc"},
        {"if_e cmp 5, 6 wc wz", "if_z cmp 5, 6 wz, wc"},
        {"if_ae sub 5, 6 nr", "if_nc cmp 5, 6"},
        {"mov outa, cnt", "mov outa, cnt"},
        {"ret", "jmp #0"},
        {"jmp 7", "jmp 7"},
        {"cogid 1", "cogid 1"},
        {"lockset 9", "lockset 9"},
        {"long $0D7C0206", "lockset 1 wc"},
        {"rdlong 5, #6", "rdlong 5, #6"},
        {"wrlong 5, 6", "wrlong 5, 6"},
        {"tjnz 5, #6 wr", "tjnz 5, #6 wr"},
        {"if_never mov 5, 6", "if_never mov 5, 6"},
        {"long $10BC0A06", "long $10BC0A06"},
    };
    for (const auto& [source, text] : kCases)
        EXPECT_EQ(DisassembleLong(Reassemble(source)), text) << source;
}

// The assembler does not yet take effects on one-operand instructions (JMP and the hub system
// operations), so those combinations are left out.
TEST(ChipDisassemble, EveryOpcodeAssemblesBackToTheSameLong) {
    for (std::uint32_t instr = 0; instr < 64; ++instr) {
        for (std::uint32_t zcri = 0; zcri < 16; ++zcri) {
            for (std::uint32_t condition : {0xFu, 0xAu, 0x3u, 0x0u}) {
                std::uint32_t v = instr << 26 | zcri << 22 | condition << 18 | 5u << 9 | 7u;
                bool jump = instr == 0x17 && !(zcri & 2);
                bool hubSystem = instr == 3 && (zcri & 1);
                if ((jump && (zcri & 0b1100)) || hubSystem) continue;
                if (jump) v &= ~(0x1FFu << 9);
                std::string text = DisassembleLong(v);
                EXPECT_EQ(Reassemble(text), v) << text << std::hex << " from $" << v;
            }
        }
    }
}

TEST(ChipDisassemble, EveryHubSystemOperationAssemblesBack) {
    for (const TInstruction& row : TPasmTables::Instructions()) {
        if (row.OpType != otDestOnly) continue;
        std::uint32_t v = row.BaseLong | kConditionAlways | 5u << 9;
        std::string text = DisassembleLong(v);
        EXPECT_EQ(text, std::string(row.Mnemonic) + " 5");
        EXPECT_EQ(Reassemble(text), v) << text;
    }
}

}  // namespace zt
