// Word tooltips: the user's own definition line (stack comment, and description when given),
// else the library's word documentation, read once; nothing for an undocumented word.
#include "editor/word_tip.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_folder.h"

namespace zt {
namespace {

class WordTips : public ::testing::Test {
  protected:
    test::TTempFolder temp;
    TLibraryFolders folders{temp / "data", temp / "lib", temp / "docs"};
    TIncludeScanner scanner{folders};
    std::string top = temp / "work/Top.zt4";
    std::string text;  // the editor's text of Top.zt4
    int loads = 0;
    TWordDocIndex library{[this] {
        ++loads;
        return std::vector<TWordDoc>{
            {"DUP", "( x -- x x )", "Duplicate the top item.", "Kernel\\Kernel.pasm", "kernel"},
            {"IF", "( flag -- )", "Run what follows when flag is true.", "", "compiler"},
            {"DUP", "( x -- x x )", "A later definition.", "Lib\\Other.zt4", ":"},
            {"TWICE", "( n -- 2n )", "Double n.", "Lib\\Core.zt4", ":"}};
    }};

    void SetUp() override {
        temp.Write("lib/Lib/Core.zt4", ": TWICE ( n -- 2n ) \\ Double n.\r\n");
        temp.Write("lib/Lib/Added.zt4", ": ADDED ( -- x ) \\ Added after the index.\r\n");
        temp.Write("work/Mine.zt4", "\\ mine\r\n: OWN  ( a -- b c ) \\ Split a.\r\n");
        scanner.FilePath = scanner.InputPath = top;
        scanner.SearchFolders = {"{Zenthra}/Lib"};
        Edit(
            ": SQUARE ( n -- n*n ) DUP * ;\n"
            ": BARE 1 ;\n"
            "NEEDS Core NEEDS Added NEEDS Mine\n");
    }

    // The editor's text changes and is coloured again, as an edit does.
    void Edit(const std::string& now) {
        text = now;
        scanner.ClearDefinitions();
        scanner.ClearScannedIncludes();
        scanner.NewForthColourer()->Colour(text);
    }

    std::optional<TWordDoc> Tip(const std::string& word) {
        return WordTip(word, scanner, library, [this](const std::string& path) {
            return path == top ? std::optional<std::string>(text) : DiskText(path);
        });
    }
};

TEST_F(WordTips, LibraryWordsOwnWordsAndNone) {
    struct Case {
        const char* Word;
        const char* Effect;
        const char* Description;
        const char* Source;
    };
    const Case cases[] = {
        {"dup", "( x -- x x )", "Duplicate the top item.", "Kernel\\Kernel.pasm"},
        {"If", "( flag -- )", "Run what follows when flag is true.", ""},
        {"TWICE", "( n -- 2n )", "Double n.", "Lib\\Core.zt4"},
        // The user's own words, in the file itself and in a file it needs.
        {"square", "( n -- n*n )", "", "Top.zt4"},
        {"OWN", "( a -- b c )", "Split a.", "Mine.zt4"},
        // A library file added after the index was read: its defining line.
        {"ADDED", "( -- x )", "Added after the index.", "Added.zt4"},
    };
    for (const Case& c : cases) {
        std::optional<TWordDoc> doc = Tip(c.Word);
        ASSERT_TRUE(doc) << c.Word;
        EXPECT_EQ(doc->StackEffect, c.Effect) << c.Word;
        EXPECT_EQ(doc->Description, c.Description) << c.Word;
        EXPECT_EQ(doc->Source, c.Source) << c.Word;
    }
    // No stack comment, unknown, or no word: no tooltip.
    for (const char* word : {"BARE", "NOPE", " "}) EXPECT_FALSE(Tip(word)) << word;
    EXPECT_EQ(loads, 1);
}

// The definitions list may lag behind edits that move a definition: its line is found again.
TEST_F(WordTips, AnOwnWordMovedByAnEditIsStillFound) {
    ASSERT_EQ(Tip("SQUARE")->StackEffect, "( n -- n*n )");
    text = "\\ a new first line\n" + text;
    std::optional<TWordDoc> doc = Tip("SQUARE");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->StackEffect, "( n -- n*n )");
}

TEST_F(WordTips, TheLibraryIsReadAtTheFirstLookUpOnly) {
    EXPECT_FALSE(library.Loaded());
    EXPECT_EQ(loads, 0);
    Tip("DUP");
    Tip("TWICE");
    EXPECT_TRUE(library.Loaded());
    EXPECT_EQ(loads, 1);
    // The first of several definitions of a name.
    EXPECT_EQ(library.Find("dup")->Source, "Kernel\\Kernel.pasm");
}

}  // namespace
}  // namespace zt
