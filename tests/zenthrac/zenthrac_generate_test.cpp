// zenthrac compiles that reach the Spin file: the options reach the compile (the Spin files
// match the golden files of the same option sets), search folders, the list file, and a Spin
// file that cannot be written or a kernel that does not assemble.
#include <gtest/gtest.h>

#include "support/golden.h"
#include "util/files.h"
#include "zenthrac_run.h"

namespace zt {

using Lines = std::vector<std::string>;
using test::TZenthracFolder;

namespace {

// With the default empty libFolder, Lib.zt4 lies beside Top.zt4 and needs no -I to be found.
void WriteLinkerProject(const TZenthracFolder& folder, const std::string& libFolder = "") {
    folder.CopyFixture("compiler/linker/Top.zt4", "Top.zt4");
    folder.CopyFixture("compiler/linker/Kernel.pasm", "Kernel.pasm");
    folder.CopyFixture("compiler/linker/Lib.zt4", JoinPath(libFolder, "Lib.zt4"));
}

}  // namespace

// Each option set is compiled and its Top.spin compared with the golden file of the same name.
// "<not written>" makes a missing Spin file fail the comparison instead of matching an empty
// golden.
TEST(ZenthracGenerate, OptionsReachTheCompile) {
    struct Case {
        Lines options;
        std::string golden;
    } cases[] = {
        {{}, "linker.on.spin"},
        {{"--keep-headers", "--keep-unused-forth", "--keep-unused-kernel", "--spin",
          "WaitForIdle,Push,Pop,APush,APop,RPush,RPop", "--param-stack", "1024", "--aux-stack",
          "1024", "--return-stack", "256", "--tib", "256", "--dictionary", "256"},
         "linker.off.spin"},
        {{"--keep-unused-forth", "--keep-unused-kernel", "--spin", "pop", "--param-stack", "16",
          "--aux-stack", "16", "--return-stack", "16", "--dictionary", "17"},
         "linker.noheaders.spin"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so no Spin file from an earlier case can be read.
        TZenthracFolder folder;
        WriteLinkerProject(folder);
        Lines args = c.options;
        args.push_back("Top.zt4");
        test::TRunResult r = folder.Run(args);
        EXPECT_EQ(r.ExitCode, 0) << r.Out << r.Err;
        // A successful compile writes nothing to standard error.
        EXPECT_EQ(r.Err, "");
        test::ExpectGolden("spin/" + c.golden,
                           ReadFileBytes(folder / "Top.spin").value_or("<not written>"));
    }
}

// With -o, the Spin file takes the name given, and so does the list file (out.list). The map and
// kernel files keep the source's name, Top. The default Top.spin is not written. Only the last
// eight output lines are compared exactly.
TEST(ZenthracGenerate, PrintsWhatTheProgressTabShows) {
    TZenthracFolder folder;
    WriteLinkerProject(folder);
    test::TRunResult r = folder.Run({"--list", "-o", "out.spin", "Top.zt4"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    Lines lines = test::OutputLines(r.Out);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Compile: " + folder.Path() + "/Top.zt4");
    EXPECT_EQ(Lines(lines.end() - 8, lines.end()),
              (Lines{"Compile PASM: Blink  (2 longs)", "",
                     "Memory Words Used: 95  (after optimisation)", "", "Generate Spin File ...",
                     "Spin file: " + folder.Path() + "/out.spin", "", "Compile Complete!"}));
    for (const char* file : {"out.spin", "Top.map", "Top.kernel", "out.list"})
        EXPECT_TRUE(FileExists(folder.Path() + "/" + file)) << file;
    EXPECT_FALSE(FileExists(folder.Path() + "/Top.spin"));
}

// Without -I, the NEEDS file in libs is not found and the compile exits with 1. With -I, the
// folders are tried in turn: the missing "nowhere" is passed over, and the file found in libs is
// printed with its full path.
TEST(ZenthracGenerate, SearchFoldersFindNeededFiles) {
    TZenthracFolder folder;
    WriteLinkerProject(folder, "libs");
    test::TRunResult without = folder.Run({"Top.zt4"});
    EXPECT_EQ(without.ExitCode, 1);
    EXPECT_NE(without.Out.find("Fatal Error: NEEDS file \"Lib\" does not exist!"),
              std::string::npos)
        << without.Out;
    test::TRunResult with = folder.Run({"-I", "nowhere", "-I", "libs", "Top.zt4"});
    EXPECT_EQ(with.ExitCode, 0) << with.Out;
    EXPECT_NE(with.Out.find("Project File: " + folder.Path() + "/libs/Lib.zt4\n"),
              std::string::npos);
}

// Paths written as {Zenthra} with backslashes are accepted and printed in that same form. The Spin
// file itself is written under the real library folder.
TEST(ZenthracGenerate, LibraryNamesAreAcceptedAndShown) {
    TZenthracFolder folder;
    WriteLinkerProject(folder, "Documents/Pellmoor/Zenthra/Libs");
    folder.CopyFixture("compiler/linker/Top.zt4", "Documents/Pellmoor/Zenthra/Demo/Top.zt4");
    folder.CopyFixture("compiler/linker/Kernel.pasm",
                       "Documents/Pellmoor/Zenthra/Demo/Kernel.pasm");
    test::TRunResult r = folder.Run({"-I", "{Zenthra}\\Libs", "{Zenthra}\\Demo\\Top.zt4"});
    EXPECT_EQ(r.ExitCode, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("Project File: {Zenthra}\\Libs\\Lib.zt4\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Spin file: {Zenthra}\\Demo\\Top.spin\n"), std::string::npos) << r.Out;
    EXPECT_TRUE(FileExists(folder.LibraryFolder() + "/Demo/Top.spin"));
}

// A plain file named blocker stands where a folder would have to be, so the Spin file cannot be
// created. The compile exits with 3, prints the message on standard error, and its output stops at
// "Generate Spin File ...".
TEST(ZenthracGenerate, AnUnwritableSpinFileEndsTheCompileWithThree) {
    TZenthracFolder folder;
    WriteLinkerProject(folder);
    folder.Write("blocker", "a file where a folder would have to be");
    std::string output = folder.Path() + "/blocker/Top.spin";
    test::TRunResult r = folder.Run({"-o", output, "Top.zt4"});
    EXPECT_EQ(r.ExitCode, 3);
    EXPECT_EQ(r.Err, "Cannot write the Spin file " + output + "!\n");
    EXPECT_EQ(test::OutputLines(r.Out).back(), "Generate Spin File ...");
}

// A jump to an undefined label is placed after the kernel's first line. The compile exits with 1,
// prints an error line naming Kernel.pasm, ends with "Compile Failed ...", and writes no Spin
// file.
TEST(ZenthracGenerate, AKernelThatDoesNotAssembleFails) {
    TZenthracFolder folder;
    WriteLinkerProject(folder);
    auto kernel = ReadTextLines(folder.Path() + "/Kernel.pasm");
    // The kernel must be readable before it can be changed. ASSERT stops the test here if it is
    // not.
    ASSERT_TRUE(kernel);
    kernel->insert(kernel->begin() + 1, "              jmp       #nowhere");
    WriteTextLines(folder.Path() + "/Kernel.pasm", *kernel);
    test::TRunResult r = folder.Run({"Top.zt4"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Out.find("Fatal Error: "), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(" Line 1 : " + folder.Path() + "/Kernel.pasm\n"), std::string::npos)
        << r.Out;
    EXPECT_EQ(test::OutputLines(r.Out).back(), "Compile Failed ...");
    EXPECT_FALSE(FileExists(folder.Path() + "/Top.spin"));
}

}  // namespace zt
