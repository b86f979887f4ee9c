// Reading the kernel file: word markers, the preamble and use marks.
#include <gtest/gtest.h>

#include "compile_fixture.h"

namespace zt {

using Lines = std::vector<std::string>;

// The kernel text uses CRLF line ends. The expectations show that a line opens a word when it
// starts with "'# " or "'= ", and the name is the first token after the marker. "'=NOTMARK" has no
// space after the marker, so it stays a plain line of EXIT. Lines before the first marker become
// the preamble.
TEST(KernelReader, MarkersOpenWordsAndThePreambleComesFirst) {
    test::TCompileFixture f;
    f.Folder.Write("K.pasm",
                   "' preamble\r\n  org 0\r\n'# BYE  stops\r\n  jmp #0\r\n'= EXIT\r\n'=NOTMARK\r\n"
                   "'# ;;\r\n'=   (PASM)   copies\r\n  nop\r\n");
    f.CompileTop("KERNEL K");
    EXPECT_TRUE(f.Messages.empty());
    EXPECT_EQ(f.Project->KernelPreamble, (Lines{"' preamble", "  org 0"}));
    const auto& words = f.Project->WordList;
    ASSERT_EQ(words.size(), 4u);
    Lines names;
    std::vector<int> uses, lines;
    for (TZT4Word* w : words) {
        names.push_back(w->Name);
        uses.push_back(w->UseCount);
        lines.push_back(w->DefLine);
        EXPECT_EQ(w->Kind, wkCore);
        EXPECT_EQ(w->Owner, f.Project->Kernel.get());
        // CodeAddress is a byte address, so halving it gives the memory word index. A kernel
        // word's code field holds a word reference to the word's own index, tagged with its
        // definition line.
        EXPECT_EQ(f.Project->Tags[w->CodeAddress / 2], mtWordRef);
        EXPECT_EQ(f.Project->Memory[w->CodeAddress / 2], w->Index);
        EXPECT_EQ(f.Project->MemoryLines[w->CodeAddress / 2], w->DefLine);
    }
    EXPECT_EQ(names, (Lines{"BYE", "EXIT", ";;", "(PASM)"}));
    // Here the words marked "'#" (BYE and ;;) start with one use, and those marked "'=" start with
    // none.
    EXPECT_EQ(uses, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 6, 7}));
    // A word's PasmLines begin with its own marker line and run up to the next marker.
    EXPECT_EQ(words[1]->PasmLines, (Lines{"'= EXIT", "'=NOTMARK"}));
    EXPECT_EQ(words[3]->PasmLines, (Lines{"'=   (PASM)   copies", "  nop"}));
    EXPECT_EQ(f.NewWords, (Lines{"CORE: BYE", "CORE: EXIT", "CORE: ;;", "CORE: (PASM)"}));
    EXPECT_TRUE(f.Project->Kernel->Done);
}

TEST(KernelReader, NameMarkedTwiceKeepsItsFirstHeader) {
    test::TCompileFixture f;
    f.Folder.Write("K.pasm", "'= DUP\n  one\n'= dup\n  two\n'# \n");
    f.CompileTop("KERNEL K");
    ASSERT_EQ(f.Project->WordList.size(), 1u);
    TZT4Word* dup = f.Project->WordList[0];
    EXPECT_EQ(dup->Name, "DUP");
    EXPECT_EQ(dup->DefLine, 2);
    EXPECT_EQ(dup->PasmLines, (Lines{"'= dup", "  two", "'# "}));
    EXPECT_EQ(f.Messages,
              Lines{f.Located("Error: Kernel word marker without a name!", 4, "K.pasm")});
}

TEST(KernelReader, ReloadReadsTheLinesAgain) {
    test::TCompileFixture f;
    std::string path = f.Folder.Write("K.pasm", "'= A\n");
    f.CompileTop("KERNEL K");
    f.Folder.Write("K.pasm", "'= A\n'= B\n");
    // Reload only clears Done; the file's lines are read again by the following Read call.
    f.Project->Kernel->Reload(path);
    EXPECT_FALSE(f.Project->Kernel->Done);
    f.Project->Kernel->Read();
    // Lookup ignores case, so "b" finds B; a word list of 2 shows that re-reading did not add A a
    // second time.
    EXPECT_NE(f.Project->Kernel->FindOwn("b"), nullptr);
    EXPECT_EQ(f.Project->WordList.size(), 2u);
}

}  // namespace zt
