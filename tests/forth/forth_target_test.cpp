// The kernel and the Forth libraries: every library compiles with zenthrac with default options
// and with everything kept, and the target programs run in the simulator's object host: the
// T{ ... -> ... }T suite reports through the EMIT mailbox, the interpreter is driven through both.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "forth/forth_rig.h"

namespace zt::test {
namespace {

// "(N longs left for PASM: words)" of a compile's output; -1000 when missing.
int LongsLeft(const std::string& out) {
    std::smatch m;
    static const std::regex kLeft(R"(\((-?\d+) longs left for PASM: words\))");
    return std::regex_search(out, m, kLeft) ? std::stoi(m[1]) : -1000;
}

std::string TopFor(const std::string& library) {
    return "KERNEL Kernel\nNEEDS " + library + "\n: MAIN ;\n0 0 SPIN\n";
}

struct TLibraryCase {
    std::string Library;
    bool KeepAll;
};

class LibraryCompiles : public testing::TestWithParam<TLibraryCase> {};

TEST_P(LibraryCompiles, WithoutWarnings) {
    TForthFolder folder;
    folder.Write("Top.zt4", TopFor(GetParam().Library));
    TRunResult r =
        folder.Compile("Top.zt4", GetParam().KeepAll ? kKeepAll : std::vector<std::string>{});
    EXPECT_EQ(r.ExitCode, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("Compile Complete!"), std::string::npos) << r.Out;
    // Everything kept must still fit the cog, or the kernel could not be loaded.
    EXPECT_GE(LongsLeft(r.Out), 0) << r.Out;
}

std::vector<TLibraryCase> LibraryCases() {
    std::vector<TLibraryCase> cases;
    for (const char* lib : {"Core", "Print", "Pins", "Ascii", "Interp", "Debug"})
        for (bool keep : {false, true}) cases.push_back({lib, keep});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryCompiles, testing::ValuesIn(LibraryCases()),
                         [](const auto& info) {
                             return info.param.Library + (info.param.KeepAll ? "_KeepAll" : "");
                         });

TEST(Kernel, LeavesAtLeast100LongsForOverlaysInATypicalProgram) {
    TForthFolder folder;
    folder.Write("Top.zt4",
                 "KERNEL Kernel\nNEEDS Core\nNEEDS Print\nNEEDS Pins\n"
                 ": MAIN 10 0 DO I . 100 MS LOOP 5 HIGH 1000 7 / U. CR ;\n0 0 SPIN\n");
    TRunResult r = folder.Compile("Top.zt4");
    ASSERT_EQ(r.ExitCode, 0) << r.Out;
    EXPECT_GE(LongsLeft(r.Out), 100) << r.Out;
}

class TargetProgram : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* f : {"Tester.zt4", "CoreTest.zt4", "InterpTest.zt4"})
            folder_.CopyFixture(std::string("forth/") + f, f);
    }
    // Compiles `top` (asserting success) and loads the Spin object into a fresh simulator.
    std::unique_ptr<TTargetRig> Load(const std::string& top,
                                     const std::vector<std::string>& options = {}) {
        return CompileAndLoad(folder_, top, options);
    }
    TForthFolder folder_;
};

TEST_F(TargetProgram, CoreSuitePassesEveryTest) {
    auto rig = Load("CoreTest.zt4");
    rig->Host.SetClockLimit(rig->Chip.Clock() + 5 * TChip::kClockHz);
    ASSERT_NO_THROW(rig->Host.Call("RUN"));
    ASSERT_NO_THROW(rig->Host.Call("WaitForIdle")) << rig->Line.Output;
    rig->Host.Drain();
    const std::string& out = rig->Line.Output;
    EXPECT_NE(out.find("Output: 42 -7    12<3> 1 2 3 "), std::string::npos) << out;
    EXPECT_NE(out.find("Double: -5 4294967296 \r\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" tests, 0 failed"), std::string::npos) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
}

TEST_F(TargetProgram, KeyAndEmitAreEightBitClean) {
    auto rig = Load("CoreTest.zt4");
    rig->Line.Feed(std::string("\0\xFF", 2));
    rig->Host.SetClockLimit(rig->Chip.Clock() + TChip::kClockHz);
    ASSERT_NO_THROW(rig->Host.Call("ECHO2"));
    ASSERT_NO_THROW(rig->Host.Call("WaitForIdle")) << rig->Line.Output;
    rig->Host.Drain();
    EXPECT_EQ(rig->Line.Output, std::string("\0\xFF"
                                            "0 255 ",
                                            8));
}

TEST_F(TargetProgram, ThrowWithoutCatchEndsTheWordWithTheCodeOnTop) {
    auto rig = Load("CoreTest.zt4");
    rig->Host.SetClockLimit(rig->Chip.Clock() + TChip::kClockHz);
    ASSERT_NO_THROW(rig->Host.Call("UNCAUGHT"));
    EXPECT_EQ(rig->Host.Call("Pop"), 7);
    EXPECT_EQ(rig->Host.Call("Pop"), 5);
    // The kernel is ready for the next word.
    ASSERT_NO_THROW(rig->Host.Call("RUN"));
    ASSERT_NO_THROW(rig->Host.Call("WaitForIdle"));
    rig->Host.Drain();
    EXPECT_NE(rig->Line.Output.find(" tests, 0 failed"), std::string::npos) << rig->Line.Output;
}

TEST_F(TargetProgram, InterpreterDefinesAndRunsWordsThroughTheMailboxes) {
    std::vector<std::string> options = kKeepAll;
    options.insert(options.end(), {"--tib", "80", "--dictionary", "256"});
    auto rig = Load("InterpTest.zt4", options);
    rig->Line.Feed(
        ": SQUARE DUP * ;\r7 SQUARE .\r: COUNTUP 3 0 DO I . LOOP ;\rCOUNTUP\rWORDS\r"
        "FOOBAR\r$10 . 2 3 + .\r-5 . : HALF 2 / ; 9 HALF .\r5 ' SQUARE EXECUTE .\r12\b3 .\r");
    // MAIN never returns: run the interpreter until the input is used up and answered.
    rig->Host.SetClockLimit(rig->Chip.Clock() + 5 * TChip::kClockHz);
    rig->Host.Call("MAIN");
    EXPECT_THROW(rig->Host.Call("WaitForIdle"), ESimHalt);
    const std::string& out = rig->Line.Output;
    for (const char* expected :
         {"Zenthra\r\n", ": SQUARE DUP * ;  ok\r\n", "7 SQUARE . 49  ok\r\n",
          "COUNTUP 0 1 2  ok\r\n", "WORDS COUNTUP SQUARE MAIN QUIT ", "FOOBAR FOOBAR ?\r\n",
          "16 5  ok\r\n", "5 ' SQUARE EXECUTE . 25  ok\r\n", "12\b \b3 . 13  ok\r\n",
          "-5 . : HALF 2 / ; 9 HALF . -5 4  ok\r\n"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

}  // namespace
}  // namespace zt::test
