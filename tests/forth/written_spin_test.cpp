// Every Spin object the compiler writes for the shipped demos and for the fixture projects passes
// Spin's name rules, so that it builds with the Spin tool: compiled with zenthrac as a user does,
// with the default options and with everything kept and every Spin interface method selected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forth/forth_rig.h"
#include "sim/spin_names.h"
#include "util/files.h"

namespace zt::test {
namespace {

const std::vector<std::string> kAllMethods = {"--spin",
                                              "WaitForIdle,Push,Pop,APush,APop,RPush,RPop"};

// The option sets each program is compiled with.
std::vector<std::vector<std::string>> OptionSets() {
    std::vector<std::string> everything = kKeepAll;
    everything.insert(everything.end(), kAllMethods.begin(), kAllMethods.end());
    return {{}, everything};
}

// Compiles `top` in `folder` with each option set (`search` added) and checks the Spin file.
void CompileAndCheck(const TZenthracFolder& folder, const std::string& top,
                     const std::vector<std::string>& search = {}) {
    const std::string spin =
        folder.Path() + "/" + std::filesystem::path(top).replace_extension(".spin").string();
    for (std::vector<std::string> args : OptionSets()) {
        args.insert(args.end(), search.begin(), search.end());
        args.insert(args.end(), {"-o", spin, top});
        std::remove(spin.c_str());
        TRunResult r = folder.Run(args);
        ASSERT_EQ(r.ExitCode, 0) << top << "\n" << r.Out << r.Err;
        auto text = ReadFileBytes(spin);
        ASSERT_TRUE(text) << top;
        std::optional<TSpinNameError> error = FindSpinNameError(*text);
        EXPECT_FALSE(error) << SpinToolMessage(spin, *text, *error);
    }
}

TEST(WrittenSpin, EveryShippedDemoPassesTheNameRules) {
    namespace fs = std::filesystem;
    std::vector<std::string> demos;
    for (const auto& entry : fs::directory_iterator(fs::path(ZENTHRA_FIXTURES) / "../../lib/Demos"))
        if (entry.path().extension() == ".zt4") demos.push_back(entry.path().filename().string());
    std::sort(demos.begin(), demos.end());
    ASSERT_FALSE(demos.empty());
    for (const std::string& demo : demos) {
        TForthFolder folder;
        // Compiled from a copy: the compiler writes its map and kernel files beside the source.
        folder.CopyFixture("../../lib/Demos/" + demo, demo);
        CompileAndCheck(folder, demo, kSearch);
    }
}

TEST(WrittenSpin, EveryFixtureProjectPassesTheNameRules) {
    struct TProject {
        const char* Folder;
        std::vector<std::string> Files;  // the first is the top file
    } projects[] = {
        {"compiler/project", {"Top.zt4", "Lib.zt4", "Kernel.pasm"}},
        {"compiler/linker", {"Top.zt4", "Lib.zt4", "Kernel.pasm"}},
        {"sim", {"Host.zt4", "Kernel.pasm"}},
    };
    for (const TProject& p : projects) {
        TZenthracFolder folder;
        for (const std::string& file : p.Files)
            folder.CopyFixture(std::string(p.Folder) + "/" + file, file);
        CompileAndCheck(folder, p.Files.front());
    }
}

}  // namespace
}  // namespace zt::test
