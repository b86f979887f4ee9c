// Spin's name rules as the Spin compiler applies them: each clash it refuses, with its message
// and place, each case it accepts, and every .spin file we ship or keep as a fixture.
#include "sim/spin_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "sim/spin_object.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

// The shipped library folder, reached from the fixtures folder by going two levels up; the last
// test walks it together with the fixtures.
const std::string kSpinLibrary = std::string(ZENTHRA_FIXTURES) + "/../../lib/Spin";

// Each message is compared whole with TSpinNameError::Message, so its wording must match what
// FindSpinNameError produces, letter for letter; the constant-name message is written inline in
// its single case.
const char* const kUniqueName = "Expected a unique name, BYTE, WORD, LONG, or assembly instruction";
const char* const kUniqueSubroutine = "Expected a unique subroutine name";
const char* const kUniqueVariable = "Expected a unique variable name";
const char* const kUniqueParameter = "Expected a unique parameter name";
const char* const kUniqueResult = "Expected a unique result name";

// One parameter row. Name is both the gtest name suffix (through the lambda of each instantiation)
// and what PrintTo shows, so it must be unique within its instantiation and may hold only letters,
// digits and underscores.
struct TNameCase {
    const char* Name;
    std::string Text;
    // The refusal expected; an empty message for a file the rules accept.
    TSpinNameError Error;
};

// gtest finds this overload by argument-dependent lookup in zt. Without it, a failing case would
// be printed as the raw bytes of the struct, not by its name.
void PrintTo(const TNameCase& c, std::ostream* out) {
    *out << c.Name;
}

// Three instantiations share this fixture; each case feeds one CRLF-ended source text through
// FindSpinNameError.
class SpinNameRules : public testing::TestWithParam<TNameCase> {};

TEST_P(SpinNameRules, RefuseOrAcceptAsTheSpinCompilerDoes) {
    const TNameCase& c = GetParam();
    std::optional<TSpinNameError> error = FindSpinNameError(c.Text);
    if (c.Error.Message.empty()) {
        // The text after << is built only when the expectation fails, that is when error holds a
        // value, so these dereferences never read an empty optional.
        EXPECT_FALSE(error) << error->Message << " at " << error->Line << ":" << error->Column
                            << " (" << error->Item << ")";
        return;
    }
    // ASSERT ends the test here when nothing was refused, because the four comparisons below
    // dereference error.
    ASSERT_TRUE(error) << "accepted";
    EXPECT_EQ(error->Message, c.Error.Message);
    EXPECT_EQ(error->Item, c.Error.Item);
    EXPECT_EQ(error->Line, c.Error.Line);
    // All four fields must match, so a refusal of the right name at another place still fails.
    EXPECT_EQ(error->Column, c.Error.Column);
}

