// Image layouts of colon bodies, literals, strings, control structures and definers, shown
// as word names and numbers from each word's code field on.
#include <gtest/gtest.h>

#include <bit>

#include "compile_fixture.h"

namespace zt {

using Body = std::vector<std::string>;

// A snippet to compile, the word whose body is checked, and the names and numbers expected from
// that word's code field onward.
struct TLayoutCase {
    std::string source;
    std::string word;
    Body body;
};

// Lets gtest print the snippet's source for a failing case instead of raw bytes.
void PrintTo(const TLayoutCase& c, std::ostream* os) {
    *os << c.source;
}

class LayoutTest : public ::testing::TestWithParam<TLayoutCase> {};

// Every layout case must compile with no messages at all, so any warning fails the case even when
// the body matches.
TEST_P(LayoutTest, CompilesToTheExpectedMemoryWords) {
    test::TCompileFixture f;
    f.CompileSnippet(GetParam().source);
    EXPECT_EQ(f.Messages, std::vector<std::string>{}) << GetParam().source;
    EXPECT_EQ(f.Body(GetParam().word), GetParam().body) << GetParam().source;
}

// Gives the low or high 16 bits of a float's bit pattern as decimal text, the two memory words a
// 32-bit float literal occupies, low half first.
std::string Half(float value, bool high) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    return std::to_string(high ? bits >> 16 : bits & 0xFFFF);
}

// Names match regardless of case and appear in their defined spelling ("Fib1"). X@ and X! on a
// VAR16 become X H@ and X H!, and on a VAR32 they become X @ and X !. A constant's store K! writes
// through REL>ABS 2+ into the cell after its code field. A string's first memory word carries the
// length in its low byte and the first character in its high byte. An odd count, as in " Hi", is
// padded with a space.
INSTANTIATE_TEST_SUITE_P(
    ColonBodies, LayoutTest,
    ::testing::Values(
        TLayoutCase{": T DUP drop ;", "T", {"ENTER", "DUP", "DROP", ";;"}},
        TLayoutCase{": Fib1 ; : T FIB1 fib1 ;", "T", {"ENTER", "Fib1", "Fib1", ";;"}},
        TLayoutCase{": X 1 ; : X 2 ; : T X ;", "T", {"ENTER", "X", ";;"}},
        TLayoutCase{": T ['] DUP ;", "T", {"ENTER", "(LIT16)", "DUP", ";;"}},
        TLayoutCase{": CREATE ; : T CREATE ;", "T", {"ENTER", "CREATE", ";;"}},
        TLayoutCase{"VAR16 X : T X@ X! ;", "T", {"ENTER", "X", "H@", "X", "H!", ";;"}},
        TLayoutCase{"VAR32 X : T X@ X! ;", "T", {"ENTER", "X", "@", "X", "!", ";;"}},
        TLayoutCase{"8 USER16 X : T X@ X! ;", "T", {"ENTER", "X", "H@", "X", "H!", ";;"}},
        TLayoutCase{"5 CON16 K : T K@ K! ;",
                    "T",
                    {"ENTER", "K", "(LIT16)", "K", "REL>ABS", "2+", "H!", ";;"}},
        TLayoutCase{
            "5 CON32 K : T K! ;", "T", {"ENTER", "(LIT16)", "K", "REL>ABS", "2+", "!", ";;"}},
        TLayoutCase{
            ": T .\" Hi\" S\" abc\" ;",
            "T",
            {"ENTER", "(.\")", std::to_string(2 | 'H' << 8), std::to_string('i' | ' ' << 8),
             "(S\")", std::to_string(3 | 'a' << 8), std::to_string('b' | 'c' << 8), ";;"}}));

