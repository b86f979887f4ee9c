// zenthrasim on hostile object files: the Spin side's LongMove and addresses bounded by
// --max-time and hub memory, deep nesting and long chains in the Spin text, a byte-order mark.
#include <gtest/gtest.h>

#include "sim/host_fixture.h"
#include "zenthrasim_run.h"

namespace zt {

namespace {

// The fixture is built once, on first use, and shared by every case.
const test::THostFixture& Fixture() {
    static const test::THostFixture fixture;
    return fixture;
}

// Gives `text` repeated `times` times, or an empty string when `times` is 0 or less.
std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The fixture with `insert` placed before the first occurrence of `before`.
std::string InsertBefore(const std::string& before, const std::string& insert) {
    // The text is copied, so the shared fixture stays unchanged for the other cases.
    std::string text = Fixture().Spin;
    return text.insert(text.find(before), insert);
}

// Adds a method ahead of PUB Stop, followed by a blank line, with CR LF line ends as in every
// inserted text here.
std::string WithMethod(const std::string& method) {
    return InsertBefore("PUB Stop", method + "\r\n\r\n");
}

// One hostile input and what its run must show.
struct THostile {
    const char* Name;
    std::string Object;  // the text of the object file
    std::vector<std::string> Args;
    bool Fails;       // the run ends with a nonzero exit code
    std::string Out;  // standard output
    std::string Err;  // part of standard error
};

void PrintTo(const THostile& input, std::ostream* out) {
    *out << input.Name;
}

class ZenthrasimHostileObject : public testing::TestWithParam<THostile> {};

// The object file is always written as Host.spin and given last, after the case's options. Only
// whether the exit code is nonzero is compared, and Err need only appear somewhere in standard
// error.
TEST_P(ZenthrasimHostileObject, EndsPromptlyWithAMessage) {
    test::TTempFolder folder;
    WriteFileBytes(folder / "Host.spin", GetParam().Object);
    std::vector<std::string> args = GetParam().Args;
    args.push_back("Host.spin");
    test::TSimRun run = test::RunZenthrasim(folder.Path(), args);
    EXPECT_EQ(run.ExitCode != 0, GetParam().Fails) << run.Err;
    EXPECT_EQ(run.Out, GetParam().Out);
    EXPECT_NE(run.Err.find(GetParam().Err), std::string::npos) << run.Err;
}

// The case names become the test names. Two cases bound the run with --max-time, in seconds of
// chip time. Ten thousand parentheses exceed the 256-level nesting limit. Fifty thousand minus
// signs are an even count and give back 1, and 0 followed by fifty thousand additions of 1 yields
// 50000. The byte-order-mark case must print Big = 100000, just as the negations case does.
INSTANTIATE_TEST_SUITE_P(
    Reproducers, ZenthrasimHostileObject,
    testing::Values(
        // 16 KB at 32 clocks a long is 131,072 clocks; --max-time gives 80,000.
        THostile{"LongMoveOverMaxTime",
                 WithMethod("PUB MoveMany\r\n  LongMove($4000, 0, $1000)"),
                 {"--max-time", "0.001", "--call", "MoveMany"},
                 true,
                 "",
                 "zenthrasim: time ran out at --max-time (0.001 s of chip time) before MoveMany "
                 "had finished\n"},
        THostile{"LongMoveBeyondHubMemory",
                 WithMethod("PUB MoveAll\r\n  LongMove(0, 0, $7FFF_FFFF)"),
                 {"--max-time", "0.01", "--call", "MoveAll"},
                 true,
                 "",
                 "LongMove of 2147483647 longs from $0 to $0 runs outside hub memory"},
        THostile{"IndexBeyondHubMemory",
                 WithMethod("PUB Far : Addr\r\n  Addr := @FirstWord[$7FFF_FFFF]"),
                 {"--call", "Far"},
                 true,
                 "",
                 "@FirstWord[2147483647] is $"},
        THostile{"ReadsTheSineTable",
                 WithMethod("PUB Sine : V\r\n  V := word[$E800] + byte[$C801] * $1_0000"),
                 {"--call", "Sine"},
                 false,
                 "Sine = 9811204\n",  // sin 45 degrees, plus $95 (of log2(1.5)) in the high word
                 ""},
        THostile{"ReadsTheFont",
                 WithMethod("PUB Glyph : V\r\n  V := byte[$8000]"),
                 {"--call", "Glyph"},
                 true,
                 "",
                 "Read of ROM at $8000 (the character font), which the simulator does not model\n"},
        THostile{"LongMovePastTheSineTable",
                 WithMethod("PUB MoveSine\r\n  LongMove($4000, $EFF8, 4)"),
                 {"--call", "MoveSine"},
                 true,
                 "",
                 "Read of ROM at $F002 (after the sine table), which the simulator does not "
                 "model\n"},
        THostile{"ParenthesesTenThousandDeep",
                 InsertBefore("  kTIBSize",
                              "  kX = " + Repeat("(", 10000) + "1" + Repeat(")", 10000) + "\r\n"),
                 {"--call", "Big"},
                 true,
                 "",
                 "Host.spin line 8: nested deeper than 256 levels"},
        THostile{"FiftyThousandNegations",
                 InsertBefore("  kTIBSize", "  kX = " + Repeat("- ", 50000) + "1\r\n"),
                 {"--call", "Big"},
                 false,
                 "Big = 100000\n",
                 ""},
        THostile{"FiftyThousandAdditions",
                 WithMethod("PUB Count : N\r\n  N := 0" + Repeat(" + 1", 50000)),
                 {"--call", "Count"},
                 false,
                 "Count = 50000\n",
                 ""},
        THostile{"ByteOrderMark",
                 "\xEF\xBB\xBF" + Fixture().Spin,
                 {"--call", "Big"},
                 false,
                 "Big = 100000\n",
                 ""}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

}  // namespace zt
