// The help search and the key index: a page's plain text and title, matching every word of a
// query without regard to case, the ranking, the snippets, and the index of every page.
#include "library/help_search.h"

#include <gtest/gtest.h>

#include <map>

#include "library/help_key_index.h"
#include "library/help_text.h"
#include "library_test_support.h"
#include "util/text.h"

namespace zt {
namespace {

int CountOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(HelpText, PlainTextIsWhatTheReaderSees) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p>Hello <b>big</b> world</p>", "Hello big world"},
        {"one<br>two<p>three</p><li>four</li><td>five</td>", "one two three four five"},
        {"<b>DUP</b>s and <code>2</code>DROP", "DUPs and 2DROP"},
        {"  a\r\n\t b  ", "a b"},
        {"x &amp; y &lt;z&gt; &quot;q&quot; &apos;", "x & y <z> \"q\" '"},
        {"&#65;&#x42;&#X43; &#169;", "ABC \xA9"},
        {"a&nbsp;&nbsp;b", "a b"},
        {"dash &ndash; &mdash; &#8212; &hellip; &euro;", "dash \x96 \x97 \x97 \x85 \x80"},
        {"co&shy;operate", "cooperate"},
        {"&#x1F600; &#12345678;", "? &#12345678;"},
        {"AT&T &unknown; & &#; &#xZZ;", "AT&T &unknown; & &#; &#xZZ;"},
        {"caf\xE9", "caf\xE9"},
        {"<!-- a <b>comment</b> -->seen<!--#include page=\"X\"-->", "seen"},
        {"<head><title>T</title><style>p { }</style></head><body>B</body>", "B"},
        {"<script>if (a < b) x();</script>after", "after"},
        {"<a href=\"x>y\" title='p>q'>link</a>", "link"},
        {"1 < 2 and 3>2", "1 < 2 and 3>2"},
        {"<P CLASS=x>Upper</P>case", "Upper case"},
        {"text <b", "text"},
        {"unclosed <!-- comment", "unclosed"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(HelpPlainText(html), text) << html;
}

TEST(HelpText, TitleIsTheTitleElseTheFirstHeading) {
    const std::pair<const char*, const char*> cases[] = {
        {"<title>T</title><h2>H</h2>", "T"},
        {"<title> </title><h2>H</h2>", "H"},
        {"<h2>The <i>editor</i></h2><h1>Later</h1>", "The editor"},
        {"<head></head><hr><H3>Third &amp; last</H3>", "Third & last"},
        {"<h2>Unclosed", "Unclosed"},
        {"<p>no heading</p>", ""},
    };
    for (const auto& [html, title] : cases) EXPECT_EQ(HelpPageTitle(html), title) << html;
}

TEST(HelpText, EscapedTextReadsBackUnchanged) {
    for (const char* text : {"<a & \"b\">", "W\\<#", "plain", "&amp;"}) {
        std::string escaped = HtmlEscape(text);
        EXPECT_EQ(escaped.find_first_of("<>\""), std::string::npos) << escaped;
        EXPECT_EQ(HelpPlainText(escaped), text);
    }
}

// "w00 w01 ... w99": words of three characters, each at a multiple of 4.
std::string NumberedWords() {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += (i ? " w" : "w") + std::string(1, char('0' + i / 10)) + char('0' + i % 10);
    return text;
}

TEST(HelpSnippet, ShowsTheHitWithWholeWordsAndMarksEachCutEnd) {
    const std::string text = NumberedWords();
    struct TCase {
        std::size_t At;
        bool CutBefore, CutAfter;
    };
    const TCase cases[] = {{0, false, true},   {4, false, true},   {200, true, true},
                           {396, true, false}, {360, true, false}, {1000, true, false}};
    for (const TCase& c : cases) {
        std::string snippet = HelpSnippet(text, c.At, 3);
        SCOPED_TRACE(snippet);
        EXPECT_EQ(snippet.rfind("...", 0) == 0, c.CutBefore);
        EXPECT_EQ(snippet.size() > 3 && snippet.substr(snippet.size() - 3) == "...", c.CutAfter);
        std::string inner = snippet;
        if (c.CutBefore) inner.erase(0, 3);
        if (c.CutAfter) inner.erase(inner.size() - 3);
        EXPECT_NE(text.find(inner), std::string::npos);
        // Whole words only: the shown part starts and ends at the text's blanks or ends.
        std::size_t from = text.find(inner);
        EXPECT_TRUE(from == 0 || text[from - 1] == ' ');
        std::size_t to = from + inner.size();
        EXPECT_TRUE(to == text.size() || text[to] == ' ');
        if (c.At < text.size()) {
            EXPECT_NE(inner.find(text.substr(c.At, 3)), std::string::npos);
        }
        EXPECT_LE(inner.size(), 150u);
    }
    EXPECT_EQ(HelpSnippet("one two three", 4, 3), "one two three");
    EXPECT_EQ(HelpSnippet("", 0, 0), "");
    // A text without blanks is cut where the window ends.
    std::string solid(400, 'x');
    EXPECT_EQ(HelpSnippet(solid, 200, 1), "..." + std::string(141, 'x') + "...");
}

TEST(HelpQuery, WordsAreSeparatedByBlanksAndQuotesKeepAPhrase) {
    using W = std::vector<std::string>;
    EXPECT_EQ(HelpQueryWords("  dup  drop "), (W{"dup", "drop"}));
    EXPECT_EQ(HelpQueryWords("\"top item\" dup"), (W{"top item", "dup"}));
    EXPECT_EQ(HelpQueryWords("\"unclosed phrase"), (W{"unclosed phrase"}));
    EXPECT_EQ(HelpQueryWords("\"\"  "), W{});
}

struct HelpSearch : testing::Test {
    THelpIndex index;
    HelpSearch() {
        index.Add("W\\DUP",
                  "<h2>DUP</h2><p><code>DUP ( x -- x x )</code></p>"
                  "<p>Duplicate the top item.</p>");
        index.Add("W\\?DUP", "<h2>?DUP</h2><p>Duplicate the top item when it is not zero.</p>");
        index.Add("WORDS", "<h2>Words</h2><p>DUP ?DUP 2DUP DROP, dup and Dup again</p>");
        index.Add("EDIT\\MAIN", "<h2>The editor</h2><p>Find and Replace; find next, find all.</p>");
        index.Add("FINDING", "<h2>Finding text</h2><p>Use the bar.</p>");
        index.Add("SEARCH", "<h2>Search</h2><p>Type what to find.</p>");
        index.Add("STACK", "<p>The stack &amp; the return stack</p><!-- DUP in a comment -->");
    }
    std::vector<std::string> Keys(const std::string& query) const {
        std::vector<std::string> keys;
        for (const THelpHit& hit : index.Search(query)) keys.push_back(hit.Key);
        return keys;
    }
};

TEST_F(HelpSearch, EveryWordMustOccurAndTitlesRankFirst) {
    using K = std::vector<std::string>;
    const std::pair<const char*, K> cases[] = {
        // The title that is the query, then titles holding it, then by hits.
        {"dup", K{"W\\DUP", "W\\?DUP", "WORDS"}},
        {"DUPLICATE top", K{"W\\?DUP", "W\\DUP"}},
        {"duplicate zero", K{"W\\?DUP"}},
        {"\"top item when\"", K{"W\\?DUP"}},
        {"\"item top\"", K{}},
        // A title hit beats more hits in the text; more hits beat fewer.
        {"find", K{"FINDING", "EDIT\\MAIN", "SEARCH"}},
        {"editor", K{"EDIT\\MAIN"}},
        // Entities are their characters; tags, comments and entity names are no text.
        {"stack &", K{"STACK"}},
        {"amp", K{}},
        {"h2", K{}},
        {"comment", K{}},
        {"", K{}},
        {"   ", K{}},
    };
    for (const auto& [query, keys] : cases) EXPECT_EQ(Keys(query), keys) << query;
}

TEST_F(HelpSearch, HitsCarryTitleCountAndSnippet) {
    std::vector<THelpHit> hits = index.Search("dup");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Title, "DUP");
    EXPECT_EQ(hits[2].Title, "Words");
    EXPECT_EQ(hits[2].Hits, 5);  // DUP ?DUP 2DUP dup Dup
    // The snippet leaves out the heading the title repeats.
    EXPECT_EQ(hits[0].Snippet, "DUP ( x -- x x ) Duplicate the top item.");
    EXPECT_EQ(hits[2].Snippet, "DUP ?DUP 2DUP DROP, dup and Dup again");
    std::vector<THelpHit> stack = index.Search("return");
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].Title, "STACK");  // no heading: the key
    EXPECT_EQ(stack[0].Snippet, "The stack & the return stack");
}