// Values in -32768..32767 use (LIT16); others use (LIT32) with the low half first. For example,
// -32769 is $FFFF7FFF: 32767, then 65535. 80_000_000 is $04C4B400: 46080, then 1220. Underscores
// are ignored, and a bare $ or % gives 0. $FFFF_FFFF is -1 and fits (LIT16). 3000000000 is beyond
// signed 32 bits and, like 3.141 and 1e6, compiles as a float. A quoted pair puts its first
// character in the high byte. [CHAR] takes only a token's first character. Outside a definition,
// CHAR feeds CON16. A user-defined CHAR is called like any other word.
INSTANTIATE_TEST_SUITE_P(
    Literals, LayoutTest,
    ::testing::Values(
        TLayoutCase{": T 32767 ;", "T", {"ENTER", "(LIT16)", "32767", ";;"}},
        TLayoutCase{": T 32768 ;", "T", {"ENTER", "(LIT32)", "32768", "0", ";;"}},
        TLayoutCase{": T -32768 ;", "T", {"ENTER", "(LIT16)", "32768", ";;"}},
        TLayoutCase{": T -32769 ;", "T", {"ENTER", "(LIT32)", "32767", "65535", ";;"}},
        TLayoutCase{": T $FFFF ;", "T", {"ENTER", "(LIT32)", "65535", "0", ";;"}},
        TLayoutCase{": T $FFFF_FFFF ;", "T", {"ENTER", "(LIT16)", "65535", ";;"}},
        TLayoutCase{": T $ %1010 % ;",
                    "T",
                    {"ENTER", "(LIT16)", "0", "(LIT16)", "10", "(LIT16)", "0", ";;"}},
        TLayoutCase{": T 80_000_000 ;", "T", {"ENTER", "(LIT32)", "46080", "1220", ";;"}},
        TLayoutCase{": T +5 ;", "T", {"ENTER", "(LIT16)", "5", ";;"}},
        TLayoutCase{": T \"AB\" \" ;",
                    "T",
                    {"ENTER", "(LIT16)", std::to_string(65 * 256 + 66), "(LIT16)", "0", ";;"}},
        TLayoutCase{": T 3.141 ;",
                    "T",
                    {"ENTER", "(LIT32)", Half(3.141f, false), Half(3.141f, true), ";;"}},
        TLayoutCase{": T 1e6 ;", "T", {"ENTER", "(LIT32)", "9216", "18804", ";;"}},
        TLayoutCase{
            ": T [CHAR] A [char] 1x ;", "T", {"ENTER", "(LIT16)", "65", "(LIT16)", "49", ";;"}},
        TLayoutCase{"CHAR Yes CON16 K", "K", {"(CON16)", "89"}},
        TLayoutCase{": CHAR ; : T CHAR ;", "T", {"ENTER", "CHAR", ";;"}},
        TLayoutCase{": T 3000000000 ;",
                    "T",
                    {"ENTER", "(LIT32)", Half(3e9f, false), Half(3e9f, true), ";;"}}));

// Offsets are byte distances from the offset word: 10 = 5 memory words forward,
// 65532 = -4 = 2 memory words back.
INSTANTIATE_TEST_SUITE_P(
    ControlStructures, LayoutTest,
    ::testing::Values(
        TLayoutCase{": T IF 1 ELSE 2 THEN ;",
                    "T",
                    {"ENTER", "(IF)", "10", "(LIT16)", "1", "(JMP)", "6", "(LIT16)", "2", ";;"}},
        TLayoutCase{": T IF DUP THEN ;", "T", {"ENTER", "(IF)", "4", "DUP", ";;"}},
        TLayoutCase{": T BEGIN DUP UNTIL ;", "T", {"ENTER", "DUP", "(IF)", "65532", ";;"}},
        TLayoutCase{": T BEGIN DUP AGAIN ;", "T", {"ENTER", "DUP", "(JMP)", "65532", ";;"}},
        TLayoutCase{": T BEGIN DUP WHILE DROP REPEAT ;",
                    "T",
                    {"ENTER", "DUP", "(IF)", "8", "DROP", "(JMP)", "65526", ";;"}},
        TLayoutCase{
            ": T 2 0 DO DUP LOOP ;",
            "T",
            {"ENTER", "(LIT16)", "2", "(LIT16)", "0", "2>R", "DUP", "(LOOP)", "65532", ";;"}},
        TLayoutCase{
            ": T 2 0 do DUP +loop ;",
            "T",
            {"ENTER", "(LIT16)", "2", "(LIT16)", "0", "2>R", "DUP", "(+LOOP)", "65532", ";;"}},
        // Two WHILEs: REPEAT resolves the second, ELSE the first.
        TLayoutCase{": T BEGIN DUP WHILE DUP WHILE DROP REPEAT 1 ELSE 2 THEN ;",
                    "T",
                    {"ENTER", "DUP", "(IF)", "22", "DUP", "(IF)", "8", "DROP", "(JMP)", "65520",
                     "(LIT16)", "1", "(JMP)", "6", "(LIT16)", "2", ";;"}},
        TLayoutCase{": T BEGIN DUP WHILE DROP UNTIL THEN ;",
                    "T",
                    {"ENTER", "DUP", "(IF)", "8", "DROP", "(IF)", "65526", ";;"}},
        TLayoutCase{": T if if then else then ;",
                    "T",
                    {"ENTER", "(IF)", "10", "(IF)", "2", "(JMP)", "2", ";;"}}));

