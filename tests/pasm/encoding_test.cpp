// Instruction encodings, checked against longs built from the published P8X32A instruction
// format (opcodes and default Z C R I taken from the chip's instruction reference).
#include <gtest/gtest.h>

#include "pasm_test_util.h"

namespace zt {

using pasm_test::Assemble;
using pasm_test::Long;

namespace {

// Condition field 1111, the same code the IF_ALWAYS row of the condition table expects.
constexpr std::uint32_t kAlways = 0b1111;

// Every test line is assembled after these, at address 4.
const std::vector<std::string> kPrologue = {
    "x        long 0",  // 0
    "y        long 0",  // 1
    "fn       nop",     // 2
    "fn_ret   ret",     // 3
};

// One source line and the long it must assemble to at address 4.
struct TEncodingCase {
    const char* Line;
    std::uint32_t Expected;
};

// A fresh assembler per line keeps labels and slots from leaking between cases; the prologue gives
// the line x = 0, y = 1, fn = 2 and fn_ret = 3.
std::uint32_t AssembleOne(const std::string& line, std::string* error = nullptr) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    std::vector<std::string> lines = kPrologue;
    lines.push_back(line);
    pasm_test::TAssembly a = Assemble(pasm, lines);
    if (error) *error = a.Error;
    EXPECT_TRUE(a.Ok) << line << ": " << a.Error;
    // The tested long is index 4, after the four prologue longs; 0xDEADBEEF marks a failed or
    // short assembly so that the caller's equality check fails too.
    return a.Ok && a.Longs.size() > 4 ? a.Longs[4] : 0xDEADBEEF;
}

// On a mismatch, the report shows the source line and both values in hex.
void ExpectEncodings(const std::vector<TEncodingCase>& cases) {
    for (const TEncodingCase& c : cases) {
        std::uint32_t got = AssembleOne(c.Line);
        EXPECT_EQ(got, c.Expected)
            << c.Line << std::hex << ": got 0x" << got << ", want 0x" << c.Expected;
    }
}

// The two-operand instructions of the published set: mnemonic, INSTR, default Z C R.
struct TTwoOperand {
    const char* Mnemonic;
    // Six-bit INSTR field of the instruction.
    std::uint32_t Instr;
    std::uint32_t Zcr;
};

// Some mnemonics share an opcode and differ only in default R: the write and read pairs, and/test,
// sub/cmp and subx/cmpx.
const TTwoOperand kTwoOperand[] = {
    {"wrbyte", 0b000000, 0b000},  {"rdbyte", 0b000000, 0b001},  {"wrword", 0b000001, 0b000},
    {"rdword", 0b000001, 0b001},  {"wrlong", 0b000010, 0b000},  {"rdlong", 0b000010, 0b001},
    {"hubop", 0b000011, 0b000},   {"ror", 0b001000, 0b001},     {"rol", 0b001001, 0b001},
    {"shr", 0b001010, 0b001},     {"shl", 0b001011, 0b001},     {"rcr", 0b001100, 0b001},
    {"rcl", 0b001101, 0b001},     {"sar", 0b001110, 0b001},     {"rev", 0b001111, 0b001},
    {"mins", 0b010000, 0b001},    {"maxs", 0b010001, 0b001},    {"min", 0b010010, 0b001},
    {"max", 0b010011, 0b001},     {"movs", 0b010100, 0b001},    {"movd", 0b010101, 0b001},
    {"movi", 0b010110, 0b001},    {"jmpret", 0b010111, 0b001},  {"and", 0b011000, 0b001},
    {"test", 0b011000, 0b000},    {"andn", 0b011001, 0b001},    {"or", 0b011010, 0b001},
    {"xor", 0b011011, 0b001},     {"muxc", 0b011100, 0b001},    {"muxnc", 0b011101, 0b001},
    {"muxz", 0b011110, 0b001},    {"muxnz", 0b011111, 0b001},   {"add", 0b100000, 0b001},
    {"sub", 0b100001, 0b001},     {"cmp", 0b100001, 0b000},     {"addabs", 0b100010, 0b001},
    {"subabs", 0b100011, 0b001},  {"sumc", 0b100100, 0b001},    {"sumnc", 0b100101, 0b001},
    {"sumz", 0b100110, 0b001},    {"sumnz", 0b100111, 0b001},   {"mov", 0b101000, 0b001},
    {"neg", 0b101001, 0b001},     {"abs", 0b101010, 0b001},     {"absneg", 0b101011, 0b001},
    {"negc", 0b101100, 0b001},    {"negnc", 0b101101, 0b001},   {"negz", 0b101110, 0b001},
    {"negnz", 0b101111, 0b001},   {"cmps", 0b110000, 0b000},    {"cmpsx", 0b110001, 0b000},
    {"addx", 0b110010, 0b001},    {"subx", 0b110011, 0b001},    {"cmpx", 0b110011, 0b000},
    {"adds", 0b110100, 0b001},    {"subs", 0b110101, 0b001},    {"addsx", 0b110110, 0b001},
    {"subsx", 0b110111, 0b001},   {"cmpsub", 0b111000, 0b001},  {"djnz", 0b111001, 0b001},
    {"tjnz", 0b111010, 0b000},    {"tjz", 0b111011, 0b000},     {"waitpeq", 0b111100, 0b000},
    {"waitpne", 0b111101, 0b000}, {"waitcnt", 0b111110, 0b001}, {"waitvid", 0b111111, 0b000},
};

}  // namespace

