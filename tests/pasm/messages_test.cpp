// Every error and hint of the assembler, with the line and file it names.
#include <gtest/gtest.h>

#include "library/library_folders.h"
#include "pasm_test_util.h"

namespace zt {

using pasm_test::Assemble;

namespace {

struct TErrorCase {
    std::vector<std::string> Lines;  // numbered from 10
    const char* Error;
    // The expected ErrorLine: 10 plus the index of the failing line.
    int Line;
};

}  // namespace

TEST(PasmMessages, ErrorTextsAndLines) {
    // Label and literal names compare without case: "Loop" and "LOOP" collide, and messages show
    // the lower-case form. In "mov k ,p" the blank before the comma stays in the destination text.
    // In "jmp #1 wz" the effect is not split off, so " wz" becomes part of the literal.
    const TErrorCase cases[] = {
        // Pass 1.
        {{"nop", "org $10"}, "Use of org is not supported!", 11},
        {{"RES 4"}, "Use of res is not supported!", 10},
        {{"fit"}, "Use of fit is not supported!", 10},
        {{"Loop nop", "nop", "LOOP mov 1,2"}, "The label loop has already been used!", 12},
        {{"a b a"}, "The label a has already been used!", 10},
        // Pass 2: expressions.
        {{"nop", "long"}, "A literal or address value is expected!", 11},
        {{"long 1,,2"}, "A literal or address value is expected!", 10},
        {{"long \"abcde\""}, "'\"abcde\"' is not a valid string literal.", 10},
        {{"long \"a'b\""}, "'\"a' is not a valid string literal.", 10},  // the comment cut
        {{"long $xyz"}, "$xyz is not a valid hexadecimal literal.", 10},
        {{"long %12"}, "%12 is not a valid boolean literal.", 10},
        {{"long Zork"}, "zork is not a valid literal.", 10},
        // Pass 2: operands.
        {{"nop 5"}, "Excess parameters!", 10},
        {{"ret x"}, "Excess parameters!", 10},
        {{"if_z mov"}, "Missing destination and source addresses!", 10},
        {{"mov 1"}, "A literal or address value is expected!", 10},
        {{"cogid"}, "Missing destination address!", 10},
        {{"jmp"}, "JMP requires a destination!", 10},
        {{"call"}, "CALL requires a destination!", 10},
        {{"call #sub"}, "Destination sub cannot be found!", 10},
        {{"sub2 nop", "call #sub2"}, "Return label sub2_ret cannot be found!", 11},
        {{"f nop", "f_ret ret", "call #f+1"}, "Destination f+1 cannot be found!", 12},
        {{"mov 5, #512"}, "Value 512 is invalid!", 10},
        {{"mov 512, #5"}, "Value 512 is invalid!", 10},
        {{"mov 5, #-1"}, "Value -1 is invalid!", 10},
        {{"mov 5, 1.5"}, "Value 1.5 is invalid!", 10},
        {{"jmp #600"}, "Value 600 is invalid!", 10},
        {{"cogid $200"}, "Value $200 is invalid!", 10},
        {{"k long 0", "p long 0", "mov k ,p"}, "k  is not a valid literal.", 12},
        // Effects follow two-operand and hub instructions only.
        {{"jmp #1 wz"}, "1 wz is not a valid literal.", 10},
        {{"lockset wc"}, "A literal or address value is expected!", 10},
        {{"cogid $200 wc"}, "Value $200 is invalid!", 10},
    };
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    for (const TErrorCase& c : cases) {
        auto a = Assemble(pasm, c.Lines, "/work/Kernel.pasm", 10);
        EXPECT_FALSE(a.Ok) << c.Lines.back();
        EXPECT_EQ(a.Error, c.Error) << c.Lines.back();
        EXPECT_EQ(a.ErrorLine, c.Line) << c.Lines.back();
        EXPECT_EQ(pasm.ErrorFileName(), "/work/Kernel.pasm");
    }
}

TEST(PasmMessages, ErrorsNameTheFileOfTheSlot) {
    const TLibraryFolders folders("/data", "/lib", "/docs");
    TStatus status;
    TAssembler pasm(status, folders);
    pasm.Reset();
    ASSERT_TRUE(pasm.AssembleLines("/lib/Kernel/Kernel.pasm", 0, {"mov 1, 2", "nop"}));
    ASSERT_TRUE(pasm.AssembleLines("/src/Top.zt4", 40, {"nop", "long bad"}));
    ASSERT_TRUE(pasm.AssembleLines("/LIB/kernel/KERNEL.pasm", 5, {"nop"}));  // same file
    // The paths differ only in case, so the third call reuses file index 0 and slot 4 (its nop)
    // points there.
    EXPECT_EQ(pasm.FileNames().size(), 2u);
    EXPECT_EQ(pasm.Slot(4).FileIndex, 0u);
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(pasm.WriteCode(bytes));
    EXPECT_EQ(bytes.size(), 12u);  // the longs before the failing one stay
    EXPECT_EQ(pasm.ErrorFileName(), "/src/Top.zt4");
    // Located errors append " Line N : file"; a file outside the library folder is shown as given.
    EXPECT_EQ(pasm.LocatedError(), "bad is not a valid literal. Line 41 : /src/Top.zt4");

    pasm.Reset();
    EXPECT_FALSE(pasm.AssembleLines("/lib/Kernel/Kernel.pasm", 3, {"nop", "org"}));
    EXPECT_EQ(pasm.LocatedError(),
              "Use of org is not supported! Line 4 : {Zenthra}\\Kernel\\Kernel.pasm");
}

// Collects the hints of an assembler whose files lie in the library folder /lib.
class PasmHints : public testing::Test {
  protected:
    PasmHints() {
        // Every hint text is collected in order. pasm is declared after status and folders, so
        // both exist before the assembler is constructed with them.
        status.OnHint = [this](const std::string& text) { hints.push_back(text); };
        pasm.Reset();
    }