// The ways out of a counted loop are jumps to the word after its (LOOP) offset. The snippets
// define the kernel words Tiny.pasm lacks as empty colon words.
INSTANTIATE_TEST_SUITE_P(
    LoopExits, LayoutTest,
    ::testing::Values(
        TLayoutCase{": UNLOOP ; : T DO LEAVE LOOP ;",
                    "T",
                    {"ENTER", "2>R", "UNLOOP", "(JMP)", "6", "(LOOP)", "65528", ";;"}},
        // Three LEAVEs, two loops: each goes to the end of its own loop.
        TLayoutCase{": UNLOOP ; : T DO LEAVE DO DUP IF LEAVE THEN LOOP LEAVE +LOOP ;",
                    "T",
                    {"ENTER",  "2>R",   "UNLOOP", "(JMP)",   "30",    "2>R",    "DUP",
                     "(IF)",   "8",     "UNLOOP", "(JMP)",   "6",     "(LOOP)", "65522",
                     "UNLOOP", "(JMP)", "6",      "(+LOOP)", "65504", ";;"}},
        TLayoutCase{": OVER ; : = ; : 2DROP ; : T ?DO DUP LOOP ;",
                    "T",
                    {"ENTER", "OVER", "OVER", "=", "(IF)", "8", "2DROP", "(JMP)", "10", "2>R",
                     "DUP", "(LOOP)", "65532", ";;"}},
        TLayoutCase{": T DUP IF RECURSE THEN ;", "T", {"ENTER", "DUP", "(IF)", "4", "T", ";;"}}));

// 32-bit values store the low half first, so $12345678 gives 22136 ($5678), then 4660 ($1234).
// CONSTANT behaves like CON32 and VARIABLE like VAR32. "," stores two cells per value, so -1 gives
// 65535 65535, while H, stores one. A CORE: word's body is just its own reference.
INSTANTIATE_TEST_SUITE_P(
    Definers, LayoutTest,
    ::testing::Values(
        TLayoutCase{"10 CON16 X", "X", {"(CON16)", "10"}},
        TLayoutCase{"$12345678 CON32 X", "X", {"(CON32)", "22136", "4660"}},
        TLayoutCase{"$12345678 constant X", "X", {"(CON32)", "22136", "4660"}},
        TLayoutCase{"VARIABLE V : T V@ V! ;", "T", {"ENTER", "V", "@", "V", "!", ";;"}},
        TLayoutCase{"VAR16 X", "X", {"(VAR)", "0"}},
        TLayoutCase{"VAR32 Y", "Y", {"(VAR)", "0", "0"}},
        TLayoutCase{"8 USER16 U", "U", {"(USER)", "8"}},
        TLayoutCase{"CREATE B 1 , -1 , 7 H,", "B", {"(VAR)", "1", "0", "65535", "65535", "7"}},
        TLayoutCase{"CREATE S ,\" abc\"",
                    "S",
                    {"(VAR)", std::to_string(3 | 'a' << 8), std::to_string('b' | 'c' << 8)}},
        TLayoutCase{"CORE: C\n  jmp #next\n;", "C", {"C"}}));