TEST(PasmEncoding, EveryTwoOperandInstructionWithRegisterAndImmediateSource) {
    // The count check ensures that no row is lost or duplicated without notice.
    EXPECT_EQ(std::size(kTwoOperand), 66u);
    for (const TTwoOperand& op : kTwoOperand) {
        std::string m = op.Mnemonic;
        // The c_str pointers come from temporaries that live to the end of the full expression,
        // which covers the whole ExpectEncodings call. The three lines test an immediate source (I
        // = 1), two prologue registers x = 0 and y = 1 (I = 0), and 511 in both fields.
        ExpectEncodings({
            {(m + " 5, #7").c_str(), Long(op.Instr, op.Zcr << 1 | 1, kAlways, 5, 7)},
            {(m + " x,y").c_str(), Long(op.Instr, op.Zcr << 1, kAlways, 0, 1)},
            {(m + " $1FF, #511").c_str(), Long(op.Instr, op.Zcr << 1 | 1, kAlways, 511, 511)},
        });
    }
}

// The published CMPSUB writes its result (R = 1); a table entry with R = 0 would make it a
// compare that never subtracts.
TEST(PasmEncoding, CmpsubWritesItsResult) {
    // Plain cmpsub is 0b0011 (R and I); wc adds C, giving 0b0111, and nr clears R, leaving 0b0001.
    ExpectEncodings({
        {"cmpsub 5, #3", Long(0b111000, 0b0011, kAlways, 5, 3)},
        {"cmpsub 5, #3 wc", Long(0b111000, 0b0111, kAlways, 5, 3)},
        {"cmpsub 5, #3 nr", Long(0b111000, 0b0001, kAlways, 5, 3)},
    });
}

TEST(PasmEncoding, NoOperandAndHubOperations) {
    ExpectEncodings({
        {"nop", 0},
        {"if_z nop", 0},
        {"if_always nop", 0},
        {"ret", 0x5C7C0000},
        {"if_c ret", Long(0b010111, 0b0001, 0b1100, 0, 0)},
        // The hub operations with D = register 1, as the instruction reference lists them.
        {"clkset 1", 0x0C7C0200},
        {"cogid 1", 0x0CFC0201},
        {"coginit 1", 0x0C7C0202},
        {"cogstop 1", 0x0C7C0203},
        {"locknew 1", 0x0CFC0204},
        {"lockret 1", 0x0C7C0205},
        {"lockset 1", 0x0C7C0206},
        {"lockclr 1", 0x0C7C0207},
        {"cogid y", 0x0CFC0201},
        {"if_nc cogstop fn", Long(0b000011, 0b0001, 0b0011, 2, 3)},
        {"hubop y, #2", Long(0b000011, 0b0001, kAlways, 1, 2)},
    });
}

