// Pass 1 of the assembler: markers, comments, labels, conditions, macros and "long" lines.
#include <gtest/gtest.h>

#include <cctype>

#include "pasm_test_util.h"

namespace zt {

using pasm_test::Assemble;
using pasm_test::Long;

namespace {

// The kernel labels the macros refer to, at addresses 0 to 6.
const std::vector<std::string> kKernelLabels = {
    "knext long 0", "kdrop long 0", "knip long 0", "kexit long 0",
    "kpsp long 0",  "kasp long 0",  "krsp long 0", "ktos long 0",
};

// Copies the eight kernel label lines ahead of the caller's lines, so each "long 0" takes one slot
// (knext at 0 through ktos at 7) and the caller's first line lands at slot 8.
std::vector<std::string> WithKernelLabels(std::initializer_list<std::string> lines) {
    std::vector<std::string> all = kKernelLabels;
    all.insert(all.end(), lines);
    return all;
}

}  // namespace

TEST(PasmSyntax, MarkersKeepTheirCaseAndNameTheNextSlot) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // Only "mov 1, 2" and "nop" emit longs. A marker counts only when "'=" or "'#" starts the line
    // and a space or tab follows it, and it names the slot of the next instruction, so the first
    // DUP and Swap get 0 and 1.
    auto a = Assemble(pasm, {
                                "'= DUP  ( n -- n n )",
                                "  '= INDENTED is a comment",
                                "'=NOSPACE is a comment",
                                "mov 1, 2",
                                "'# Swap\t( a b -- b a )",
                                "'= DUP",
                                "nop",
                            });
    ASSERT_TRUE(a.Ok) << a.Error;
    EXPECT_EQ(a.Longs.size(), 2u);
    // When two markers share a name, MarkerAddress returns the first one's address.
    EXPECT_EQ(pasm.MarkerAddress("DUP"), 0);  // the first of two markers with that name
    EXPECT_EQ(pasm.MarkerAddress("Swap"), 1);
    EXPECT_EQ(pasm.MarkerAddress("dup"), 0);
    // Lookup is case-sensitive: "Swap" is marked at 1, but "SWAP" is not found and returns 0. That
    // is the same value a real marker at slot 0 gives, so a result of 0 cannot tell the two cases
    // apart.
    EXPECT_EQ(pasm.MarkerAddress("SWAP"), 0);  // never marked: 0
    EXPECT_EQ(pasm.MarkerAddress("INDENTED"), 0);
    // Markers() keeps every marker in source order, including the duplicate DUP, which names slot
    // 1 because the "nop" after it is the second long.
    ASSERT_EQ(pasm.Markers().size(), 3u);
    EXPECT_EQ(pasm.Markers()[2].Name, "DUP");
    EXPECT_EQ(pasm.Markers()[2].Address, 1u);
}

TEST(PasmSyntax, LabelsAndComments) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    auto a = Assemble(pasm, {
                                "Start",   // a label alone names the next slot
                                "",        //
                                "long 0",  // 0
                                ":Loop ' a comment with \"quotes\"",
                                "first second  mov 1,#2   ' both labels at 1",
                                "org",  // first word of its line
                            });
    EXPECT_FALSE(a.Ok);
    EXPECT_EQ(a.Error, "Use of org is not supported!");
    EXPECT_EQ(a.ErrorLine, 5);

    // Assemble resets the same assembler, so no label or slot from the failed run remains.
    a = Assemble(pasm, {
                           "Start",
                           "long 0",
                           ":Loop ' a comment",
                           "first second  mov 1,#2",
                           "lbl org",    // "org" after a label is a label
                           "movv 1, 2",  // a misspelt mnemonic: two labels
                           "fin",
                       });
    ASSERT_TRUE(a.Ok) << a.Error;
    const TLabelTable& labels = pasm.Labels();
    // Labels are stored in lower case and a leading colon is kept. Find("start") hits, while
    // Contains("Start") at the end misses, so lookups do not fold case.
    EXPECT_EQ(*labels.Find("start"), 0u);
    EXPECT_EQ(*labels.Find(":loop"), 1u);
    EXPECT_EQ(*labels.Find("first"), 1u);
    EXPECT_EQ(*labels.Find("second"), 1u);
    EXPECT_EQ(*labels.Find("org"), 2u);
    // A line without a known mnemonic turns every word into a label, even "1," and "2". All of
    // them name slot 2, the slot after the mov, even though no long follows.
    EXPECT_EQ(*labels.Find("movv"), 2u);
    EXPECT_EQ(*labels.Find("1,"), 2u);
    EXPECT_EQ(*labels.Find("2"), 2u);
    EXPECT_EQ(*labels.Find("fin"), 2u);
    EXPECT_FALSE(labels.Contains("Start"));
}

// Only the words of the instruction table are mnemonics: the published TESTN is not one, so
// its line holds labels only.
TEST(PasmSyntax, WordsOutsideTheTablesAreLabels) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    auto a = Assemble(pasm, {"testn 5, #6", "if_zz mov 1, 2", "cmp 1, 2"});
    ASSERT_TRUE(a.Ok) << a.Error;
    EXPECT_EQ(a.Longs.size(), 2u);
    EXPECT_TRUE(pasm.Labels().Contains("testn"));
    EXPECT_TRUE(pasm.Labels().Contains("if_zz"));
    // The first long is the mov with condition field 1111 (always): "if_zz" became a label, not a
    // condition, and produced no error.
    EXPECT_EQ(a.Longs[0], Long(0b101000, 0b0010, 0b1111, 1, 2));
}