// Object-level names: constants, variables, global DAT labels, objects and methods.
INSTANTIATE_TEST_SUITE_P(
    ObjectNames, SpinNameRules,
    testing::Values(
        TNameCase{"MethodsDifferingInCase",
                  "PUB main\r\n\r\nPUB MAIN\r\n",
                  {kUniqueSubroutine, "MAIN", 3, 5}},
        TNameCase{"MethodLikeAnObject",
                  "OBJ\r\n  serial : \"Serial\"\r\n\r\nPUB Serial\r\n",
                  {kUniqueSubroutine, "Serial", 4, 5}},
        TNameCase{"MethodBeforeTheObjectItClashesWith",
                  "PUB Serial\r\n\r\nOBJ\r\n  serial : \"Serial\"\r\n",
                  {kUniqueSubroutine, "Serial", 1, 5}},
        TNameCase{"MethodLikeAReservedWord", "PRI Repeat\r\n", {kUniqueSubroutine, "Repeat", 1, 5}},
        TNameCase{"MethodNamedOther", "PUB Other(x)\r\n", {kUniqueSubroutine, "Other", 1, 5}},
        TNameCase{"MethodLikeADataLabel",
                  "PUB Entry\r\n\r\nDAT\r\nentry long 0\r\n",
                  {kUniqueName, "entry", 4, 1}},
        TNameCase{"DataLabelBeforeTheMethod",
                  "DAT\r\n  entry long 0\r\n\r\nPUB Entry\r\n",
                  {kUniqueName, "entry", 2, 3}},
        TNameCase{"DataLabelLikeAConstant",
                  "CON\r\n  Size = 4\r\n\r\nDAT\r\nsize long 0\r\n",
                  {kUniqueName, "size", 5, 1}},
        TNameCase{"DataLabelLikeAVariable",
                  "VAR\r\n  long Count\r\n\r\nDAT\r\nCOUNT long 0\r\n",
                  {kUniqueName, "COUNT", 5, 1}},
        TNameCase{"DataLabelLikeABuiltIn",
                  "DAT\r\n  long 0\r\ncnt long 0\r\n",
                  {kUniqueName, "cnt", 3, 1}},
        TNameCase{"LocalLabelTwiceUnderOneLabel",
                  "DAT\r\nloop long 0\r\n:next long 0\r\n:NEXT long 0\r\n",
                  {kUniqueName, ":NEXT", 4, 1}},
        TNameCase{"VariableLikeAConstant",
                  "CON\r\n  #0, Idle, Busy\r\n\r\nVAR\r\n  long a, busy\r\n",
                  {kUniqueVariable, "busy", 5, 11}},
        TNameCase{"ConstantsTwice",
                  "CON\r\n  Size = 4, SIZE = 5\r\n",
                  {"Expected a unique constant name or #", "SIZE", 2, 13}},
        // A string is no comment: the method after the "{" in it is read, and refused.
        TNameCase{"MethodAfterABraceInAString",
                  "DAT\r\nmsg byte \"{\", 0\r\n\r\nPUB Repeat\r\n",
                  {kUniqueSubroutine, "Repeat", 4, 5}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A method's parameters, result and locals.
INSTANTIATE_TEST_SUITE_P(
    MethodNames, SpinNameRules,
    testing::Values(
        TNameCase{"ParameterLikeALaterDataLabel",
                  "PUB Start(rxPin, emitBox)\r\n  return\r\n\r\nDAT\r\nemitbox long 0\r\n",
                  {kUniqueParameter, "emitBox", 1, 18}},
        TNameCase{"ParameterLikeAnEarlierDataLabel",
                  "DAT\r\nemitbox long 0\r\n\r\nPUB Start(emitBox)\r\n",
                  {kUniqueParameter, "emitBox", 4, 11}},
        TNameCase{"ParameterLikeAConstant",
                  "CON\r\n  BAUD = 9600\r\nPUB Start(baud)\r\n",
                  {kUniqueParameter, "baud", 3, 11}},
        TNameCase{"ParameterLikeAnObject",
                  "OBJ\r\n  serial : \"Serial\"\r\nPUB Go(Serial)\r\n",
                  {kUniqueParameter, "Serial", 3, 8}},
        TNameCase{
            "ParameterLikeAReservedWord", "PUB Go(a, Cnt)\r\n", {kUniqueParameter, "Cnt", 1, 11}},
        TNameCase{"ParameterLikeAnUnderscoreLabel",
                  "PUB Go(_x)\r\nDAT\r\n_X long 0\r\n",
                  {kUniqueParameter, "_x", 1, 8}},
        TNameCase{"ParameterLikeAMethod",
                  "PUB Go(stop)\r\nPUB Stop\r\n",
                  {kUniqueParameter, "stop", 1, 8}},
        TNameCase{"ParametersTwice", "PUB Go(a, b, A)\r\n", {kUniqueParameter, "A", 1, 14}},
        TNameCase{
            "ResultLikeAParameter", "PUB Get(value) : Value\r\n", {kUniqueResult, "Value", 1, 18}},
        TNameCase{"ResultNamedResult",
                  "PUB Get : result\r\n  result := 1\r\n",
                  {kUniqueResult, "result", 1, 11}},
        TNameCase{"LocalLikeAParameter", "PUB Go(n) | i, N\r\n", {kUniqueVariable, "N", 1, 16}},
        TNameCase{"LocalLikeTheResult", "PUB Go : r | R\r\n", {kUniqueVariable, "R", 1, 14}},
        TNameCase{"LocalLikeAVariable",
                  "VAR\r\n  long count\r\nPUB Go | Count\r\n",
                  {kUniqueVariable, "Count", 3, 10}},
        TNameCase{"LocalLikeADataLabel",
                  "PUB Go | buf[4], t\r\nDAT\r\nt long 0\r\n",
                  {kUniqueVariable, "t", 1, 18}},
        TNameCase{"LocalLikeAnotherMethod",
                  "PUB Go | stop\r\nPUB Stop\r\n",
                  {kUniqueVariable, "stop", 1, 10}},
        TNameCase{"LocalLikeABuiltIn", "PUB Go | cnt\r\n", {kUniqueVariable, "cnt", 1, 10}}),
    [](const auto& info) { return std::string(info.param.Name); });

// What the rules accept, and what is no declaration at all (comments, strings).
INSTANTIATE_TEST_SUITE_P(
    Accepted, SpinNameRules,
    testing::Values(
        TNameCase{"SameOwnNamesInTwoMethods", "PUB A(x) : r | t\r\nPUB B(x) : r | t\r\n", {}},
        TNameCase{"LocalLikeADataLocalLabel",
                  "PUB Go | loop\r\nDAT\r\nentry long 0\r\n:loop long 0\r\n",
                  {}},
        TNameCase{"LocalLabelsUnderDifferentLabels",
                  "DAT\r\na long 0\r\n:l long 0\r\nb long 0\r\n:L long 0\r\n",
                  {}},
        TNameCase{"NamesInComments",
                  "{{ PUB Repeat\r\n}}\r\n{ nested { PUB Other } PUB Cnt }\r\n"
                  "PUB Go ' | cnt\r\n  '' PUB Go\r\n",
                  {}},
        TNameCase{"EveryFormOfDeclaration",
                  "CON\r\n  _clkmode = xtal1 + pll16x\r\n  #0, Red, Green[2], Blue\r\n"
                  "  Top = 4, Bottom = (1 + 2) * 3\r\nVAR\r\n  long a, b[Top]\r\n  byte c\r\n"
                  "OBJ\r\n  s[2] : \"Serial\"\r\n  t    : \"Timer\"\r\n"
                  "PUB Main(p1, p2) : r | l1, l2[4]\r\n  r := p1 + l2[0]\r\nPRI Idle\r\n"
                  "DAT\r\n        org     0\r\nentry   mov     x, par\r\n"
                  ":wait   djnz    x, #:wait\r\n        if_nz jmp #entry\r\n"
                  "msg     byte    \"it's {not} a comment\", 0\r\nx       res     1\r\n"
                  "        fit\r\n",
                  {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The clash that kept the shipped serial driver from building, worded as the Spin tool words it.
TEST(SpinNames, ReportTheClashAsTheSpinToolDoes) {
    // The parameter emitBox and the later DAT label emitbox differ only in case, and they clash.
    // The expected 4:31 is where emitBox begins: counting "PUB Start(rxPin, txPin, baud, " gives
    // 30 characters, so the name starts at column 31.
    const std::string text =
        "VAR\r\n  long Cog\r\n\r\nPUB Start(rxPin, txPin, baud, emitBox, "
        "keyBox) : okay\r\n  okay := 0\r\n\r\nDAT\r\nemitbox long 0\r\n";
    // CheckSpinNames reports a clash by throwing ESpinObject. If it returns normally, FAIL records
    // "accepted" and leaves the test.
    try {
        CheckSpinNames(text, "lib/Spin/ZenthraSerial.spin");
        FAIL() << "accepted";
    } catch (const ESpinObject& e) {
        // The message uses the path passed in, not a real file. The "Line:" part repeats the
        // source line without its CRLF, and the item keeps the parameter's own spelling.
        EXPECT_EQ(std::string(e.what()),
                  "lib/Spin/ZenthraSerial.spin(4:31) : error : Expected a unique parameter name\n"
                  "Line:\n"
                  "PUB Start(rxPin, txPin, baud, emitBox, keyBox) : okay\n"
                  "Offending Item: emitBox");
    }
}

// Every .spin file of the shipped library and of the test fixtures passes the rules.
TEST(SpinNames, EverySpinFileWeShipOrKeepPasses) {
    namespace fs = std::filesystem;
    // Collects the file names so the last check can prove the walk reached the two shipped files;
    // a wrong folder path would otherwise give an empty loop and a silent pass.
    std::set<std::string> checked;
    for (const std::string& folder : {kSpinLibrary, std::string(ZENTHRA_FIXTURES)})
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Only files whose extension is exactly ".spin" are checked; every other entry,
            // folders included, is skipped.
            if (entry.path().extension() != ".spin") continue;
            auto text = ReadFileBytes(entry.path().string());
            // An unreadable file stops the whole test at once, not just this entry.
            ASSERT_TRUE(text) << entry.path();
            std::optional<TSpinNameError> error = FindSpinNameError(*text);
            // As above, *error is read only when the expectation fails. SpinToolMessage words it
            // the way the earlier test expects from CheckSpinNames.
            EXPECT_FALSE(error) << SpinToolMessage(entry.path().string(), *text, *error);
            checked.insert(entry.path().filename().string());
        }
    // The check uses bare file names, so a file with the same name anywhere in either folder also
    // satisfies it.
    EXPECT_TRUE(checked.count("ZenthraTop.spin") && checked.count("ZenthraSerial.spin"));
}

}  // namespace

}  // namespace zt