// The link cell holds the byte address of the previous word's header. The name "ABC" takes two
// cells (length byte plus three characters), so the code field lands at HeaderIndex + 3.
TEST(Layout, FirstWordOfASnippetSitsAfterTheKernel) {
    test::TCompileFixture f;
    f.CompileSnippet(": ABC ;");
    TZT4Word* w = f.Word("ABC");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Kind, wkColon);
    EXPECT_EQ(f.Project->Tags[w->HeaderIndex], mtLink);
    EXPECT_EQ(f.Project->Memory[w->HeaderIndex],
              f.Project->WordList[w->Index - 1]->HeaderIndex * 2);
    EXPECT_EQ(f.Project->Tags[w->HeaderIndex + 1], mtName);
    EXPECT_EQ(w->CodeAddress, (w->HeaderIndex + 3) * 2);
    EXPECT_EQ(f.Project->Tags[w->CodeAddress / 2], mtCodeField);
    EXPECT_EQ(f.Project->Tags[w->CodeAddress / 2 + 1], mtWordRef);
    EXPECT_EQ(w->DefLine, 1);
    EXPECT_EQ(f.Project->MemoryLines[w->CodeAddress / 2], 1);
    ASSERT_EQ(w->References.size(), 2u);  // ENTER and ;;
    EXPECT_EQ(w->References[0]->Name, "ENTER");
}