    const TLibraryFolders folders{"/data", "/lib", "/docs"};
    TStatus status;
    std::vector<std::string> hints;
    TAssembler pasm{status, folders};
};

TEST_F(PasmHints, JumpWithoutPrefixDrawsAHintOncePerCompile) {
    ASSERT_TRUE(pasm.AssembleLines(
        "/lib/K.pasm", 0,
        {"knext long 0", "jmp knext", "jmp *knext", "jmp #knext", "f nop", "f_ret ret", "call f"}));
    std::vector<std::uint8_t> kernel;
    ASSERT_TRUE(pasm.WriteCode(kernel));
    EXPECT_EQ(hints,
              (std::vector<std::string>{
                  "Hint: Do you require a # for this destination? Line 1 : {Zenthra}\\K.pasm",
                  "Hint: Do you require a # for this destination? Line 6 : {Zenthra}\\K.pasm",
              }));
    EXPECT_EQ(status.HintCount, 2);
    EXPECT_EQ(status.ErrorCount, 0);

    // Each overlay pass encodes the kernel again, below the mark: no second kernel hint.
    pasm.SetMark();
    hints.clear();
    for (int overlay = 0; overlay < 2; ++overlay) {
        pasm.RollbackToMark();
        ASSERT_TRUE(pasm.AssembleLines("/src/Top.zt4", 20, {"nop", "if_z jmp knext"}));
        std::vector<std::uint8_t> code;
        ASSERT_TRUE(pasm.WriteCode(code));
        // Each overlay adds nop and one jump: 2 × 4 = 8 bytes.
        EXPECT_EQ(code.size(), kernel.size() + 8);
    }
    EXPECT_EQ(hints,
              (std::vector<std::string>(
                  2, "Hint: Do you require a # for this destination? Line 21 : /src/Top.zt4")));
}

// Hints never fail the assembly; the longs stay as the syntax defines them.
TEST_F(PasmHints, MinusChainsAndCapitalsInStringsDrawLocatedHints) {
    // Hints arrive with the string hint first, though its line is 2. "Ab" and "B" draw one hint
    // together, capitals inside the comment draw none, and "2+1-1" and "X+1-X" group with no
    // change in value, so they draw no hint.
    ASSERT_TRUE(
        pasm.AssembleLines("/lib/K.pasm", 0,
                           {"x long 10-2+3", "mov x, #x-1-1", "long \"Ab\", \"B\"",
                            "long \"ab\", 1-2, 2+1-1 ' \"AB\" in a comment", "JMP #X+1-X"}));
    std::vector<std::uint8_t> kernel;
    ASSERT_TRUE(pasm.WriteCode(kernel));
    // Eight longs: 1 + 1 + 2 + 3 + 1 from the five lines.
    ASSERT_EQ(kernel.size(), 32u);
    EXPECT_EQ(kernel[0], 5);                        // 10-(2+3)
    EXPECT_EQ(kernel[4], 0);                        // #x-(1-1); (x-1)-1 would be invalid
    EXPECT_EQ(kernel[8] | kernel[9] << 8, 0x6162);  // "ab"
    const std::string strings =
        "Hint: Letters in string literals are read in lower case; write "
        "the character code for an upper-case letter. Line 2 : "
        "{Zenthra}\\K.pasm";
    EXPECT_EQ(hints, (std::vector<std::string>{
                         strings,
                         "Hint: 10-2+3 is read as 10-(2+3). Line 0 : {Zenthra}\\K.pasm",
                         "Hint: x-1-1 is read as x-(1-1). Line 1 : {Zenthra}\\K.pasm",
                     }));
    EXPECT_EQ(status.ErrorCount, 0);

    // Overlays encode the kernel again below the mark: only their own lines are hinted.
    pasm.SetMark();
    hints.clear();
    pasm.RollbackToMark();
    ASSERT_TRUE(pasm.AssembleLines("/src/Top.zt4", 7, {"if_z add x, #3-2-1 wz"}));
    std::vector<std::uint8_t> code;
    ASSERT_TRUE(pasm.WriteCode(code));
    EXPECT_EQ(hints,
              (std::vector<std::string>{"Hint: 3-2-1 is read as 3-(2-1). Line 7 : /src/Top.zt4"}));
}

TEST(PasmMessages, SourceBeyondTheSlotTableFailsAtTheLineThatOverflows) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    std::vector<std::string> lines(TAssembler::kSlotCapacity, "nop");
    lines.push_back("end");  // a label after the last slot needs no slot
    auto a = Assemble(pasm, lines);
    ASSERT_TRUE(a.Ok) << a.Error;
    EXPECT_EQ(a.Longs.size(), 497u);
    EXPECT_EQ(*pasm.Labels().Find("end"), 497u);

