// The fixture project (tests/fixtures/compiler/project): a kernel, a library file and a top
// file with every definer, control structure, literal form and string word, private words
// and a NEEDS cycle, passes the first pass cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "compile_fixture.h"

namespace zt {

using Lines = std::vector<std::string>;

// SetUp copies the kernel, library and top file into a fresh folder and runs the first pass on
// Top.zt4, so every test starts from the same compiled project.
class FixtureProject : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Kernel.pasm", "Lib.zt4", "Top.zt4"})
            f.Folder.CopyFixture(std::string("compiler/project/") + name, name);
        f.CompileFile(f.Folder.Path() + "/Top.zt4");
    }
    test::TCompileFixture f;
};

TEST_F(FixtureProject, PassesWithoutMessages) {
    EXPECT_EQ(f.Messages, Lines{});
    // Top.zt4 and Lib.zt4 are the two files; the kernel is not one of them, and the NEEDS cycle
    // adds no duplicate.
    EXPECT_EQ(f.Project->Files.size(), 2u);
    EXPECT_TRUE(f.Project->LiteralStack.empty());
    EXPECT_TRUE(f.Project->ControlStack.empty());
    for (const auto& file : f.Project->Files) EXPECT_TRUE(file->Done);
}

TEST_F(FixtureProject, EveryDefinerMadeItsWord) {
    struct Case {
        const char* name;
        TWordKind kind;
    };
    for (const auto& c : {Case{"Early", wkColon}, Case{"Twice", wkColon}, Case{"Hundred", wkCon16},
                          Case{"Big", wkCon32}, Case{"Count", wkVar16}, Case{"Total", wkVar32},
                          Case{"Base", wkUser16}, Case{"Table", wkCreate}, Case{"Nop", wkCore},
                          Case{"Blink", wkPasm}, Case{"Main", wkColon}}) {
        TZT4Word* w = f.Word(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->Kind, c.kind) << c.name;
    }
    EXPECT_TRUE(f.Word("Helper")->Private);
    // The 32-bit constant is stored low word first: 22136 then 4660.
    EXPECT_EQ(f.Body("Big"), (Lines{"(CON32)", "22136", "4660"}));
    EXPECT_EQ(f.Body("Table"), (Lines{"(VAR)", "1", "0", "2", "0", "0", "0", "0", "0", "0"}));
    // The cells after (IF) and (JMP) print as plain numbers because they are not tagged as word
    // references.
    EXPECT_EQ(f.Body("Branches"), (Lines{"ENTER", "(IF)", "10", "(LIT16)", "1", "(JMP)", "6",
                                         "(LIT16)", "2", "(IF)", "6", "(LIT16)", "3", ";;"}));
    EXPECT_EQ(f.Body("Ticks"), (Lines{"ENTER", "(LIT16)", "Quad", "Ten", "Twice", "Early", ";;"}));
}

TEST_F(FixtureProject, SpinExportMarksWhatMainReaches) {
    TZT4Word* main = f.Word("Main");
    EXPECT_EQ(f.Project->SpinWords, std::vector<TZT4Word*>{main});
    // The low byte of Main's name word is its length 4 with bit 128 set, the same bit
    // MarkImmediate sets.
    EXPECT_EQ(f.Project->Memory[main->HeaderIndex + 1] & 0xFF, 4 | 128);
    for (const char* name : {"Literals", "Helper", "Twice", "DUP", "(LIT32)", "Blink", "(PASM)"})
        EXPECT_GT(f.Word(name)->UseCount, 0) << name;
    // Nothing Main reaches uses EMIT, so its count stays at zero.
    EXPECT_EQ(f.Word("EMIT")->UseCount, 0);
}

TEST_F(FixtureProject, MemoryLinesFollowTheSource) {
    TZT4Word* main = f.Word("Main");
    EXPECT_EQ(main->DefLine, 32);
    // MemoryLines is indexed by memory word; the word after Main's code field records the
    // definition's line.
    EXPECT_EQ(f.Project->MemoryLines[main->CodeAddress / 2 + 1], 32);
    EXPECT_EQ(f.Word("Twice")->DefLine, 4);
    EXPECT_EQ(f.Word("Twice")->Owner->DisplayPath(), "{Zenthra}\\Lib.zt4");
}

}  // namespace zt
