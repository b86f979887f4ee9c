// Help pages: key look-up with its fall-backs, the history, includes and pictures.
#include "library/help_pages.h"

#include <gtest/gtest.h>

#include <map>

#include "library/zt_sqlite.h"
#include "util/text.h"

namespace zt {
namespace {

struct HelpPagesTest : testing::Test {
    std::map<std::string, std::string> rows{{"CONTENTS", "contents"},
                                            {"C", "page C"},
                                            {"A\"B'", "quoted"},
                                            {"WORDS", "a\nb"},
                                            {"OUTER", "[<!--#include page=\"INNER\" x=\"1\"-->]"},
                                            {"INNER", "inner"},
                                            {"LOOP", "x<!--#include page=\"LOOP\"-->"},
                                            {"FAN", std::string(6, ' ') + "<!--#include page=\"FAN\"-->"
                                                    "<!--#include page=\"FAN\"-->"
                                                    "<!--#include page=\"FAN\"-->"
                                                    "<!--#include page=\"FAN\"-->"
                                                    "<!--#include page=\"FAN\"-->"
                                                    "<!--#include page=\"FAN\"-->"},
                                            {"PIC.PNG", std::string("\x89PNG", 4)},
                                            {"BROKEN", ""}};
    bool failing = false;
    int fetches = 0;
    THelpPages pages{[this](const std::string& key) -> std::optional<std::string> {
        ++fetches;
        if (failing) throw EZTSQL("database gone");
        auto it = rows.find(UpperCase(key));
        if (it == rows.end()) return std::nullopt;
        return it->second;
    }};
};

TEST_F(HelpPagesTest, KeyWithMarkFallsBackAndStaysInHistory) {
    EXPECT_EQ(pages.ShowPage("c!", true), "page C");
    EXPECT_EQ(pages.History(), (std::vector<std::string>{"c!", "c"}));
    EXPECT_EQ(pages.ShowPage("x~", true), THelpPages::NotFoundText("x~"));
}

TEST_F(HelpPagesTest, KeyWithSeveralMarksFallsBackMarkByMarkUpToANamesLength) {
    EXPECT_EQ(pages.ShowPage("c!~@", true), "page C");
    EXPECT_EQ(pages.History(), (std::vector<std::string>{"c!~@", "c!~", "c!", "c"}));
    EXPECT_EQ(pages.ShowPage("!", true), "contents");

    // A token of marks at the caret (a comment's rule line, say) loads a bounded number of
    // pages and leaves that many keys in the history, not one per mark.
    std::string rule = "C" + std::string(2000, '~');
    fetches = 0;
    EXPECT_EQ(pages.ShowPage(rule, true), THelpPages::NotFoundText(rule));
    EXPECT_EQ(fetches, 32);
    EXPECT_EQ(pages.History().size(), 4u + 1 + 32);
}

TEST_F(HelpPagesTest, UnknownKeyShowsSorryTextInTheCaseGiven) {
    EXPECT_EQ(pages.ShowPage("Nothing", true),
              "<br>Sorry, no help on <font color=blue><b>Nothing</b></font>.");
    EXPECT_EQ(pages.ShowPage("Nothing", false), std::nullopt);
    failing = true;
    EXPECT_EQ(pages.ShowPage("C", true), THelpPages::NotFoundText("C"));
}

TEST_F(HelpPagesTest, BlankKeyShowsContentsWithoutHistory) {
    EXPECT_EQ(pages.ShowPage(" ", true), "contents");
    EXPECT_TRUE(pages.History().empty());
}

TEST_F(HelpPagesTest, BackAndForward) {
    pages.ShowPage("CONTENTS", true);
    EXPECT_EQ(pages.GoBack(), std::nullopt);
    pages.ShowPage("words", true);
    EXPECT_EQ(pages.GoBack(), "contents");
    EXPECT_EQ(pages.GoForward(), "a\r\nb");
    EXPECT_EQ(pages.GoForward(), std::nullopt);
    pages.GoBack();
    pages.ShowPage("C", true);
    EXPECT_TRUE(pages.ForwardList().empty());
    EXPECT_EQ(pages.History(), (std::vector<std::string>{"CONTENTS", "C"}));
}

TEST_F(HelpPagesTest, QuotesInKeysAndIncludes) {
    EXPECT_EQ(pages.ShowPage("a\"b'", true), "quoted");
    EXPECT_EQ(pages.ShowPage("OUTER", true), "[inner]");
    // A page including itself stops instead of recursing for ever.
    EXPECT_TRUE(pages.ShowPage("LOOP", true).has_value());
    // Six includes of itself per level: bounded by the pages loaded, not only by the depth
    // (6^8 expansions otherwise), and the next page shown gets its own allowance.
    EXPECT_LE(pages.ShowPage("FAN", true).value_or("").size(), 6u * 65);
    EXPECT_EQ(pages.ShowPage("OUTER", true), "[inner]");
}

TEST_F(HelpPagesTest, PicturesByUpperCaseKey) {
    EXPECT_EQ(pages.Picture("pic.png"), std::string("\x89PNG", 4));
    EXPECT_EQ(pages.Picture("none.png"), "");
}

}  // namespace
}  // namespace zt
