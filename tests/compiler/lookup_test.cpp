// NEEDS, KERNEL and name lookup across files: load order, cycles, privacy, search path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "compile_fixture.h"
#include "util/comp_status.h"

namespace zt {

using Lines = std::vector<std::string>;

namespace {
int CountOf(const Lines& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}
}  // namespace

TEST(Lookup, PrivateWordsAreVisibleInTheirOwnFileOnly) {
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    f.Folder.Write("A.zt4", "<PRIVATE : Hid 1 ; PRIVATE>\n: Pub Hid ;\n");
    f.CompileTop("KERNEL Tiny NEEDS A\n: T Pub Hid ;");
    EXPECT_EQ(f.Messages, Lines{f.Located("Warning: Hid is not defined!", 1)});
    EXPECT_EQ(f.Body("Pub"), (Lines{"ENTER", "Hid", ";;"}));
    EXPECT_EQ(f.Body("T"), (Lines{"ENTER", "Pub", ";;"}));
    EXPECT_TRUE(f.Word("Hid")->Private);
}

TEST(Lookup, NewestNeedsAndOwnWordsComeFirst) {
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    f.Folder.Write("A.zt4", ": W 1 ; : OnlyA ;");
    f.Folder.Write("B.zt4", ": W 2 ;");
    f.CompileTop("KERNEL Tiny NEEDS A NEEDS B\n: T W OnlyA DUP ;\n: DUP ; : U DUP ;");
    EXPECT_TRUE(f.Messages.empty());
    TZT4Word* t = f.Word("T");
    EXPECT_EQ(t->References[1]->Owner->Path, f.Folder.Path() + "/B.zt4");
    EXPECT_EQ(t->References[2]->Name, "OnlyA");
    EXPECT_EQ(t->References[3]->Owner, f.Project->Kernel.get());
    EXPECT_EQ(f.Word("U")->References[1]->Owner, f.Project->Files[0].get());
}

TEST(Lookup, FilesAreCompiledOnceAndLinkedOncePerFile) {
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    f.Folder.Write("System.zt4", ": Sys ;");
    f.Folder.Write("A.zt4", "NEEDS System\n: InA Sys ;");
    f.CompileTop("KERNEL Tiny\nNEEDS System NEEDS A NEEDS System NEEDS system\n: T InA Sys ;");
    EXPECT_TRUE(f.Messages.empty());
    EXPECT_EQ(CountOf(f.Progress, "Project File: {Zenthra}\\System.zt4"), 1);
    EXPECT_EQ(f.Project->Files.size(), 3u);
    EXPECT_EQ(f.Project->Files[0]->Needs.size(), 2u);
    EXPECT_EQ(f.Progress[0], "Project File: {Zenthra}\\Top.zt4");
    EXPECT_EQ(f.Progress[1], "Kernel File: {Zenthra}\\Tiny.pasm");
    EXPECT_TRUE(f.Project->Files[1]->Done);
}

TEST(Lookup, NeedsCycleEndsAndSeesOnlyEarlierWords) {
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    f.Folder.Write("B.zt4", "NEEDS Top\n: InB Before After ;");
    f.CompileTop("KERNEL Tiny\n: Before ;\nNEEDS B\n: After InB ;");
    EXPECT_EQ(f.Messages, Lines{f.Located("Warning: After is not defined!", 1, "B.zt4")});
    EXPECT_EQ(f.Project->Files.size(), 2u);
    EXPECT_EQ(f.Body("After"), (Lines{"ENTER", "InB", ";;"}));
}

TEST(Lookup, BesideTheTopFileWinsOverTheSearchPath) {
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "lib/Tiny.pasm");
    f.Folder.Write("A.zt4", ": Here1 ;");
    f.Folder.Write("lib/A.zt4", ": There1 ;");
    f.Folder.Write("lib/Only.zt4", ": OnlyThere ;");
    f.Project->SearchFolders = {"/nonexistent", "{Zenthra}\\lib"};
    f.CompileTop("KERNEL Tiny NEEDS A NEEDS Only : T Here1 OnlyThere ;");
    // The library folder lib holds an A.zt4 too, which the hint names.
    EXPECT_EQ(f.Messages, Lines{f.Located("Hint: NEEDS A loads {Zenthra}\\A.zt4 in place of the "
                                          "library file {Zenthra}\\lib\\A.zt4.",
                                          0)});
    EXPECT_NE(f.Word("Here1"), nullptr);
    EXPECT_EQ(f.Word("There1"), nullptr);
    EXPECT_EQ(f.Project->Kernel->Path, f.Folder.Path() + "/lib/Tiny.pasm");
    EXPECT_EQ(f.Progress.back(), "Project File: {Zenthra}\\lib\\Only.zt4");
}