// ALLOT counts 32-bit cells, so 4 ALLOT reserves 8 memory words after B's code field, and Here
// ends at code index + 1 + 8.
TEST(Layout, CreateAndAllotSkipCells) {
    test::TCompileFixture f;
    f.CompileSnippet("CREATE B 4 ALLOT");
    TZT4Word* b = f.Word("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(f.Project->Here, b->CodeAddress / 2 + 1 + 8);
    EXPECT_TRUE(f.Messages.empty());
}

TEST(Layout, PasmWordReservesTwoLongsPerLine) {
    test::TCompileFixture f;
    f.CompileSnippet("PASM: P  ignored\n  mov a, b\n\n  mov c, d\n;\n: T P ;");
    TZT4Word* p = f.Word("P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Kind, wkPasm);
    EXPECT_EQ(p->PasmLines, (std::vector<std::string>{"'= P", "  mov a, b", " ", "  mov c, d"}));
    std::int32_t code = p->CodeAddress / 2;
    EXPECT_EQ(f.Show(code, code + 2), (std::vector<std::string>{"(PASM)", "0"}));
    std::int32_t first = code + 2;
    // Longs start on an even memory word. When the words after (PASM) 0 end on an odd index, one
    // pad word is inserted first.
    if (first % 2) {
        EXPECT_EQ(f.Project->Tags[first], mtPad);
        ++first;
    }
    // Four PASM lines reserve two longs each: 8 longs of 2 memory words, so T's header follows 16
    // words after the first long.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.Project->Tags[first + 2 * i], mtLongLow);
    EXPECT_EQ(f.Word("T")->HeaderIndex, first + 16);
    EXPECT_EQ(f.Word("T")->DefLine, 6);  // Line moved past the section to the ";" line
    EXPECT_TRUE(f.Messages.empty());
}

TEST(Layout, CoreWordJoinsTheKernelNameSpace) {
    test::TCompileFixture f;
    // Only a ";" at the start of a line ends the section, so "   ; indented" stays a PASM line.
    // The header's trailing text is dropped.
    f.CompileSnippet(
        "<PRIVATE\nCORE: Nop  rest ignored\n  jmp #next\n   ; indented\n;\nPRIVATE>\n: T Nop ;");
    TZT4Word* nop = f.Word("Nop");
    ASSERT_NE(nop, nullptr);
    EXPECT_EQ(nop->Kind, wkCore);
    EXPECT_TRUE(nop->Private);
    EXPECT_EQ(nop->Owner, f.Project->Files[0].get());
    // The word belongs to the snippet file and is marked private, yet the kernel's own lookup
    // finds it regardless of case.
    EXPECT_EQ(f.Project->Kernel->FindOwn("NOP"), nop);
    EXPECT_EQ(nop->PasmLines, (std::vector<std::string>{"'= Nop", "  jmp #next", "   ; indented"}));
    EXPECT_EQ(f.Body("T"), (Body{"ENTER", "Nop", ";;"}));
    EXPECT_EQ(f.Word("T")->DefLine, 7);
    EXPECT_TRUE(f.Messages.empty());
}

TEST(Layout, ImmediateAndSpinMarkTheLatestWord) {
    test::TCompileFixture f;
    f.CompileSnippet(": Fib1 DUP ; IMMEDIATE 0 1 SPIN");
    TZT4Word* w = f.Word("Fib1");
    ASSERT_NE(w, nullptr);
    // The name cell's low byte is the length of "Fib1" (4), with bit 128 set by IMMEDIATE.
    EXPECT_EQ(f.Project->Memory[w->HeaderIndex + 1] & 0xFF, 4 | 128);
    EXPECT_TRUE(w->SpinExported);
    EXPECT_EQ(w->SpinInputs, 0);
    // From "0 1 SPIN", the first literal becomes the input count and the second the output count.
    EXPECT_EQ(w->SpinOutputs, 1);
    EXPECT_EQ(f.Project->SpinWords, std::vector<TZT4Word*>{w});
    // Exporting Fib1 to SPIN counts it as used, and so the DUP it calls; the unreferenced DROP
    // stays at 0.
    EXPECT_GT(w->UseCount, 0);
    EXPECT_GT(f.Word("DUP")->UseCount, 0);
    EXPECT_EQ(f.Word("DROP")->UseCount, 0);
    EXPECT_TRUE(f.Messages.empty());
}

}  // namespace zt

namespace zt {

// Regression: a 16-bit CodeAddress wrapped for words past memory word 32767.
TEST(Layout, CodeAddressOfAWordBeyondHalfTheImage) {
    test::TCompileFixture f;
    // 20000 cells of 2 memory words each put X past memory word 32767, so its byte address exceeds
    // 65535.
    f.CompileSnippet("CREATE B 20000 ALLOT VAR16 X");
    TZT4Word* x = f.Word("X");
    ASSERT_NE(x, nullptr);
    EXPECT_GT(x->CodeAddress, 65535u);
    EXPECT_EQ(x->CodeAddress, (x->HeaderIndex + 2u) * 2u);  // link, name "X", code field
    EXPECT_EQ(f.Body("X"), (std::vector<std::string>{"(VAR)", "0"}));
}

}  // namespace zt

namespace zt {

TEST(Layout, MemoryWordsCarryTheLineTheyCameFrom) {
    test::TCompileFixture f;
    f.CompileSnippet(": T\n  1\n  ( two\n  lines ) DUP\n;");
    TZT4Word* t = f.Word("T");
    ASSERT_NE(t, nullptr);
    std::int32_t code = t->CodeAddress / 2;
    std::vector<std::int32_t> lines(f.Project->MemoryLines.begin() + t->HeaderIndex,
                                    f.Project->MemoryLines.begin() + code + 5);
    // link, name, code field on line 1; (LIT16) 1 on line 2; DUP on line 4; ;; on line 5
    EXPECT_EQ(lines, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 4, 5}));
    EXPECT_EQ(f.Body("T"), (std::vector<std::string>{"ENTER", "(LIT16)", "1", "DUP", ";;"}));
    // The literal's value cell is tagged as data; the DUP reference that follows is tagged as a
    // word reference.
    EXPECT_EQ(f.Project->Tags[code + 2], mtData);
    EXPECT_EQ(f.Project->Tags[code + 3], mtWordRef);
}

}  // namespace zt
