// The target suites beside the Core suite, each a T{ ... -> ... }T program whose RUN reports
// through the EMIT mailbox: counted loops left early and skipped, recursion, the interpreter's
// words called from compiled code, and the port of the Forth-2012 Core test cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forth/forth_rig.h"

namespace zt::test {
namespace {

struct TSuiteCase {
    std::string Name;  // the fixture forth/<Name>.zt4
    std::vector<std::string> Options;
};

std::vector<std::string> InterpreterOptions() {
    std::vector<std::string> options = kKeepAll;
    options.insert(options.end(), {"--tib", "80", "--dictionary", "256"});
    return options;
}

class TargetSuite : public testing::TestWithParam<TSuiteCase> {};

TEST_P(TargetSuite, PassesEveryTest) {
    TForthFolder folder;
    folder.CopyFixture("forth/Tester.zt4", "Tester.zt4");
    const std::string top = GetParam().Name + ".zt4";
    folder.CopyFixture("forth/" + top, top);
    auto rig = CompileAndLoad(folder, top, GetParam().Options);
    rig->Host.SetClockLimit(rig->Chip.Clock() + 5 * TChip::kClockHz);
    ASSERT_NO_THROW(rig->Host.Call("RUN"));
    ASSERT_NO_THROW(rig->Host.Call("WaitForIdle")) << rig->Line.Output;
    rig->Host.Drain();
    const std::string& out = rig->Line.Output;
    EXPECT_NE(out.find(" tests, 0 failed"), std::string::npos) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Suites, TargetSuite,
                         testing::Values(TSuiteCase{"LoopTest", {}},
                                         TSuiteCase{"InterpWordsTest", InterpreterOptions()},
                                         TSuiteCase{"Core2012Test", InterpreterOptions()}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace zt::test