// The hub operations with their effects: "lockset id wc" takes a lock, "coginit id wc, wr"
// reports the started cog. HUBOP (INSTR 000011) with I = 1 and the operation in SRC; the
// default R is 1 for cogid and locknew only.
TEST(PasmEncoding, HubOperationsWithEffects) {
    struct THubOperation {
        const char* Mnemonic;
        // The hub operation number, placed in the S field.
        std::uint32_t Src;
        // Default R: 1 for cogid and locknew, 0 for the rest.
        std::uint32_t R;
    };
    const THubOperation operations[] = {
        {"clkset", 0, 0},  {"cogid", 1, 1},   {"coginit", 2, 0}, {"cogstop", 3, 0},
        {"locknew", 4, 1}, {"lockret", 5, 0}, {"lockset", 6, 0}, {"lockclr", 7, 0},
    };
    // Effect text and the Z C R bits it sets (-1: R cleared), written after "x" (register 0).
    struct TEffects {
        const char* Text;
        std::uint32_t Zc;  // Z << 1 | C
        int R;             // 1 set, -1 cleared, 0 the default
    };
    // nr clears R in either order with wr: " wr nr" and " nr wr wc" both expect -1. Capitals and
    // comma separators are accepted.
    const TEffects effects[] = {
        {"", 0b00, 0},        {" wc", 0b01, 0},        {" wz", 0b10, 0},
        {" wr", 0b00, 1},     {" nr", 0b00, -1},       {" wz wc", 0b11, 0},
        {" wc, wr", 0b01, 1}, {",wc", 0b01, 0},        {" WC,WZ,NR", 0b11, -1},
        {" wr nr", 0b00, -1}, {" nr wr wc", 0b01, -1}, {" wz, wc, wr", 0b11, 1},
    };
    const std::uint32_t hubop = 0b000011;
    for (const THubOperation& op : operations) {
        for (const TEffects& e : effects) {
            // 0 keeps the operation's default R, a positive value forces 1 and a negative one
            // forces 0; for example, cogid with " nr" gives r = 0.
            std::uint32_t r = e.R == 0 ? op.R : e.R > 0 ? 1 : 0;
            // For locknew with " wz wc": Zc = 0b11 and r = 1 give 0b11<<2 | 1<<1 | 1 = 0b1111.
            std::uint32_t zcri = e.Zc << 2 | r << 1 | 1;
            // D is always x (register 0), so between cases the long differs only in ZCRI and S.
            std::string line = std::string(op.Mnemonic) + " x" + e.Text;
            std::uint32_t got = AssembleOne(line);
            EXPECT_EQ(got, Long(hubop, zcri, kAlways, 0, op.Src))
                << line << std::hex << " 0x" << got;
        }
    }
    // The published examples: with D = register 1.
    ExpectEncodings({
        {"lockset 1 wc", 0x0D7C0206},
        {"locknew 1 wc", 0x0DFC0204},
        {"coginit 1 wc, wr", 0x0DFC0202},
        {"cogid y nr", 0x0C7C0201},
        {"if_c lockclr fn wz", Long(hubop, 0b1001, 0b1100, 2, 7)},
        {"cogid x+1 wc", Long(hubop, 0b0111, kAlways, 1, 1)},
    });
}

TEST(PasmEncoding, JumpsAndCalls) {
    ExpectEncodings({
        {"jmp #fn", Long(0b010111, 0b0001, kAlways, 0, 2)},
        {"jmp *y", Long(0b010111, 0b0000, kAlways, 0, 1)},
        {"jmp y", Long(0b010111, 0b0000, kAlways, 0, 1)},
        {"jmp #$1FF", Long(0b010111, 0b0001, kAlways, 0, 511)},
        {"if_z jmp #fn+1", Long(0b010111, 0b0001, 0b1010, 0, 3)},
        {"call #fn", Long(0b010111, 0b0011, kAlways, 3, 2)},
        {"call fn", Long(0b010111, 0b0010, kAlways, 3, 2)},
        {"call *fn", Long(0b010111, 0b0010, kAlways, 3, 2)},
        {"if_nc call #fn", Long(0b010111, 0b0011, 0b0011, 3, 2)},
        {"jmpret fn_ret, #fn", Long(0b010111, 0b0011, kAlways, 3, 2)},
        {"djnz x, #fn", Long(0b111001, 0b0011, kAlways, 0, 2)},
    });
}