TEST(PasmSyntax, WordsAreSeparatedByAnyControlCharacter) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    auto a = Assemble(pasm, {"lbl\tif_z\x01mov\t1,#2\r"});
    ASSERT_TRUE(a.Ok) << a.Error;
    EXPECT_EQ(a.Longs[0], Long(0b101000, 0b0011, 0b1010, 1, 2));
    // The stored operand text has no trailing \r.
    EXPECT_EQ(pasm.Slot(0).Operands, "1,#2");
}

TEST(PasmSyntax, UnsupportedDirectivesAsFirstWord) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // The error names the directive by the lower case of its first three letters, so "Org" and
    // "RES" report "org" and "res".
    for (const char* line : {"org 0", "RES 4", "fit 496", "Org"}) {
        auto a = Assemble(pasm, {"nop", line}, "k.pasm", 7);
        std::string lower;
        for (char c : std::string(line).substr(0, 3)) lower += static_cast<char>(std::tolower(c));
        EXPECT_FALSE(a.Ok) << line;
        EXPECT_EQ(a.Error, "Use of " + lower + " is not supported!");
        EXPECT_EQ(a.ErrorLine, 8);
    }
}

TEST(PasmSyntax, MacrosExpandToKernelIdioms) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // Extra words after a macro, as in "drop-next ignored words", are dropped. A condition word
    // before a macro applies to every long it expands to.
    auto a = Assemble(pasm, WithKernelLabels({
                                "next",
                                "drop-next ignored words",
                                "nip-next",
                                "exit",
                                "push ktos",
                                "if_z pop ktos",
                                "a-push 1",
                                "a-pop 1",
                                "r-push 1",
                                "if_c r-pop 1",
                            }));
    ASSERT_TRUE(a.Ok) << a.Error;
    const std::uint32_t jmp = 0b010111, add = 0b100000, sub = 0b100001, hub = 0b000010;
    const std::uint32_t always = 0b1111;
    const std::vector<std::uint32_t> expected = {
        Long(jmp, 0b0001, always, 0, 0), Long(jmp, 0b0001, always, 0, 1),
        Long(jmp, 0b0001, always, 0, 2), Long(jmp, 0b0001, always, 0, 3),
        Long(add, 0b0011, always, 4, 4), Long(hub, 0b0000, always, 7, 4),
        Long(hub, 0b0010, 0b1010, 7, 4), Long(sub, 0b0011, 0b1010, 4, 4),
        Long(add, 0b0011, always, 5, 4), Long(hub, 0b0000, always, 1, 5),
        Long(hub, 0b0010, always, 1, 5), Long(sub, 0b0011, always, 5, 4),
        Long(add, 0b0011, always, 6, 4), Long(hub, 0b0000, always, 1, 6),
        Long(hub, 0b0010, 0b1100, 1, 6), Long(sub, 0b0011, 0b1100, 6, 4),
    };
    // The eight kernel longs come first, and the macros' longs follow from slot 8.
    ASSERT_EQ(a.Longs.size(), 8 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(a.Longs[8 + i], expected[i]) << "slot " << 8 + i;
    // The slots carry the expanded text, the condition and the macro's line.
    EXPECT_EQ(pasm.Slot(12).Mnemonic, "add");
    EXPECT_EQ(pasm.Slot(12).Operands, "kpsp,#4");
    EXPECT_EQ(pasm.Slot(13).Mnemonic, "wrlong");
    EXPECT_EQ(pasm.Slot(13).Operands, "ktos,kpsp");
    EXPECT_EQ(pasm.Slot(15).ConditionName, "if_z");
    // Both slots of "if_z pop ktos" (14 and 15) keep the macro's own line. That line is index 5 of
    // the caller's lines plus the eight kernel lines, so 13.
    EXPECT_EQ(pasm.Slot(15).LineNumber, 13u);
    EXPECT_EQ(pasm.Slot(9).Operands, "#kdrop");
}

TEST(PasmSyntax, MacrosNeedTheKernelLabels) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // Expanding "next" refers to knext. With no kernel labels, the operand fails as an undefined
    // literal.
    auto a = Assemble(pasm, {"next"});
    EXPECT_FALSE(a.Ok);
    EXPECT_EQ(a.Error, "knext is not a valid literal.");
}

TEST(PasmSyntax, ConditionCarriesOverALineWithoutInstruction) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // A condition with no instruction on its line waits for the next instruction. if_z replaces
    // if_nc, and "loop" names slot 0, so the jmp is encoded with src 0 and condition 1010.
    auto a = Assemble(pasm, {"if_nc", "loop if_z", "jmp #loop"});
    ASSERT_TRUE(a.Ok) << a.Error;
    // The later condition word overwrites the earlier one.
    EXPECT_EQ(a.Longs[0], Long(0b010111, 0b0001, 0b1010, 0, 0));
}

}  // namespace zt