// The pages are indexed as shown: an included part is found in the page that includes it.
TEST(HelpIndex, PagesAreIndexedWithTheirIncludes) {
    std::map<std::string, std::string> rows{
        {"OUTER", "<h2>Outer</h2><!--#include page=\"PART\"-->"}, {"PART", "shared words"}};
    THelpIndex index = IndexHelpPages({"OUTER", "GONE"}, [&](const std::string& key) {
        auto it = rows.find(key);
        return it == rows.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    ASSERT_EQ(index.Pages().size(), 1u);
    EXPECT_EQ(index.Pages()[0].Text, "Outer shared words");
}

TEST(KeyIndex, ListsEveryPageAToZInLetterGroups) {
    THelpIndex index;
    for (const auto& [key, html] :
         std::vector<std::pair<std::string, std::string>>{{"WORDS", "<h2>Words</h2>"},
                                                          {"W\\DUP", "<h2>DUP</h2>"},
                                                          {"VM", "<p>no heading</p>"},
                                                          {"EDIT\\MAIN", "<h2>The editor</h2>"},
                                                          {"W\\<#", "<h2>&lt;#</h2>"},
                                                          {"ABOUT", "<h2>About Zenthra</h2>"},
                                                          {"W\\2DUP", "<h2>2DUP</h2>"},
                                                          {"W\\drop", "<h2>drop</h2>"}})
        index.Add(key, html);
    std::string page = KeyIndexPage(index.Pages(), 3);
    // The entries in order, each a link to its key.
    std::size_t at = 0;
    for (const char* link :
         {"href=\"W\\2DUP\">2DUP</a>", "href=\"W\\&lt;#\">&lt;#</a>", "href=\"ABOUT\">ABOUT</a>",
          "href=\"W\\drop\">drop</a>", "href=\"W\\DUP\">DUP</a>", "href=\"EDIT\\MAIN\">EDIT\\MAIN",
          "href=\"VM\">VM</a>", "href=\"WORDS\">WORDS</a>"}) {
        std::size_t next = page.find(link, at);
        EXPECT_NE(next, std::string::npos) << link << " after " << at << "\n" << page;
        if (next != std::string::npos) at = next;
    }
    // Titles where they say more than the term; none where they repeat it or are missing.
    EXPECT_NE(page.find("EDIT\\MAIN</a> &ndash; The editor"), std::string::npos);
    EXPECT_EQ(page.find(">DUP</a> &ndash;"), std::string::npos);
    EXPECT_EQ(page.find(">VM</a> &ndash;"), std::string::npos);
    EXPECT_EQ(page.find(">WORDS</a> &ndash;"), std::string::npos);
    // The letter row links the groups there are; the others are plain letters.
    for (const char* group : {"#", "A", "D", "E", "V", "W"}) {
        std::string anchor = std::string(group) == "#" ? "signs" : group;
        EXPECT_NE(page.find("href=\"#group-" + anchor + "\"><b>" + group), std::string::npos)
            << group;
        EXPECT_NE(page.find("<a name=\"group-" + anchor + "\">"), std::string::npos) << group;
    }
    EXPECT_NE(page.find("<font color=gray>B</font>"), std::string::npos);
    EXPECT_EQ(page.find("group-B"), std::string::npos);
    // Each of the six groups in the columns asked for, at least one.
    auto cells = [](const std::string& html) { return CountOccurrences(html, "<td"); };
    EXPECT_EQ(cells(page), 6 * 3);
    EXPECT_EQ(cells(KeyIndexPage(index.Pages(), 0)), 6);
}

// The shipped library: every page is indexed and listed, and the index's links lead to pages.
TEST(KeyIndex, TheShippedLibraryIsIndexedWhole) {
    if (!FileExists(TShippedLibrary::Path())) GTEST_SKIP() << "not built";
    TShippedLibrary shipped;
    std::vector<std::string> keys = shipped.Dm.HelpPageKeys();
    ASSERT_GT(keys.size(), 100u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(static_cast<std::int64_t>(keys.size()),
              shipped.Dm.Database().CountRows("SELECT Path FROM Help WHERE Type <> 0"));
    THelpIndex index =
        IndexHelpPages(keys, [&](const std::string& key) { return shipped.Dm.FetchHelpRow(key); });
    ASSERT_EQ(index.Pages().size(), keys.size());
    std::string page = KeyIndexPage(index.Pages(), 3);
    for (const std::string& key : keys)
        EXPECT_NE(page.find("href=\"" + HtmlEscape(key) + "\""), std::string::npos) << key;
    std::vector<THelpHit> hits = index.Search("duplicate");
    ASSERT_FALSE(hits.empty());
    EXPECT_NE(UpperCase(hits[0].Snippet).find("DUPLICATE"), std::string::npos);
}

}  // namespace
}  // namespace zt