TEST(PasmEncoding, EffectsInEveryCombination) {
    const std::uint32_t subOp = 0b100001;
    // sub sets R by default (0b0010 with a register source). nr clears R and wr sets it, and when
    // both appear nr wins in either order. cmp shares sub's opcode with R clear, so "cmp 5, 6 wr"
    // encodes exactly like "sub 5, 6".
    ExpectEncodings({
        {"sub 5, 6", Long(subOp, 0b0010, kAlways, 5, 6)},
        {"sub 5, 6 wz", Long(subOp, 0b1010, kAlways, 5, 6)},
        {"sub 5, 6 wc", Long(subOp, 0b0110, kAlways, 5, 6)},
        {"sub 5, 6 wz wc", Long(subOp, 0b1110, kAlways, 5, 6)},
        {"sub 5, 6 wc, wz", Long(subOp, 0b1110, kAlways, 5, 6)},
        {"sub 5, 6,wz,wc", Long(subOp, 0b1110, kAlways, 5, 6)},
        {"sub 5, 6 nr", Long(subOp, 0b0000, kAlways, 5, 6)},
        {"sub 5, 6 nr wz", Long(subOp, 0b1000, kAlways, 5, 6)},
        {"sub 5, 6 wz, nr", Long(subOp, 0b1000, kAlways, 5, 6)},
        {"sub 5, 6 nr wc", Long(subOp, 0b0100, kAlways, 5, 6)},
        {"sub 5, 6 wc wz nr", Long(subOp, 0b1100, kAlways, 5, 6)},
        {"sub 5, 6 wr", Long(subOp, 0b0010, kAlways, 5, 6)},
        {"sub 5, 6 wr nr", Long(subOp, 0b0000, kAlways, 5, 6)},
        {"sub 5, 6 nr wr", Long(subOp, 0b0000, kAlways, 5, 6)},
        {"sub 5, #6 WZ,WC,WR", Long(subOp, 0b1111, kAlways, 5, 6)},
        {"cmp 5, 6 wz", Long(subOp, 0b1000, kAlways, 5, 6)},
        {"cmp 5, 6 wr", Long(subOp, 0b0010, kAlways, 5, 6)},
        {"cmp 5, 6 wz wc wr", Long(subOp, 0b1110, kAlways, 5, 6)},
        {"cmp 5, 6 nr", Long(subOp, 0b0000, kAlways, 5, 6)},
        {"rdlong 5, 6 nr", Long(0b000010, 0b0000, kAlways, 5, 6)},
        {"wrlong 5, 6 wr", Long(0b000010, 0b0010, kAlways, 5, 6)},
        // A source split by blanks or commas is joined again: "# 7" is "#7".
        {"mov 5, # 7 wz", Long(0b101000, 0b1011, kAlways, 5, 7)},
    });
    // "nr" with "wz" on sub gives exactly cmp with "wz".
    EXPECT_EQ(AssembleOne("sub x, #3 nr wz"), AssembleOne("cmp x, #3 wz"));
    // rdlong and wrlong differ only in R.
    EXPECT_EQ(AssembleOne("rdlong x, y") ^ AssembleOne("wrlong x, y"), 1u << 23);
}

TEST(PasmEncoding, EveryConditionWord) {
    // Each code has two or three spellings, for example IF_NC and IF_AE for 0011. These are upper
    // case while other tests write conditions in lower case.
    const std::pair<const char*, std::uint32_t> conditions[] = {
        {"IF_NEVER", 0b0000},    {"IF_NC_AND_NZ", 0b0001}, {"IF_NZ_AND_NC", 0b0001},
        {"IF_A", 0b0001},        {"IF_NC_AND_Z", 0b0010},  {"IF_Z_AND_NC", 0b0010},
        {"IF_NC", 0b0011},       {"IF_AE", 0b0011},        {"IF_C_AND_NZ", 0b0100},
        {"IF_NZ_AND_C", 0b0100}, {"IF_NZ", 0b0101},        {"IF_NE", 0b0101},
        {"IF_C_NE_Z", 0b0110},   {"IF_Z_NE_C", 0b0110},    {"IF_NC_OR_NZ", 0b0111},
        {"IF_NZ_OR_NC", 0b0111}, {"IF_C_AND_Z", 0b1000},   {"IF_Z_AND_C", 0b1000},
        {"IF_C_EQ_Z", 0b1001},   {"IF_Z_EQ_C", 0b1001},    {"IF_Z", 0b1010},
        {"IF_E", 0b1010},        {"IF_NC_OR_Z", 0b1011},   {"IF_Z_OR_NC", 0b1011},
        {"IF_C", 0b1100},        {"IF_B", 0b1100},         {"IF_C_OR_NZ", 0b1101},
        {"IF_NZ_OR_C", 0b1101},  {"IF_C_OR_Z", 0b1110},    {"IF_Z_OR_C", 0b1110},
        {"IF_BE", 0b1110},       {"IF_ALWAYS", 0b1111},
    };
    for (const auto& [word, code] : conditions) {
        // Every case uses the same mov, so only the condition field of the expected long changes.
        std::string line = std::string(word) + " mov 5, #7";
        EXPECT_EQ(AssembleOne(line), Long(0b101000, 0b0011, code, 5, 7)) << line;
    }
}

