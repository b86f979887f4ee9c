// The generated help pages: every documented word of the kernel, the libraries and the compiler
// gets a page under the key the help viewer looks up, file names carry any key, and the
// database the build packed holds the pages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "help/word_pages.h"
#include "library/data_module.h"
#include "library/help_key_index.h"
#include "library/library_pack.h"
#include "library_test_support.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {
namespace {

const std::string kLib = std::string(ZENTHRA_FIXTURES) + "/../../lib";

TEST(WordDocs, ReadsForthDefiningLinesOfEveryForm) {
    auto docs = ReadForthWordDocs(
        "\\ : NOTME ( -- ) \\ A comment line.\n"
        ": SPACES    ( n -- ) \\ Send n blanks.\n"
        "  BEGIN DUP 0> WHILE SPACE 1- REPEAT DROP ;\n"
        "28 USER16 BASE ( -- a ) \\ Number base.\n"
        ": 2R>  ( -- x1 x2 ) ( R: x1 x2 -- ) \\ Move two items.\n"
        ": UNDOCUMENTED  1 ;\n",
        "Lib\\X.zt4");
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].Name, "SPACES");
    EXPECT_EQ(docs[0].StackEffect, "( n -- )");
    EXPECT_EQ(docs[0].Description, "Send n blanks.");
    EXPECT_EQ(docs[1].Kind, "USER16");
    EXPECT_EQ(docs[2].StackEffect, "( -- x1 x2 ) ( R: x1 x2 -- )");
    auto kernel = ReadKernelWordDocs(
        "'= DUP  ( x -- x x )  Duplicate the top item.\n"
        "' a comment\n'# (LOOP) ( -- )  Loop.\n",
        "Kernel\\Kernel.pasm");
    ASSERT_EQ(kernel.size(), 2u);
    EXPECT_EQ(kernel[1].Name, "(LOOP)");
    EXPECT_EQ(kernel[0].Description, "Duplicate the top item.");
}

// Every defining line of the shipped sources is documented in the form the generator reads,
// and every compiler keyword has a text: so every word gets its page.
TEST(HelpPages, EveryWordOfTheSourcesHasAPage) {
    std::vector<TWordDoc> docs = ReadLibraryWordDocs(kLib);
    auto pages = GenerateHelpPages(docs);
    std::set<std::string> names;
    for (const TWordDoc& d : docs) {
        EXPECT_FALSE(d.Description.empty()) << d.Name;
        EXPECT_TRUE(pages.count("W\\" + d.Name)) << d.Name;
        names.insert(d.Name);
    }
    for (auto table : {TKeywordTable::TextWords, TKeywordTable::DefiningWords,
                       TKeywordTable::CompilerWords, TKeywordTable::ControlWords})
        for (std::string_view k : KeywordMembers(table))
            EXPECT_TRUE(names.count(std::string(k))) << k;
    // Each marker line of the kernel and each definer line of a library carries a word.
    int kernelMarkers = 0, forthDefiners = 0;
    auto lines = [](const std::string& path) {
        return ReadTextLines(path).value_or(std::vector<std::string>{});
    };
    for (const std::string& line : lines(kLib + "/Kernel/Kernel.pasm"))
        kernelMarkers += line.rfind("'= ", 0) == 0 || line.rfind("'# ", 0) == 0;
    for (const char* lib : {"Core", "Print", "Pins", "Ascii", "Interp", "Debug"})
        for (const std::string& line : lines(kLib + "/Lib/" + lib + ".zt4")) {
            std::string t = Trim(line);
            if (t.empty() || t[0] == '\\' || line[0] == ' ') continue;
            for (const char* definer :
                 {": ", "CON16 ", "CON32 ", "VAR16 ", "VAR32 ", "USER16 ", "CREATE ", "PASM: "})
                if (t.rfind(definer, 0) == 0 ||
                    t.find(std::string(" ") + definer) != std::string::npos) {
                    ++forthDefiners;
                    break;
                }
        }
    int kernelDocs = 0, forthDocs = 0;
    for (const TWordDoc& d : docs) {
        kernelDocs += d.Kind == "kernel";
        forthDocs += d.Kind != "kernel" && d.Kind != "compiler";
    }
    EXPECT_EQ(kernelDocs, kernelMarkers);
    EXPECT_EQ(forthDocs, forthDefiners);
}