// A program's own file named like a library file, found first (beside the top file, or in a
// search folder before the library's), takes the library file's place for every NEEDS of that
// name. A hint names both files, once, at the NEEDS that loads it; the compile goes on.
TEST(Lookup, AProgramFileHidingALibraryFileIsHintedOnce) {
    const struct {
        const char* Own;  // the program's file, below its folder
        bool OwnFolderOnPath;
    } cases[] = {{"print.zt4", false}, {"mine/PRINT.zt4", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Own);
        test::TCompileFixture f;  // its folder is the library folder {Zenthra}
        f.Folder.CopyFixture("compiler/Tiny.pasm", "Kernel/Tiny.pasm");
        f.Folder.Write("Lib/Print.zt4", ": Dot ;");
        test::TTempFolder program;
        std::string own = program.Write(c.Own, ": Mine ;");
        program.Write("Other.zt4", "NEEDS print\n: O ;");
        f.Project->SearchFolders = {"{Zenthra}\\Kernel", "{Zenthra}\\Lib"};
        if (c.OwnFolderOnPath)
            f.Project->SearchFolders.insert(f.Project->SearchFolders.begin() + 1, program / "mine");
        std::string top =
            program.Write("Top.zt4", "KERNEL Tiny\nNEEDS Print NEEDS Other\n: T Dot ;");
        f.CompileFile(top);
        EXPECT_EQ(f.Messages, (Lines{Located("Hint: NEEDS Print loads " + own +
                                                 " in place of the library file "
                                                 "{Zenthra}\\Lib\\Print.zt4.",
                                             1, top),
                                     Located("Warning: Dot is not defined!", 2, top)}));
        EXPECT_EQ(f.Sink.HintCount, 1);
        EXPECT_EQ(f.Sink.ErrorCount, 0);
    }
}

// No hint where a name is found in one place only, or twice as the same file (the top file
// lies in a library folder that is also on the search path).
TEST(Lookup, ALibraryFileFoundOnceOrAsItselfIsNotHinted) {
    // The top file's place in the library folder, or "" for a program folder outside it.
    for (const char* topInLibrary : {"", "Lib/Top.zt4"}) {
        SCOPED_TRACE(topInLibrary);
        test::TCompileFixture f;
        f.Folder.CopyFixture("compiler/Tiny.pasm", "Kernel/Tiny.pasm");
        f.Folder.Write("Lib/Print.zt4", ": Dot ;");
        f.Project->SearchFolders = {"{Zenthra}\\Kernel", "{Zenthra}\\Lib"};
        test::TTempFolder program;
        const std::string source = "KERNEL Tiny\nNEEDS Print\n: T Dot ;";
        f.CompileFile(*topInLibrary ? f.Folder.Write(topInLibrary, source)
                                    : program.Write("Top.zt4", source));
        EXPECT_EQ(f.Messages, Lines{});
    }
}

// The shipped demos, compiled where they lie in the library with its project files' search
// path, need library files that exist in the library only: no hint.
TEST(Lookup, TheShippedDemosGiveNoHint) {
    namespace fs = std::filesystem;
    const fs::path lib = test::FixtureFile("../../lib");
    int demos = 0;
    for (const auto& entry : fs::directory_iterator(lib / "Demos")) {
        if (entry.path().extension() != ".zt4") continue;
        SCOPED_TRACE(entry.path().filename().string());
        test::TCompileFixture f;
        fs::copy(lib, f.Folder.Path(), fs::copy_options::recursive);
        f.Project->SearchFolders = {"{Zenthra}\\Kernel", "{Zenthra}\\Lib"};
        f.CompileFile(f.Folder / ("Demos/" + entry.path().filename().string()));
        EXPECT_EQ(f.Sink.HintCount, 0);
        EXPECT_EQ(f.Messages, Lines{});
        ++demos;
    }
    EXPECT_GT(demos, 0);
}

TEST(Lookup, NeedsNamesMayHoldFoldersWithEitherSeparator) {
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "k/Tiny.pasm");
    f.Folder.Write("sub/dir/A.zt4", ": InA ;");
    f.CompileTop("KERNEL k\\tiny NEEDS sub\\dir/a : T InA ;");
    EXPECT_TRUE(f.Messages.empty());
    EXPECT_NE(f.Word("InA"), nullptr);
}

TEST(Lookup, SecondKernelIsAFatalErrorAndStillLoads) {
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    f.Folder.Write("Other.pasm", "'# ENTER\n'# ;;\n'= EXTRA\n  nop\n");
    f.CompileTop("KERNEL Tiny\nKERNEL tiny\nKERNEL Other\n: T EXTRA ;");
    EXPECT_EQ(f.Messages, Lines{"Fatal Error: Only 1 kernel file is allowed!"});
    EXPECT_EQ(f.Project->Kernel->Path, f.Folder.Path() + "/Other.pasm");
    EXPECT_EQ(f.Body("T"), (Lines{"ENTER", "EXTRA", ";;"}));
    // Words of the earlier kernels stay in the word list and the image.
    EXPECT_NE(f.Word("DUP"), nullptr);
    EXPECT_EQ(f.Project->ReplacedKernels.size(), 2u);
}

TEST(Lookup, MissingKernelReportsEveryRequiredWord) {
    test::TCompileFixture f;
    f.CompileTop(": T 1 ;");
    EXPECT_EQ(f.Messages, (Lines{f.Located("Fatal Error: ENTER is not defined!", 0),
                                 f.Located("Fatal Error: (LIT16) is not defined!", 0),
                                 f.Located("Warning: ;; is not defined!", 0)}));
    EXPECT_EQ(f.Body("T"), (Lines{"1"}));
}

TEST(Lookup, CoreWordWithoutAKernelIsRefused) {
    test::TCompileFixture f;
    f.CompileTop("CORE: X\n  nop\n;\n: T ;");
    EXPECT_EQ(f.Messages[0],
              f.Located("Fatal Error: CORE: word X needs a KERNEL file loaded before it!", 0));
    EXPECT_EQ(f.Word("X"), nullptr);
    EXPECT_EQ(f.Word("T")->DefLine, 3);
}

}  // namespace zt