TEST(PasmEncoding, ConditionsStandBeforeOrAfterLabelsAndCarryToTheNextInstruction) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    auto a = Assemble(pasm, {"if_c lbl mov 5,#7", "if_z", "", "' comment", "add 1, 2", "add 1, 2"});
    ASSERT_TRUE(a.Ok) << a.Error;
    ASSERT_EQ(a.Longs.size(), 3u);
    EXPECT_EQ(a.Longs[0], Long(0b101000, 0b0011, 0b1100, 5, 7));
    EXPECT_EQ(a.Longs[1], Long(0b100000, 0b0010, 0b1010, 1, 2));
    EXPECT_EQ(a.Longs[2], Long(0b100000, 0b0010, kAlways, 1, 2));
    EXPECT_EQ(*pasm.Labels().Find("lbl"), 0u);
}

TEST(PasmEncoding, DataLongsInEveryLiteralForm) {
    // Strings put earlier characters in higher bytes ("abcd" gives 0x61626364), and "AB" reads as
    // lower case. Decimals beyond the signed 32-bit range become single floats: 2147483648 = 2^31
    // gives 0x4F000000. par and VSCL are registers 496 and 511.
    ExpectEncodings({
        {"long 1", 1},
        {"long $FF", 0xFF},
        {"long $b2d0_5e00", 0xB2D05E00},
        {"long %1010", 10},
        {"long %1111_0000", 0xF0},
        {"long \"ab\"", 0x6162},
        {"long \"AB\"", 0x6162},
        {"long \"abcd\"", 0x61626364},
        {"long \"\"", 0},
        {"long -1", 0xFFFFFFFF},
        {"long 1_000", 1000},
        {"long 2147483647", 0x7FFFFFFF},
        {"long -2147483648", 0x80000000},
        {"long 2147483648", 0x4F000000},
        {"long 3000000000", 0x4F32D05E},
        {"long 1.5", 0x3FC00000},
        {"long -1.5", 0xBFC00000},
        {"long 1e3", 0x447A0000},
        {"long 10-2-3", 11},
        {"long 0-0", 0},
        {"long fn", 2},
        {"long fn_ret+1", 4},
        {"long par", 496},
        {"long VSCL", 511},
        {"long $", 0},
    });
}

TEST(PasmEncoding, DataLineWithSeveralValues) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    auto a = Assemble(pasm, {"table long 1, $FF, %1010, \"ab\"", "long 0,x", "x long"});
    // Lines count from 0 here, so the error on the third line reports 2.
    EXPECT_FALSE(a.Ok);  // "long" alone is one empty data long, which fails in pass 2
    EXPECT_EQ(a.Error, "A literal or address value is expected!");
    EXPECT_EQ(a.ErrorLine, 2);
    // The table takes addresses 0 to 3 and "long 0,x" takes 4 and 5, so x is 6 and holds 7.
    a = Assemble(pasm, {"table long 1, $FF, %1010, \"ab\"", "long 0,x", "x long 7"});
    ASSERT_TRUE(a.Ok) << a.Error;
    EXPECT_EQ(a.Longs, (std::vector<std::uint32_t>{1, 255, 10, 0x6162, 0, 6, 7}));
}

TEST(PasmEncoding, LongsAreWrittenLeastSignificantByteFirst) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // AssembleLines runs pass 1; WriteCode runs pass 2 and emits each long as bytes.
    ASSERT_TRUE(pasm.AssembleLines("t.pasm", 0, {"long $12345678"}));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(pasm.WriteCode(bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12}));
}

TEST(PasmEncoding, NothingAssembledWritesAnEmptyStream) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    pasm.Reset();
    // The output is prefilled to show that WriteCode clears it; with no slots it still succeeds
    // and leaves it empty.
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_TRUE(pasm.WriteCode(bytes));
    EXPECT_TRUE(bytes.empty());
}

}  // namespace zt
