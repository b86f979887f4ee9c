// A text's definitions (the outline) and word uses (Find References): Forth texts read with
// the colourer's tokens, so comments, strings, include names and assembly bodies are no uses;
// kernel files by their marker lines.
#include "editor/source_words.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

struct TUseCase {
    const char* Name;
    const char* Text;
    std::vector<TWordUse> Uses;  // of DUP
};

// Line and column count from 0, with the column in bytes; the length defaults to that of DUP.
TWordUse Use(int line, std::size_t column, std::size_t length = 3, bool definition = false) {
    return {{line, column, length}, definition};
}

TEST(WordUses, OnlyWordsTheCompilerReadsAreUses) {
    // Columns worked from the first case: in ": A DUP dup 2DUP DUP+ Dup ;" the whole words start
    // at 4, 8 and 22, while 2DUP and DUP+ only contain the name.
    const TUseCase cases[] = {
        {"any case, whole words only",
         ": A DUP dup 2DUP DUP+ Dup ;",
         {Use(0, 4), Use(0, 8), Use(0, 22)}},
        {"line comment", "\\ DUP here\n: A DUP ;", {Use(1, 4)}},
        {"comment over lines", "( DUP\n  DUP ) DUP", {Use(1, 8)}},
        {"dot-paren comment", ".( DUP ) DUP", {Use(0, 9)}},
        {"strings", ": A .\" DUP\" S\" DUP\" ,\"DUP\" DUP ;", {Use(0, 27)}},
        {"the definition, marked, and its stack comment no use",
         ": DUP ( x -- x x ) dup ;",
         {Use(0, 2, 3, true), Use(0, 19)}},
        {"other defining words",
         "5 CON16 DUP\nVAR32 DUP",
         {Use(0, 8, 3, true), Use(1, 6, 3, true)}},
        {"a defining word inside a colon definition is compiled: the next word is a use",
         ": MAKER CREATE DUP ;",
         {Use(0, 15)}},
        {"include names", "NEEDS Dup\nKERNEL dup\nDUP", {Use(2, 0)}},
        {"an assembly body's names are assembly; its header names the word",
         "CORE: DUP ( x -- x x ) \\ DUP\n  mov dup, tos\n  add dup,#1\n;\nDUP",
         {Use(0, 6, 3, true), Use(4, 0)}},
        {"CR LF line ends", "\\ DUP\r\n: A DUP ;\r\nDUP", {Use(1, 4), Use(2, 0)}},
        {"a word after a tab", "\tDUP", {Use(0, 1)}},
    };
    // WordUses is asked with the Forth file kind and the one name DUP; a mismatch reports the
    // case's name.
    for (const TUseCase& c : cases)
        EXPECT_EQ(WordUses(c.Text, TFileKind::Forth, {"DUP"}), c.Uses) << c.Name;
}

TEST(WordUses, SeveralNamesAtOnce) {
    // Each use's length is the length of the name it matched, and COUNT is not found inside COUNT@
    // or COUNT!.
    EXPECT_EQ(WordUses("COUNT@ 1 COUNT! COUNT", TFileKind::Forth, {"COUNT", "COUNT@", "COUNT!"}),
              (std::vector<TWordUse>{Use(0, 0, 6), Use(0, 9, 6), Use(0, 16, 5)}));
}

// A kernel names its words only on its marker lines; the assembly below is not Forth.
TEST(WordUses, AKernelNamesItsWordsOnItsMarkerLines) {
    const char* kernel =
        "' DUP in a comment\n"
        "'= DUP  ( x -- x x )  Copy.\n"
        "              mov       dup, tos\n"
        "'#   dup\n";
    // Only the two marker lines give uses, both marked as definitions. One is after '= at column
    // 3; the other, in lower case, is after '# and three spaces at column 5. The comment line and
    // the mov line give none.
    EXPECT_EQ(WordUses(kernel, TFileKind::Pasm, {"DUP"}),
              (std::vector<TWordUse>{Use(1, 3, 3, true), Use(3, 5, 3, true)}));
    // A file of another kind gives no uses at all.
    EXPECT_TRUE(WordUses("DUP", TFileKind::Other, {"DUP"}).empty());
}

TEST(DefinedWords, EveryDefiningWordInFileOrder) {
    const char* text =
        "\\ : NOTME ( -- )\n"
        ": First ( -- ) 1 ;\n"
        "16 CON16 LED  ( -- pin )\n"
        "VAR16 Count VARIABLE V  CONSTANT K\n"
        "CORE: +FAST ( a b -- c )\n"
        "  add tos, x\n"
        ";\n"
        "NEEDS Core\n"
        ": LAST CREATE ;\n"
        "CREATE TABLE PASM: RAW\n"
        ";\n";
    using W = TDefinedWord;
    // Each entry holds the name as written, its defining word and the name's position. The
    // commented-out line, the assembly body, the NEEDS line and the CREATE compiled inside a colon
    // definition define nothing. Several definitions on one line all appear in order.
    EXPECT_EQ(DefinedWords(text, TFileKind::Forth), (std::vector<W>{{"First", ":", {1, 2, 5}},
                                                                    {"LED", "CON16", {2, 9, 3}},
                                                                    {"Count", "VAR16", {3, 6, 5}},
                                                                    {"V", "VARIABLE", {3, 21, 1}},
                                                                    {"K", "CONSTANT", {3, 33, 1}},
                                                                    {"+FAST", "CORE:", {4, 6, 5}},
                                                                    {"LAST", ":", {8, 2, 4}},
                                                                    {"TABLE", "CREATE", {9, 7, 5}},
                                                                    {"RAW", "PASM:", {9, 19, 3}}}));
}

TEST(DefinedWords, AKernelDefinesItsMarkedWords) {
    const char* kernel =
        "' header\n"
        "'= DUP  ( x -- x x )  Copy.\n"
        "              mov       x, tos\n"
        "'# (LOOP) ( -- )  Loop.\n";
    // Kernel words get the defining word kernel, and a name may hold parentheses, as (LOOP) with
    // length 6 shows.
    EXPECT_EQ(
        DefinedWords(kernel, TFileKind::Pasm),
        (std::vector<TDefinedWord>{{"DUP", "kernel", {1, 3, 3}}, {"(LOOP)", "kernel", {3, 3, 6}}}));
    EXPECT_TRUE(DefinedWords(": A ;", TFileKind::Other).empty());
}

}  // namespace
}  // namespace zt