TEST(HelpPages, AWordDefinedTwiceShowsBothDefinitions) {
    auto pages = GenerateHelpPages(ReadLibraryWordDocs(kLib));
    const std::string& colon = pages.at("W\\:");
    EXPECT_NE(colon.find("compiler word"), std::string::npos) << colon;
    EXPECT_NE(colon.find("Lib\\Interp.zt4"), std::string::npos) << colon;
    EXPECT_NE(pages.at("WORDS").find("href=\"W\\&lt;#\""), std::string::npos);
}

// The generated file's name turns back into the key the packer stores, whatever the key holds.
TEST(HelpPages, FileNamesCarryEveryKey) {
    for (const char* key : {"W\\DUP", "W\\/", "W\\.\"", "W\\\\", "W\\.", "W\\<#", "W\\C!", "W\\'",
                            "W\\%", "WORDS", "WORDS\\KERNEL.PASM", "W\\2R>"}) {
        std::string file = HelpFileNameOfKey(key);
        EXPECT_EQ(HelpKeyOfFile(file), key) << file;
        EXPECT_EQ(file.find_first_of("\\:*?\"<>|"), std::string::npos) << file;
    }
}

// The database the build packed holds the hand-written and the generated pages.
TEST(HelpPages, TheShippedDatabaseHoldsThePages) {
    if (!FileExists(TShippedLibrary::Path())) GTEST_SKIP() << "not built";
    TShippedLibrary shipped;
    TDM& dm = shipped.Dm;
    for (const char* key :
         {"W\\DUP", "W\\/", "W\\.\"", "W\\BREAK", "W\\.", "W\\<#", "W\\C!", "w\\dup", "WORDS",
          "WORDS\\KERNEL.PASM", "WORDS\\DEBUG.ZT4", "CONTENTS", "QUICKHELP", "TUTORIAL", "VM",
          "COMP\\MAIN", "DEBUG\\MAIN", "EDIT\\MAIN", "ABOUT"}) {
        auto page = dm.FetchHelpRow(key);
        ASSERT_TRUE(page) << key;
        EXPECT_NE(page->find("<h2>"), std::string::npos) << key;
    }
    EXPECT_NE(dm.FetchHelpRow("W\\/")->find("Divide signed"), std::string::npos);
    for (const char* file : {"{Zenthra}\\Lib\\Debug.zt4", "{Zenthra}\\Demos\\Hello.zt4",
                             "{Zenthra}\\Spin\\ZenthraTop.spin"})
        EXPECT_TRUE(dm.ReadLibraryFile(file)) << file;
}

// The keys the links of a page name, with the page's character references undone.
std::vector<std::string> LinkTargets(const std::string& page) {
    std::vector<std::string> targets;
    for (std::size_t at = page.find("href=\""); at != std::string::npos;
         at = page.find("href=\"", at + 1)) {
        std::size_t start = at + 6, end = page.find('"', start);
        std::string target = page.substr(start, end - start);
        for (const auto& [ref, c] : {std::pair<const char*, const char*>{"&quot;", "\""},
                                     {"&lt;", "<"},
                                     {"&gt;", ">"},
                                     {"&amp;", "&"}})
            for (std::size_t p = target.find(ref); p != std::string::npos; p = target.find(ref))
                target.replace(p, std::string(ref).size(), c);
        targets.push_back(target);
    }
    return targets;
}

// No page of the shipped database links to a page the viewer cannot show.
TEST(HelpPages, EveryLinkOfTheShippedPagesLeadsToAPage) {
    if (!FileExists(TShippedLibrary::Path())) GTEST_SKIP() << "not built";
    TShippedLibrary shipped;
    TDM& dm = shipped.Dm;
    std::vector<std::string> keys;
    TSQLQuery q(dm.Database());
    ASSERT_TRUE(q.Open("SELECT Path FROM Help WHERE Type <> 0"));
    do keys.push_back(q.FieldAsString("Path"));
    while (q.Next() == TSQLQuery::kRow);
    q.Close();
    int links = 0;
    for (const std::string& key : keys)
        for (const std::string& target : LinkTargets(dm.FetchHelpRow(key).value_or(""))) {
            // The Index is made when shown, from the pages there are: it is no row.
            if (target.empty() || target[0] == '#' || target == kKeyIndexKey) continue;
            EXPECT_TRUE(dm.FetchHelpRow(target)) << key << " links to " << target;
            ++links;
        }
    EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace zt
