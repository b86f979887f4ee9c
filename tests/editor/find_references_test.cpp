// Find References across the files a Forth file reaches: the file's own (unsaved) text, its
// NEEDS files through the search path, nested and cyclic ones once each, and its KERNEL file.
#include "editor/find_references.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_folder.h"

namespace zt {
namespace {

class FindingReferences : public ::testing::Test {
  protected:
    test::TTempFolder temp;
    TLibraryFolders folders{temp / "data", temp / "lib", temp / "docs"};
    TIncludeScanner where{folders};
    std::string top = temp / "work/Top.zt4";
    // Texts the editor holds, unsaved: they stand in for the files on disk.
    std::map<std::string, std::string> open;

    void SetUp() override {
        temp.Write("lib/Lib/Core.zt4",
                   ": TWICE ( n -- 2n ) DUP + ;\r\n"
                   "\\ TWICE and DUP in a comment\r\n"
                   "NEEDS Deep\r\n");
        temp.Write("lib/Lib/Deep.zt4",
                   ": QUAD ( n -- 4n ) TWICE twice ;\r\n"
                   "VAR16 COUNT\r\n"
                   "NEEDS Core\r\n");
        temp.Write("lib/Kernel/Kernel.pasm",
                   "' the kernel: DUP\r\n"
                   "'= DUP  ( x -- x x )  Copy.\r\n"
                   "              mov       x, tos\r\n");
        temp.Write("work/Top.zt4", "\\ the saved text uses no word\r\n");
        open[top] =
            "KERNEL Kernel\n"
            "NEEDS Core NEEDS Missing\n"
            ": MINE ( n -- ) DUP TWICE .\" TWICE\" ;\n"
            ": BUMP COUNT@ 1+ COUNT! ;\n";
        where.FilePath = top;
        where.InputPath = top;
        where.SearchFolders = {"{Zenthra}/Lib", "{Zenthra}/Kernel"};
    }

    TReferences Find(const std::string& word) {
        return FindReferences(word, where, [this](const std::string& path) {
            auto text = open.find(path);
            return text != open.end() ? std::optional<std::string>(text->second) : DiskText(path);
        });
    }
};

const std::string kCore = "{Zenthra}\\Lib\\Core.zt4";
const std::string kDeep = "{Zenthra}\\Lib\\Deep.zt4";
const std::string kKernel = "{Zenthra}\\Kernel\\Kernel.pasm";

TEST_F(FindingReferences, UsesInTheFileItsNeedsFilesAndTheKernel) {
    const std::string mine = ": MINE ( n -- ) DUP TWICE .\" TWICE\" ;";
    TReferences twice = Find(" twice ");
    EXPECT_EQ(twice.Word, "TWICE");
    EXPECT_EQ(twice.Places, (std::vector<TReference>{
                                {top, {2, 20, 5}, false, mine},
                                {kCore, {0, 2, 5}, true, ": TWICE ( n -- 2n ) DUP + ;"},
                                {kDeep, {0, 19, 5}, false, ": QUAD ( n -- 4n ) TWICE twice ;"},
                                {kDeep, {0, 25, 5}, false, ": QUAD ( n -- 4n ) TWICE twice ;"}}));
    // A kernel word: its marker line is the definition; the kernel's comment is no use.
    TReferences dup = Find("dup");
    EXPECT_EQ(dup.Places,
              (std::vector<TReference>{{top, {2, 16, 3}, false, mine},
                                       {kKernel, {1, 3, 3}, true, "'= DUP  ( x -- x x )  Copy."},
                                       {kCore, {0, 20, 3}, false, ": TWICE ( n -- 2n ) DUP + ;"}}));
    EXPECT_EQ(LocationText(dup.Places[1]), "Line 1 : " + kKernel);
}

// COUNT! leads to COUNT, whose fetch and store forms are its uses, as the compiler reads them;
// a form defined as a word of its own is that word's, not COUNT's.
TEST_F(FindingReferences, FetchAndStoreFormsAreUsesOfTheirWord) {
    TReferences count = Find("COUNT!");
    EXPECT_EQ(count.Word, "COUNT");
    std::vector<std::pair<std::string, int>> at;
    for (const TReference& r : count.Places) at.emplace_back(r.File, r.Place.Line);
    EXPECT_EQ(at, (std::vector<std::pair<std::string, int>>{{top, 3}, {top, 3}, {kDeep, 1}}));
    EXPECT_EQ(count.Places[1].Place, (TWordPlace{3, 17, 6}));

    open[top] = ": COUNT@ ( -- n ) COUNT H@ ;\nNEEDS Core\n: BUMP COUNT@ 1+ COUNT! ;\n";
    count = Find("count");
    ASSERT_EQ(count.Places.size(), 3u);
    EXPECT_EQ(count.Places[0].Place, (TWordPlace{0, 18, 5}));
    EXPECT_EQ(count.Places[1].Place, (TWordPlace{2, 17, 6}));
    EXPECT_EQ(Find("COUNT@").Word, "COUNT@");
}

TEST_F(FindingReferences, NoWordOrAnUnknownWordFindsNothing) {
    EXPECT_EQ(Find("  ").Word, "");
    EXPECT_TRUE(Find("  ").Places.empty());
    EXPECT_EQ(Find("NOPE").Word, "NOPE");
    EXPECT_TRUE(Find("NOPE").Places.empty());
}

// A kernel file open on its own: its marker lines, nothing else is searched.
TEST_F(FindingReferences, AKernelFileSearchesItself) {
    where.FilePath = where.InputPath = folders.FromLibraryName(kKernel);
    TReferences dup = Find("DUP");
    ASSERT_EQ(dup.Places.size(), 1u);
    EXPECT_EQ(dup.Places[0].File, kKernel);
    EXPECT_TRUE(dup.Places[0].Definition);
}

}  // namespace
}  // namespace zt