    // The capacity of 497 appears both in this text and in the long count above.
    const std::string full = "The code does not fit into the cog: more than 497 longs!";
    // Each of these lines needs a 498th slot, even a lone condition or a macro; with lines
    // starting at 100, the extra line is 597.
    for (const char* last : {"nop", "if_z", "push x", "long 0", "next"}) {
        std::vector<std::string> over(TAssembler::kSlotCapacity, "long 0");
        over.push_back(last);
        a = Assemble(pasm, over, "k.pasm", 100);
        EXPECT_FALSE(a.Ok) << last;
        EXPECT_EQ(a.Error, full) << last;
        EXPECT_EQ(a.ErrorLine, 597) << last;
    }
    // Two slots of a macro, and a long line of data, overflowing in the middle.
    std::vector<std::string> over(TAssembler::kSlotCapacity - 1, "nop");
    // Index 496 is the 497th line; the macro's first slot takes the last free place and its second
    // overflows.
    over.push_back("kpsp pop kpsp");
    a = Assemble(pasm, over);
    EXPECT_EQ(a.Error, full);
    EXPECT_EQ(a.ErrorLine, 496);
    a = Assemble(pasm, {"long " + std::string(600, ',')});
    EXPECT_EQ(a.Error, full);
    EXPECT_EQ(a.ErrorLine, 0);
    EXPECT_EQ(pasm.SlotCount(), TAssembler::kSlotCapacity);
}

}  // namespace zt
