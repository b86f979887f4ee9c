// Bad input gives messages, never a crash: binary files, unterminated comments and strings,
// huge numbers, runaway nesting, full images and files that cannot be read.
#include <gtest/gtest.h>

#include <random>

#include "compile_fixture.h"

namespace zt {

using Lines = std::vector<std::string>;

TEST(BadInput, BinaryFilesCompileToMessages) {
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(2000, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
        // Keep the NUL bytes rare so the scanner gets past the first one now and then.
        for (char& c : bytes)
            if (c == 0 && random() % 4) c = ':';
        test::TCompileFixture f;
        f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
        f.Folder.Write("Bin.pasm", bytes);
        EXPECT_NO_THROW(f.CompileTop("KERNEL Tiny\n" + bytes));
        test::TCompileFixture g;
        EXPECT_NO_THROW(g.CompileTop("KERNEL Bin\n: T DUP ;"));
    }
}

// A NUL byte no longer ends the file for the compiler: it separates tokens like a blank and
// draws a warning at its line, so a damaged file never compiles clean.
TEST(BadInput, NulBytesAreBlanksWithAWarning) {
    test::TCompileFixture f;
    f.CompileSnippet(std::string(": A ;\0: B ;\n: C A\0B\0\0;\n: D C ;", 30));
    EXPECT_EQ(f.Messages, (Lines{f.Located("Warning: A NUL byte is read as a blank!", 1),
                                 f.Located("Warning: A NUL byte is read as a blank!", 2)}));
    EXPECT_EQ(f.Body("C"), (Lines{"ENTER", "A", "B", ";;"}));
    EXPECT_EQ(f.Body("D"), (Lines{"ENTER", "C", ";;"}));
}

TEST(BadInput, UnterminatedCommentsAndStrings) {
    struct Case {
        std::string source;
        Lines messages;
    };
    // The outcome stays; a hint at the opening line says why the code vanished.
    const std::string comment = "Hint: The comment is not closed: the rest of the file is skipped.";
    const std::string string = "Hint: The string is not closed: it takes the rest of the file.";
    const std::string open = "Hint: The definition of T is not closed by ; at the end of the file.";
    const std::string top = " : {Zenthra}\\Top.zt4";
    for (const auto& c : std::vector<Case>{
             {"( never closed\n: T ;", {comment + " Line 1" + top}},
             {"\n: T .\" never closed\n;", {string + " Line 2" + top, open + " Line 2" + top}},
             {"CREATE S ,\"",
              {string + " Line 1" + top,
               "Warning: Empty string was eliminated! Line 2 : {Zenthra}\\Top.zt4"}},
             {": T \"", {open + " Line 1" + top}},
             {": T DUP \\ ;", {open + " Line 1" + top}},
         }) {
        test::TCompileFixture f;
        f.CompileSnippet(c.source);
        EXPECT_EQ(f.Messages, c.messages) << c.source;
    }
    test::TCompileFixture f;
    f.CompileSnippet(": T .\" abc");
    EXPECT_EQ(f.Body("T"),
              (Lines{"ENTER", "(.\")", std::to_string(4 | 'a' << 8), std::to_string('b' | 'c' << 8),
                     std::to_string('\r' | ' ' << 8)}));
}

TEST(BadInput, HugeNumbers) {
    test::TCompileFixture f;
    f.CompileSnippet(": T 1" + std::string(50, '0') + " 9" + std::string(400, '9') +
                     " 99999999999999999999 $FFFFFFFFFFFFFFFFFFFF1 %" + std::string(100, '1') +
                     " ;");
    std::string big50 = "1" + std::string(50, '0');
    // A long token is named by its first 80 characters.
    std::string big400 = "9" + std::string(79, '9') + "...";
    EXPECT_EQ(
        f.Messages,
        (Lines{
            f.Located(
                "Warning: " + big50 + " is out of range for a single-precision float literal.", 1),
            f.Located("Warning: " + big50 + " is not defined!", 1),
            f.Located(
                "Warning: " + big400 + " is out of range for a single-precision float literal.", 1),
            f.Located("Warning: " + big400 + " is not defined!", 1)}));
    auto body = f.Body("T");
    ASSERT_EQ(body.size(), 1u + 3u + 2u + 2u + 1u);
    EXPECT_EQ(body[4], "(LIT16)");  // $...F1: low 32 bits $FFFFFFF1 = -15
    EXPECT_EQ(body[5], "65521");
}

TEST(BadInput, RunawayNestingEndsTheCompileWithAMessage) {
    test::TCompileFixture ok;
    std::string nested127;
    for (int i = 0; i < 127; ++i) nested127 += "IF ";
    ok.CompileSnippet(": T " + nested127);
    EXPECT_EQ(ok.Messages,
              (Lines{ok.Located("Error: Excess literal items on stack at end of file!", 2),
                     ok.Located("Hint: The definition of T is not closed by ; at the end of the "
                                "file.",
                                1)}));
    EXPECT_EQ(ok.Project->ControlStack.size(), 127u);

    test::TCompileFixture f;
    try {
        f.CompileSnippet(": T " + nested127 + "IF");
        FAIL() << "the 128th open IF must end the compile";
    } catch (const TZT4Error& e) {
        EXPECT_EQ(e.what(), f.Located(kLiteralStackFullText, 1));
    }
}

// Each NEEDS within a NEEDS compiles on the machine stack: a chain far longer than any
// project ends with a located fatal error at the documented depth instead of a crash.
TEST(BadInput, AVeryDeepNeedsChainEndsWithAMessage) {
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    const int files = 20000;
    for (int k = 1; k < files; ++k)
        f.Folder.Write("F" + std::to_string(k) + ".zt4",
                       ": W" + std::to_string(k) + " ;\nNEEDS F" + std::to_string(k + 1) + "\n");
    f.CompileTop("KERNEL Tiny\nNEEDS F1\n: T W1 W99 ;");
    const int last = static_cast<int>(TZT4Project::kMaxNestedFiles) - 1;  // Top is the first
    EXPECT_EQ(f.Messages,
              (Lines{f.Located("Fatal Error: NEEDS files are nested more than 100 deep!", 1,
                               "F" + std::to_string(last) + ".zt4")}));
    EXPECT_EQ(f.Project->Files.size(), TZT4Project::kMaxNestedFiles);
    EXPECT_EQ(f.Body("T"), (Lines{"ENTER", "W1", "W99", ";;"}));
}

// Files needed one after another can still form a long chain of NEEDS links; a lookup walks
// it without recursion, honours private words and falls back to the kernel.
TEST(BadInput, LookupsWalkALongChainOfNeededFiles) {
    test::TCompileFixture f;
    const int files = 3000;
    std::string top = "KERNEL Tiny\n";
    f.Folder.Write("F1.zt4", "<PRIVATE : HIDDEN ; PRIVATE> : DEEP ;\n");
    for (int k = 2; k <= files; ++k)
        f.Folder.Write("F" + std::to_string(k) + ".zt4", "NEEDS F" + std::to_string(k - 1) + "\n");
    for (int k = 1; k <= files; ++k) top += "NEEDS F" + std::to_string(k) + "\n";
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    f.CompileTop(top + ": T DEEP DUP HIDDEN ;");
    EXPECT_EQ(f.Messages, (Lines{f.Located("Warning: HIDDEN is not defined!", files + 1)}));
    EXPECT_EQ(f.Body("T"), (Lines{"ENTER", "DEEP", "DUP", ";;"}));
}

TEST(BadInput, FullImageEndsTheCompileWithAMessage) {
    test::TCompileFixture probe;
    probe.CompileSnippet("");
    // B's header (link, name, code field) and then all but one memory word allotted.
    int cells = (65536 - (probe.Project->Here + 3)) / 2;
    test::TCompileFixture f;
    try {
        f.CompileSnippet("CREATE B " + std::to_string(cells) + " ALLOT VAR32 X");
        FAIL() << "writing past the image must end the compile";
    } catch (const TZT4Error& e) {
        EXPECT_EQ(e.what(), f.Located(kImageFullText, 1));
    }
    EXPECT_EQ(f.Project->Here, 65536);
}

TEST(BadInput, UnreadableFilesRaiseWithTheirName) {
    test::TCompileFixture f;
    f.Folder.Write("dir.zt4/x", "");
    try {
        f.Project->LoadSourceFile(f.Folder.Path() + "/dir.zt4");
        FAIL();
    } catch (const TZT4Error& e) {
        EXPECT_STREQ(e.what(), "Cannot read the file {Zenthra}\\dir.zt4!");
    }
    EXPECT_THROW(f.Project->LoadKernel(f.Folder.Path() + "/none.pasm"), TZT4Error);
}

}  // namespace zt
