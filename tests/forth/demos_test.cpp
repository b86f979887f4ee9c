// The demonstrations of lib/Demos: each compiles with default options and with everything kept,
// and, compiled with the settings of its project file (.ztp), runs MAIN in the simulator with the
// terminal transcript of tests/fixtures/demos/<name>.txt (control bytes written as $XX, as the
// debugger's terminal shows them).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "forth/forth_rig.h"
#include "util/files.h"
#include "util/text.h"

namespace zt::test {
namespace {

const std::string kDemos = std::string(ZENTHRA_FIXTURES) + "/../../lib/Demos/";

// Section -> key -> value of an INI file such as a project file.
using TIni = std::map<std::string, std::map<std::string, std::string>>;

TIni ReadIni(const std::string& path) {
    TIni ini;
    std::string section;
    auto lines = ReadTextLines(path);
    EXPECT_TRUE(lines) << path;
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        if (line.size() > 1 && line.front() == '[' && line.back() == ']')
            section = line.substr(1, line.size() - 2);
        else if (line.find('=') != std::string::npos)
            ini[section][TextBefore(line, "=")] = line.substr(line.find('=') + 1);
    }
    return ini;
}

// The zenthrac options a project's settings stand for.
std::vector<std::string> ProjectOptions(TIni& ini) {
    std::vector<std::string> options;
    const std::pair<const char*, const char*> sizes[] = {{"ParamStack", "--param-stack"},
                                                         {"AuxStack", "--aux-stack"},
                                                         {"ReturnStack", "--return-stack"},
                                                         {"TIBSize", "--tib"},
                                                         {"Dictionary", "--dictionary"}};
    for (const auto& [key, option] : sizes)
        options.insert(options.end(), {option, ini["Memory"][key]});
    for (int i = 0; i < 3; ++i)
        if (ini["Compile"]["Opt" + std::to_string(i)] == "0") options.push_back(kKeepAll[i]);
    return options;
}

std::string Transcript(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c >= 32 || c == 10 || c == 13) {
            text += static_cast<char>(c);
        } else {
            char token[4];
            std::snprintf(token, sizeof token, "$%02X", c);
            text += token;
        }
    }
    return text;
}

struct TDemoCase {
    std::string Name;
    std::string Input;  // typed at the terminal
    bool Returns;       // MAIN ends (the interpreter never does)
};

void PrintTo(const TDemoCase& demo, std::ostream* os) {
    *os << demo.Name;
}

class Demo : public testing::TestWithParam<TDemoCase> {};

TEST_P(Demo, CompilesAndRunsWithItsTranscript) {
    const TDemoCase& demo = GetParam();
    TForthFolder folder;
    TIni ini = ReadIni(kDemos + demo.Name + ".ztp");
    EXPECT_EQ(ini["Compile"]["Input"], "{Zenthra}\\Demos\\" + demo.Name + ".zt4");
    EXPECT_EQ(ini["Files"]["1"], ini["Compile"]["Input"]);
    EXPECT_EQ(ini["Path"]["1"] + " " + ini["Path"]["2"], "{Zenthra}\\Kernel {Zenthra}\\Lib");
    // Compiled from a copy: the compiler writes its map and kernel files beside the source.
    const std::string source =
        folder.CopyFixture("../../lib/Demos/" + demo.Name + ".zt4", demo.Name + ".zt4");
    const std::string spin = folder.Path() + "/" + demo.Name + ".spin";
    for (const auto& options : {std::vector<std::string>{}, kKeepAll}) {
        std::vector<std::string> args = options;
        args.insert(args.end(), {"-o", spin});
        TRunResult r = folder.Compile(source, args);
        EXPECT_EQ(r.ExitCode, 0) << r.Out << r.Err;
        EXPECT_EQ(r.Out.find("is not defined"), std::string::npos) << r.Out;
    }
    std::vector<std::string> args = ProjectOptions(ini);
    args.insert(args.end(), {"-o", spin});
    TRunResult r = folder.Compile(source, args);
    ASSERT_EQ(r.ExitCode, 0) << r.Out << r.Err;

    TTargetRig rig(spin);
    rig.Line.Feed(demo.Input);
    rig.Host.SetClockLimit(rig.Chip.Clock() + 2 * TChip::kClockHz);
    rig.Host.Call("MAIN");
    if (demo.Returns) {
        ASSERT_NO_THROW(rig.Host.Call("WaitForIdle")) << rig.Line.Output;
        rig.Host.Drain();
    } else {
        EXPECT_THROW(rig.Host.Call("WaitForIdle"), ESimHalt);
    }
    auto golden = ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/demos/" + demo.Name + ".txt");
    ASSERT_TRUE(golden) << demo.Name;
    EXPECT_EQ(Transcript(rig.Line.Output), *golden);
}

INSTANTIATE_TEST_SUITE_P(
    Demos, Demo,
    testing::Values(TDemoCase{"Hello", "", true}, TDemoCase{"Blink", "", true},
                    TDemoCase{"Export", "", true}, TDemoCase{"Overlay", "", true},
                    TDemoCase{"Cog", "", true},
                    TDemoCase{"Interpreter", ": SQUARE DUP * ;\r7 SQUARE .\r2 3 + .\r", false},
                    TDemoCase{"Walkthrough", "G", true}),
    [](const auto& info) { return info.param.Name; });

// The exported words answer Spin calls with their inputs and outputs.
TEST(DemoExport, WordsTakeInputsAndGiveOutputs) {
    TForthFolder folder;
    folder.CopyFixture("../../lib/Demos/Export.zt4", "Export.zt4");
    const std::string spin = folder.Path() + "/Export.spin";
    TRunResult r = folder.Compile("Export.zt4", {"-o", spin});
    ASSERT_EQ(r.ExitCode, 0) << r.Out;
    TTargetRig rig(spin);
    rig.Host.SetClockLimit(rig.Chip.Clock() + TChip::kClockHz);
    EXPECT_EQ(rig.Host.Call("AVERAGE", {3, 6, 9}), 6);
    EXPECT_EQ(rig.Host.Call("AVERAGE", {-3, -4, 1}), -2);
    EXPECT_EQ(rig.Host.Call("DIVIDE", {17, 5}), std::nullopt);
    EXPECT_EQ(rig.Host.Call("Pop"), 3);
    EXPECT_EQ(rig.Host.Call("Pop"), 2);
}

}  // namespace
}  // namespace zt::test
