// The kernel and the Forth libraries: every library compiles with zenthrac with default options
// and with everything kept, and the target test programs run in the simulator (zenthrasim) when
// it has been built, reporting their T{ ... -> ... }T results through the EMIT mailbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "zenthrac/zenthrac_run.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kSearch = {"-I", "{Zenthra}\\Lib", "-I", "{Zenthra}\\Kernel"};
const std::vector<std::string> kKeepAll = {"--keep-headers", "--keep-unused-forth",
                                           "--keep-unused-kernel"};

// A temporary folder whose library folder "{Zenthra}" is the source tree's lib/.
class TForthFolder : public TZenthracFolder {
  public:
    TForthFolder() {
        fs::create_directories(Path() + "/Documents/Pellmoor");
        fs::create_directory_symlink(fs::path(ZENTHRA_FIXTURES) / ".." / ".." / "lib",
                                     LibraryFolder());
    }
    TRunResult Compile(const std::string& top, std::vector<std::string> options = {}) const {
        options.insert(options.end(), kSearch.begin(), kSearch.end());
        options.push_back(top);
        return Run(options);
    }
    static std::string Simulator() {
        return std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim";
    }
};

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
    for (const char* lib : {"Core", "Print", "Pins", "Ascii", "Interp"})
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
        for (const char* f : {"Tester.zt4", "CoreTest.zt4", "InterpTest.zt4", "InterpSession.txt"})
            folder_.CopyFixture(std::string("forth/") + f, f);
    }
    // Compiles `top` (asserting success) and runs `call` in the simulator; skips the run when
    // the simulator has not been built.
    TRunResult CompileAndRun(const std::string& top, const std::vector<std::string>& compile,
                             std::vector<std::string> run) {
        TRunResult c = folder_.Compile(top, compile);
        EXPECT_EQ(c.ExitCode, 0) << c.Out;
        if (!fs::exists(TForthFolder::Simulator())) return {};
        run.insert(run.begin(), fs::path(top).replace_extension(".spin").string());
        return folder_.RunProgram(TForthFolder::Simulator(), run);
    }
    TForthFolder folder_;
};

TEST_F(TargetProgram, CoreSuitePassesEveryTest) {
    TRunResult r = CompileAndRun("CoreTest.zt4", {}, {"--call", "RUN", "--max-time", "20"});
    if (r.ExitCode < 0) GTEST_SKIP() << "zenthrasim is not built; compiled only";
    EXPECT_EQ(r.ExitCode, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("Output: 42 -7    12 <3> 1 2 3 "), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(" tests, 0 failed"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Out.find("FAIL"), std::string::npos) << r.Out;
}

TEST_F(TargetProgram, InterpreterDefinesAndRunsWordsThroughTheMailboxes) {
    TRunResult r =
        CompileAndRun("InterpTest.zt4", kKeepAll,
                      {"--call", "MAIN", "--input", "InterpSession.txt", "--max-time", "20"});
    if (r.ExitCode < 0) GTEST_SKIP() << "zenthrasim is not built; compiled only";
    for (const char* expected :
         {"Zenthra", "49 ", "0 1 2 ", "COUNTUP SQUARE ", "FOOBAR ?", "16 5 ", " ok"})
        EXPECT_NE(r.Out.find(expected), std::string::npos) << expected << "\n" << r.Out;
}

}  // namespace
}  // namespace zt::test
