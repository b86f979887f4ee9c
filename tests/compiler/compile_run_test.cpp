// The compile run: input and output checks, reports, progress and the checkpoints.
#include <gtest/gtest.h>

#include "compile_fixture.h"

namespace zt {

using Lines = std::vector<std::string>;

namespace {
// Each test gets a fresh fixture; Run sets both paths on the project before each compile and
// records every report line RunCompile passes to its callback.
struct TRun {
    test::TCompileFixture f;
    Lines reports;
    TCompileOutcome Run(const std::string& input, const std::string& output) {
        f.Project->InputPath = input;
        f.Project->OutputPath = output;
        return RunCompile(*f.Project, [this](const std::string& t) { reports.push_back(t); });
    }
};
}  // namespace

TEST(CompileRun, InputAndOutputAreChecked) {
    TRun r;
    std::string good = r.f.Folder.Write("Prog.Zt4", "");
    std::string text = r.f.Folder.Write("Prog.txt", "");
    // An empty path, a non-zt4 extension and a missing file each give InvalidInput; "Prog.Zt4"
    // gets past the input check to NoOutput, so the extension check ignores letter case, and a
    // blank output name counts as none.
    EXPECT_EQ(r.Run("", "out.spin"), TCompileOutcome::InvalidInput);
    EXPECT_EQ(r.Run(text, "out.spin"), TCompileOutcome::InvalidInput);
    EXPECT_EQ(r.Run(r.f.Folder.Path() + "/missing.zt4", "out.spin"), TCompileOutcome::InvalidInput);
    EXPECT_EQ(r.Run(good, "   "), TCompileOutcome::NoOutput);
    // The refused runs return before the first report line.
    EXPECT_TRUE(r.reports.empty());
    EXPECT_EQ(OutcomeTitle(TCompileOutcome::InvalidInput), "File not found!");
    EXPECT_EQ(OutcomeText(TCompileOutcome::InvalidInput),
              "A valid input file is required for compilation!");
    EXPECT_EQ(OutcomeText(TCompileOutcome::NoOutput),
              "A destination file name is required for compilation!");
}

TEST(CompileRun, CleanFirstPassRunsEveryStage) {
    TRun r;
    r.f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    std::string top = r.f.Folder.Write("Prog.zt4", "KERNEL Tiny\n: T 1 ;\n");
    // Preset to 3 so the run proves the warning counter is cleared; a leftover count would fail
    // the compile.
    r.f.Sink.WarningCount = 3;  // counters of an earlier compile are reset
    EXPECT_EQ(r.Run(top, r.f.Folder.Path() + "/Prog.spin"), TCompileOutcome::Generated);
    EXPECT_EQ(r.reports, (Lines{"Compile: {Zenthra}\\Prog.zt4", "Generate Spin File ..."}));
    // With the fixture's optimiser options off nothing is removed, so one figure serves both the
    // before and after lines.
    std::string used = std::to_string(r.f.Project->Here);
    EXPECT_EQ(
        r.f.Progress,
        (Lines{"", "Project File: {Zenthra}\\Prog.zt4", "Kernel File: {Zenthra}\\Tiny.pasm", "",
               "First Pass Complete!", "Memory Words Used: " + used + "  (before optimisation)", "",
               "Run Optrimiser ...", "", "Words from: {Zenthra}\\Tiny.pasm",
               "ENTER  ;;  (LIT16)  (LIT32)  (CON16)  (CON32)  (VAR)  (USER)  (IF)  (JMP)  "
               "(LOOP)  (+LOOP)  2>R  H@  @  H!  !  REL>ABS  2+  (.\")  (S\")  DUP  DROP  +  "
               "EMIT  (PASM)  ",
               "", "Words from: {Zenthra}\\Prog.zt4", "T  ", "", "Compile Kernel and CORE: words",
               "(464 longs left for PASM: words)",
               "\r\nMemory Words Used: " + used + "  (after optimisation)", ""}));
    // The map and kernel listing take the output file's folder and base name.
    EXPECT_EQ(r.f.Project->MapPath, r.f.Folder.Path() + "/Prog.map");
    EXPECT_EQ(r.f.Project->KernelListPath, r.f.Folder.Path() + "/Prog.kernel");
}

TEST(CompileRun, OneWarningFailsAfterTheFirstPass) {
    TRun r;
    r.f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    std::string top = r.f.Folder.Write("Prog.zt4", "KERNEL Tiny\n: T NOPE ;\n");
    // NOPE is undefined, which is only a warning, yet one warning is enough to fail the run after
    // the first pass.
    EXPECT_EQ(r.Run(top, r.f.Folder.Path() + "/Prog.spin"), TCompileOutcome::Failed);
    EXPECT_EQ(r.reports, (Lines{"Compile: {Zenthra}\\Prog.zt4", "Compile Failed ..."}));
    EXPECT_EQ(r.f.Progress.back(), "");
    // The progress ends with the before-optimisation figure and a blank line, so no optimiser
    // stage ran.
    EXPECT_EQ(r.f.Progress[r.f.Progress.size() - 2].rfind("Memory Words Used: ", 0), 0u);
    EXPECT_EQ(r.f.Sink.WarningCount, 1);
    EXPECT_EQ(r.f.Messages, Lines{r.f.Located("Warning: NOPE is not defined!", 1, "Prog.zt4")});
}

// A compile-time limit ends the run as an exception naming the file and line where it was reached.
TEST(CompileRun, CompileTimeLimitLeavesTheRunAsAnException) {
    TRun r;
    std::string source;
    for (int i = 0; i < 128; ++i) source += "1 ";
    std::string top = r.f.Folder.Write("Prog.zt4", source);
    try {
        r.Run(top, "x.spin");
        FAIL() << "the 128th literal must end the compile";
    } catch (const TZT4Error& e) {
        EXPECT_EQ(e.what(), r.f.Located(kLiteralStackFullText, 0, "Prog.zt4"));
    }
}

}  // namespace zt
