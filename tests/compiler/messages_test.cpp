// The exact texts of first-pass messages, in their located form with line numbers counted
// from 0 (the snippet's first line is line 1: line 0 names the kernel).
#include <gtest/gtest.h>

#include "compile_fixture.h"

namespace zt {

// Each expected message as its full prefixed text, paired with the snippet line it is located at.
struct TMessageCase {
    std::string source;
    std::vector<std::pair<std::string, int>> messages;  // prefixed text, line (-1: not located)
};

// Lets gtest show the snippet source for a failing case.
void PrintTo(const TMessageCase& c, std::ostream* os) {
    *os << c.source;
}

class MessageTest : public ::testing::TestWithParam<TMessageCase> {};

TEST_P(MessageTest, ReportsExactly) {
    test::TCompileFixture f;
    f.CompileSnippet(GetParam().source);
    std::vector<std::string> expected;
    // A negative line keeps the text bare. Every other text is located through the fixture, which
    // supplies the snippet file's path.
    for (const auto& [text, line] : GetParam().messages)
        expected.push_back(line < 0 ? text : f.Located(text, line));
    EXPECT_EQ(f.Messages, expected) << GetParam().source;
    int errors = 0, warnings = 0;
    for (const auto& [text, line] : GetParam().messages) {
        // rfind with position 0 is a prefix test. A fatal error counts as an error too, matching
        // the sink's single ErrorCount.
        errors += text.rfind("Error: ", 0) == 0 || text.rfind("Fatal Error: ", 0) == 0;
        warnings += text.rfind("Warning: ", 0) == 0;
    }
    EXPECT_EQ(f.Sink.ErrorCount, errors) << GetParam().source;
    EXPECT_EQ(f.Sink.WarningCount, warnings) << GetParam().source;
    // No case here expects a hint, so any hint fails the case.
    EXPECT_EQ(f.Sink.HintCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scanner, MessageTest,
    ::testing::Values(
        TMessageCase{"", {}},
        TMessageCase{"\n\n   DUP",
                     {{"Warning: DUP is not defined outside of a colon definition!", 3}}},
        TMessageCase{"5\n", {{"Error: Excess literal items on stack at end of file!", 2}}},
        TMessageCase{"( a\nb\nc ) FOO",
                     {{"Warning: FOO is not defined outside of a colon definition!", 3}}},
        TMessageCase{"(FOO)",
                     {{"Warning: (FOO) is not defined outside of a colon definition!", 1}}}));

INSTANTIATE_TEST_SUITE_P(
    ColonBodies, MessageTest,
    ::testing::Values(
        TMessageCase{": T\n FOO ;", {{"Warning: FOO is not defined!", 2}}},
        TMessageCase{": T \"ABCDE\" ;",
                     {{"Warning: '\"ABCDE\"' is not a valid string literal.", 1},
                      {"Warning: \"ABCDE\" is not defined!", 1}}},
        TMessageCase{": T \"it's ;",
                     {{"Warning: '\"it''s' is not a valid string literal.", 1},
                      {"Warning: \"it's is not defined!", 1}}},
        TMessageCase{": T $G1 ;",
                     {{"Warning: $G1 is not a valid hexadecimal literal.", 1},
                      {"Warning: $G1 is not defined!", 1}}},
        TMessageCase{": T %102 ;",
                     {{"Warning: %102 is not a valid boolean literal.", 1},
                      {"Warning: %102 is not defined!", 1}}},
        TMessageCase{": T FOO@ ;", {{"Warning: FOO@ is not defined!", 1}}},
        TMessageCase{": X ; : T X@ X! ;",
                     {{"Error: Fetching from X is not defined!", 1},
                      {"Error: Assignment to X is not defined!", 1}}},
        TMessageCase{": T .\" \" ;", {{"Warning: Empty string was eliminated!", 1}}},
        TMessageCase{": T ['] NOPE ;", {{"Fatal Error: NOPE is not defined!", 1}}},
        TMessageCase{"['] DUP",
                     {{"Error: ['] is not valid outside of a colon definition.", 1},
                      {"Warning: DUP is not defined outside of a colon definition!", 1}}},
        TMessageCase{";", {{"Error: ; is not valid outside of a colon definition.", 1}}},
        TMessageCase{"[CHAR] A",
                     {{"Error: [CHAR] is not valid outside of a colon definition.", 1}}},
        TMessageCase{"CHAR", {{"Fatal Error: CHAR may not be used at the end of a file!", 2}}},
        TMessageCase{": T CHAR ;", {{"Warning: CHAR is not defined!", 1}}},
        TMessageCase{": T IF ;",
                     {{"Error: Unmatched IF in definition.", 1},
                      {"Error: Excess literal items on stack at end of file!", 2}}},
        TMessageCase{": T BEGIN DUP WHILE ;",
                     {{"Error: Unmatched WHILE in definition.", 1},
                      {"Error: Excess literal items on stack at end of file!", 2}}},
        TMessageCase{": T 1 2 DO ;",
                     {{"Error: Unmatched DO in definition.", 1},
                      {"Error: Excess literal items on stack at end of file!", 2}}}));

// An out-of-sequence control word gives a fatal error followed by the specific mismatch error;
// +LOOP reports itself as LOOP. The literal 70000 left on the stack is not taken for the offset
// THEN would resolve.
INSTANTIATE_TEST_SUITE_P(
    ControlStructures, MessageTest,
    ::testing::Values(
        TMessageCase{": T\nTHEN ;",
                     {{"Fatal Error: Control word out of sequence!", 2},
                      {"Error: THEN with no matching IF or ELSE.", 2}}},
        TMessageCase{": T +LOOP ;",
                     {{"Fatal Error: Control word out of sequence!", 1},
                      {"Error: LOOP with no matching DO.", 1}}},
        TMessageCase{": T BEGIN ELSE ;",
                     {{"Error: ELSE with no matching IF.", 1},
                      {"Error: Excess literal items on stack at end of file!", 2}}},
        TMessageCase{": T BEGIN UNTIL AGAIN ;",
                     {{"Fatal Error: Control word out of sequence!", 1},
                      {"Error: AGAIN with no matching BEGIN.", 1}}},
        TMessageCase{": T IF REPEAT ;",
                     {{"Fatal Error: Control word out of sequence!", 1},
                      {"Error: REPEAT with no matching WHILE.", 1}}},
        TMessageCase{"IF", {{"Error: IF is not valid outside of a colon definition.", 1}}},
        TMessageCase{": UNLOOP ; : T BEGIN LEAVE AGAIN ;",
                     {{"Error: LEAVE with no matching DO.", 1}}},
        TMessageCase{": UNLOOP ; : T DO LOOP LEAVE ;", {{"Error: LEAVE with no matching DO.", 1}}},
        TMessageCase{"RECURSE",
                     {{"Error: RECURSE is not valid outside of a colon definition.", 1}}},
        TMessageCase{"70000 : T THEN ;",  // a user literal is no offset index
                     {{"Fatal Error: Control word out of sequence!", 1},
                      {"Error: THEN with no matching IF or ELSE.", 1}}}));

INSTANTIATE_TEST_SUITE_P(
    Definers, MessageTest,
    ::testing::Values(
        TMessageCase{"CON16 X", {{"Fatal Error: Need a literal constant for CON16!", 1}}},
        TMessageCase{"CON32 X", {{"Fatal Error: Need a literal constant for CON32!", 1}}},
        TMessageCase{"constant X", {{"Fatal Error: Need a literal constant for CONSTANT!", 1}}},
        TMessageCase{"USER16 X", {{"Fatal Error: Need an offset for USER variables!", 1}}},
        TMessageCase{"\n:", {{"Fatal Error: : may not be used at the end of a file!", 3}}},
        TMessageCase{"CORE: X\n jmp #next\n ;",
                     {{"Fatal Error: Unexpected end of file in PASM section!", 1}}},
        TMessageCase{"CORE: ABCDEFGHIJKLMNOPQRSTUVWXYZ_12345\n nop\n;",
                     {{"Error: The name ABCDEFGHIJKLMNOPQRSTUVWXYZ_12345 is longer than 31 "
                       "characters!",
                       1}}},
        TMessageCase{": ABCDEFGHIJKLMNOPQRSTUVWXYZ_12345 ;",
                     {{"Error: The name ABCDEFGHIJKLMNOPQRSTUVWXYZ_12345 is longer than 31 "
                       "characters!",
                       1}}}));

INSTANTIATE_TEST_SUITE_P(
    Directives, MessageTest,
    ::testing::Values(
        TMessageCase{"CREATE B -1 H, 65535 H,", {{"Warning: Literal value truncated by H,", 1}}},
        TMessageCase{"CREATE B ,", {{"Fatal Error: No constant to store!", 1}}},
        TMessageCase{"CREATE B H,", {{"Fatal Error: No constant to store!", 1}}},
        TMessageCase{"CREATE B ALLOT", {{"Fatal Error: No constant for ALLOT!", 1}}},
        TMessageCase{"CREATE B 1 C,",
                     {{"Error: C, is not valid outside of a colon definition.", 1},
                      {"Error: Excess literal items on stack at end of file!", 2}}},
        TMessageCase{": T SPIN <private ;",
                     {{"Error: SPIN is not valid inside a colon definition.", 1},
                      {"Error: <private is not valid inside a colon definition.", 1}}},
        TMessageCase{": T ; SPIN",
                     {{"Fatal Error: No output parameter specified for SPIN!", 1},
                      {"Fatal Error: No input parameter specified for SPIN!", 1}}},
        // One located warning per name.
        TMessageCase{": 2X- ; 0 0 SPIN",
                     {{"Warning: Word definition is not valid for SPIN - must start with _ or A "
                       "to Z.",
                       1}}},
        TMessageCase{": A-B.C ; 0 0 SPIN",
                     {{"Warning: Word definition is not valid for SPIN - can only have _, A to Z "
                       "or 0 to 9.",
                       1}}},
        TMessageCase{": _ok9 ; 0 0 SPIN", {}},
        TMessageCase{"CREATE B 40000 ALLOT",
                     {{"Fatal Error: ALLOT of 40000 cells moves outside the image!", 1}}},
        TMessageCase{"NEEDS Missing", {{"Fatal Error: NEEDS file \"Missing\" does not exist!", 1}}},
        TMessageCase{"KERNEL Other", {{"Fatal Error: KERNEL file \"Other\" does not exist!", 1}}},
        TMessageCase{"NEEDS",
                     {{"Fatal Error: NEEDS filename is missing!", 2},
                      {"Fatal Error: NEEDS file \"\" does not exist!", 2}}},
        TMessageCase{"KERNEL",
                     {{"Fatal Error: KERNEL filename is missing!", 2},
                      {"Fatal Error: KERNEL file \"\" does not exist!", 2}}}));

// Kernel words are announced first. A defining word's announcement ends with the literal depth
// when it is defined: 1 for the 10 before CON16 X, 0 for CREATE B.
TEST(Messages, NewWordAnnouncementsCarryTheLiteralDepth) {
    test::TCompileFixture f;
    f.CompileSnippet("10 CON16 X\nCREATE B");
    ASSERT_GE(f.NewWords.size(), 2u);
    EXPECT_EQ(f.NewWords[0], "CORE: ENTER");
    EXPECT_EQ(f.NewWords[f.NewWords.size() - 2], "CON16 X 1");
    EXPECT_EQ(f.NewWords.back(), "CREATE B 0");
    EXPECT_EQ(f.Body("X"), (std::vector<std::string>{"(CON16)", "10"}));
}

// Besides the fatal error for the missing value, X is still defined with value 0 and can be
// called.
TEST(Messages, ConstantWithoutValueIsStillDefinedWithZero) {
    test::TCompileFixture f;
    f.CompileSnippet("CON16 X : T X ;");
    EXPECT_EQ(f.Body("X"), (std::vector<std::string>{"(CON16)", "0"}));
    EXPECT_EQ(f.Body("T"), (std::vector<std::string>{"ENTER", "X", ";;"}));
}

// The name is cut to its first 31 characters, which with the length byte make 32 bytes, or 16
// cells after the link.
TEST(Messages, OverlongNameIsCutToFitTheLengthByte) {
    test::TCompileFixture f;
    f.CompileSnippet(": ABCDEFGHIJKLMNOPQRSTUVWXYZ_12345 ;");
    TZT4Word* w = f.Word("ABCDEFGHIJKLMNOPQRSTUVWXYZ_1234");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.Project->Memory[w->HeaderIndex + 1] & 0xFF, 31);
    EXPECT_EQ(w->CodeAddress, (w->HeaderIndex + 1 + 16) * 2);
}

TEST(Messages, StringsLongerThan255AreRefused) {
    test::TCompileFixture f;
    f.CompileSnippet(": T .\" " + std::string(256, 'x') + "\" ;");
    EXPECT_EQ(
        f.Messages,
        (std::vector<std::string>{f.Located("Error: Strings are limited to 255 characters!", 1)}));
    // A refused string compiles nothing, not even its (.") word.
    EXPECT_EQ(f.Body("T"), (std::vector<std::string>{"ENTER", ";;"}));
    test::TCompileFixture g;
    g.CompileSnippet(": T .\" " + std::string(255, 'x') + "\" ;");
    EXPECT_TRUE(g.Messages.empty());
    // 255 characters plus the length byte fill 256 bytes, so ENTER, (."), 128 cells and ;; make
    // 131 entries.
    EXPECT_EQ(g.Body("T").size(), 1u + 1u + 128u + 1u);
}

TEST(Messages, UnclosedStructuresStayForTheNextDefinition) {
    test::TCompileFixture f;
    f.CompileSnippet(": A BEGIN IF ;\n: B ;");
    EXPECT_EQ(f.Messages,
              (std::vector<std::string>{
                  f.Located("Error: Unmatched IF in definition.", 1),
                  f.Located("Error: Unmatched BEGIN in definition.", 2),
                  f.Located("Error: Excess literal items on stack at end of file!", 3)}));
}

}  // namespace zt
