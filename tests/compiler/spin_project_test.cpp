// The Spin file of a whole compile of the linker fixture project under several option sets,
// compared with golden files, and the compile command's steps after a successful run.
#include <gtest/gtest.h>

#include "commands/compile_command.h"
#include "optimiser_test_util.h"
#include "spin_test_util.h"

namespace zt {

using Lines = std::vector<std::string>;

namespace {

// One option set: the optimiser switches, the Spin interface methods to export, and the five sizes
// that Set copies into the project in the order the trailing comment gives.
struct TSpinOptionSet {
    const char* Name;
    test::TOptions Optimiser;
    Lines SpinInterface;
    std::int32_t Sizes[5];  // parameter, auxiliary, return stack, TIB, dictionary
};

// Each Name picks the golden file spin/linker.<Name>.spin and also names the instantiated test.
// "off" turns every optimiser switch off and exports all seven interface methods with the largest
// sizes. "noheaders" exports only Pop and uses the smallest sizes, with a dictionary of 17.
const TSpinOptionSet kOptionSets[] = {
    {"on", {true, true, true}, {"WaitForIdle", "Push", "Pop"}, {64, 30, 48, 16, 16}},
    {"off",
     {false, false, false},
     {"WaitForIdle", "Push", "Pop", "APush", "APop", "RPush", "RPop"},
     {1024, 1024, 256, 256, 256}},
    {"noheaders", {true, false, false}, {"Pop"}, {16, 16, 16, 16, 17}},
};

// The constructor copies the three linker fixture sources into the fixture's folder under their
// own names, so the compile reads and writes only inside that folder.
struct TProjectRun : test::TLinkFixture {
    TProjectRun() {
        for (const char* name : {"Kernel.pasm", "Lib.zt4", "Top.zt4"})
            Folder.CopyFixture(std::string("compiler/linker/") + name, name);
    }
    // Must run before a compile, because the input and output paths are set only here: Top.zt4 is
    // the top file, and Top.spin goes beside it.
    void Set(const TSpinOptionSet& set) {
        SetOptions(set.Optimiser);
        Project->SpinInterface = set.SpinInterface;
        Project->ParamStackSize = set.Sizes[0];
        Project->AuxStackSize = set.Sizes[1];
        Project->ReturnStackSize = set.Sizes[2];
        Project->TibSize = set.Sizes[3];
        Project->DictionarySize = set.Sizes[4];
        Project->InputPath = File("Top.zt4");
        Project->OutputPath = File("Top.spin");
    }
};

// Parameterised over TSpinOptionSet, so each instance receives one entry of kOptionSets.
class SpinProjectGolden : public testing::TestWithParam<TSpinOptionSet> {};

}  // namespace

// Compiles the fixture project under one option set and checks the Spin file twice: its lines
// against the golden file, and its raw bytes against those same lines.
TEST_P(SpinProjectGolden, SpinFileMatches) {
    TProjectRun r;
    r.Set(GetParam());
    TCompileOutcome outcome =
        RunCompile(*r.Project, [&](const std::string& t) { r.Messages.push_back(t); });
    // If the compile did not generate, the messages gathered by the callback are printed to show
    // why.
    ASSERT_EQ(outcome, TCompileOutcome::Generated) << testing::PrintToString(r.Messages);
    auto lines = ReadTextLines(r.File("Top.spin"));
    ASSERT_TRUE(lines);
    test::ExpectGoldenLines(std::string("spin/linker.") + GetParam().Name + ".spin", *lines);
    // The text is rebuilt with "\r\n" after every line, the last one included, so any other line
    // ending in the file makes the bytes differ.
    EXPECT_EQ(ReadFileBytes(r.File("Top.spin")), [&] {
        std::string text;
        for (const std::string& l : *lines) text += l + "\r\n";
        return text;
    }());
}

// The name generator turns each set's Name into the test suffix, e.g.
// OptionSets/SpinProjectGolden.SpinFileMatches/on.
INSTANTIATE_TEST_SUITE_P(OptionSets, SpinProjectGolden, testing::ValuesIn(kOptionSets),
                         [](const auto& info) { return std::string(info.param.Name); });

// Points the output at each of the three sources in turn. The compile must fail with a warning
// naming that file, and it must leave the file's bytes as they were.
TEST(GenerateSpin, NeverReplacesASourceFileOfTheCompile) {
    for (const char* source : {"Top.zt4", "Lib.zt4", "Kernel.pasm"}) {
        TProjectRun r;
        r.Set(kOptionSets[0]);
        r.Project->OutputPath = r.File(source);
        auto before = ReadFileBytes(r.File(source));
        // No message callback is given here; the warning is read from the fixture's Messages
        // instead.
        EXPECT_EQ(RunCompile(*r.Project, {}), TCompileOutcome::Failed);
        EXPECT_EQ(r.Messages.back(),
                  "Warning: The Spin file would replace the source file "
                  "{Zenthra}\\" +
                      std::string(source) + "!");
        // Comparing with the bytes read before the compile shows the source was not overwritten,
        // not even partly.
        EXPECT_EQ(ReadFileBytes(r.File(source)), before);
    }
}

// Runs the whole compile command with and without a list file. Both runs must generate, and
// Top.list must exist only when a list was asked for.
TEST(CompileCommand, GeneratedRunNamesTheSpinFileAndCompletes) {
    for (bool list : {false, true}) {
        TProjectRun r;
        r.Set(kOptionSets[0]);
        Lines reports;
        TCompileCommandResult result = RunCompileCommand(
            *r.Project, list, [&](const std::string& t) { reports.push_back(t); });
        EXPECT_EQ(result.Outcome, TCompileOutcome::Generated);
        EXPECT_EQ(result.ListFileWritten, list);
        // Only the last three reports are compared, so the earlier compile messages may differ
        // between option sets without breaking the test.
        EXPECT_EQ(Lines(reports.end() - 3, reports.end()),
                  (Lines{"Generate Spin File ...", "Spin file: {Zenthra}\\Top.spin",
                         "Compile Complete!"}));
        // After a generated run, the last progress text left behind is empty.
        EXPECT_EQ(r.Progress.back(), "");
        EXPECT_EQ(FileExists(r.File("Top.list")), list);
    }
}

// The list file comes from the map this compile wrote beside the top file, even when the
// Spin file goes elsewhere and an older map lies beside it.
TEST(CompileCommand, ListFileIsMadeFromThisCompilesMap) {
    TProjectRun r;
    r.Set(kOptionSets[0]);
    // Writing an empty file creates out/ and returns its path, so the Spin file goes into a
    // subfolder away from Top.zt4.
    r.Project->OutputPath = r.Folder.Write("out/Prog.spin", "");
    // The stale map's content is not a map, and it sits where a map named after the Spin file
    // would be.
    r.Folder.Write("out/Prog.map", "not a map\r\n");
    Lines reports;
    TCompileCommandResult result =
        RunCompileCommand(*r.Project, true, [&](const std::string& t) { reports.push_back(t); });
    EXPECT_EQ(result.Outcome, TCompileOutcome::Generated);
    // On failure, the reports are printed to show what the command said.
    EXPECT_TRUE(result.ListFileWritten) << testing::PrintToString(reports);
    // Made from the map beside the top file, not the stale one beside the Spin file; written
    // beside the Spin file.
    EXPECT_TRUE(FileExists(r.File("out/Prog.list")));
    // The list takes the Spin file's name and folder, not the top file's.
    EXPECT_FALSE(FileExists(r.File("Top.list")));
}

TEST(CompileCommand, FailedRunAddsNothing) {
    TProjectRun r;
    r.Set(kOptionSets[0]);
    // Overwrites the copied Top.zt4 after Set has run, keeping the same path, so the project
    // compiles this text instead.
    r.Folder.Write("Top.zt4", "KERNEL Kernel\n: T NOPE ;\n");
    Lines reports;
    TCompileCommandResult result =
        RunCompileCommand(*r.Project, true, [&](const std::string& t) { reports.push_back(t); });
    EXPECT_EQ(result.Outcome, TCompileOutcome::Failed);
    // Even with a list file requested, a failed run ends with "Compile Failed ..." and none of the
    // three output files may appear.
    EXPECT_EQ(reports.back(), "Compile Failed ...");
    for (const char* side : {"Top.spin", "Top.map", "Top.list"})
        EXPECT_FALSE(FileExists(r.File(side))) << side;
}

}  // namespace zt
