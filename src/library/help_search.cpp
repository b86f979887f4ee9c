// The help search: matching in upper-cased copies of each page's text and title.
#include "library/help_search.h"

#include <algorithm>
#include <tuple>

#include "library/help_text.h"
#include "util/text.h"

namespace zt {

namespace {

// How much of the text a snippet shows either side of its hit.
constexpr std::size_t kSnippetBefore = 40;
// Counted from the end of the hit, not from its start.
constexpr std::size_t kSnippetAfter = 100;

// The search resumes after each match, so overlapping matches count once: "AA" in "AAAA" counts 2.
int CountOccurrences(std::string_view text, std::string_view word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + word.size()))
        ++count;
    return count;
}

// How well a page's title answers the query: 2 when it is the query, 1 when it holds every
// word, else 0.
int TitleRank(const std::string& upperTitle, const std::vector<std::string>& upperWords) {
    // The words are rejoined with single blanks, so the query `  dup   "over swap" ` is compared
    // as "DUP OVER SWAP". Rank 1 only needs each word to appear somewhere in the title, as a
    // substring.
    std::string joined;
    for (const std::string& w : upperWords) joined += (joined.empty() ? "" : " ") + w;
    if (upperTitle == joined) return 2;
    bool all = std::all_of(upperWords.begin(), upperWords.end(), [&](const std::string& w) {
        return upperTitle.find(w) != std::string::npos;
    });
    return all ? 1 : 0;
}

}  // namespace

// Blanks and tabs separate words, and a double-quoted phrase is one word. A quote left open runs
// to the end: `dup "two words` gives "dup" and "two words". Each word is trimmed and empty ones
// are dropped. `end + 1` steps over the closing quote or the blank.
std::vector<std::string> HelpQueryWords(std::string_view query) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < query.size()) {
        if (query[i] == ' ' || query[i] == '\t') {
            ++i;
            continue;
        }
        bool quoted = query[i] == '"';
        std::size_t start = quoted ? i + 1 : i;
        std::size_t end = query.find_first_of(quoted ? "\"" : " \t", start);
        if (end == std::string_view::npos) end = query.size();
        std::string word = Trim(query.substr(start, end - start));
        if (!word.empty()) words.push_back(word);
        i = end + 1;
    }
    return words;
}

// The snippet starts up to 40 characters before the hit. If that cuts into a word, the start moves
// past the next blank that still lies before the hit. It ends up to 100 characters after the hit,
// pulled back to a blank beyond the hit. "..." marks each cut side. For example, with at 100,
// start 60 and a blank at 63, the snippet starts at 64.
std::string HelpSnippet(std::string_view text, std::size_t at, std::size_t length) {
    at = std::min(at, text.size());
    std::size_t start = at > kSnippetBefore ? at - kSnippetBefore : 0;
    if (start > 0 && text[start - 1] != ' ') {
        std::size_t blank = text.find(' ', start);
        if (blank != std::string_view::npos && blank < at) start = blank + 1;
    }
    std::size_t hitEnd = std::min(text.size(), at + length);
    std::size_t end = std::min(text.size(), hitEnd + kSnippetAfter);
    if (end < text.size()) {
        std::size_t blank = text.rfind(' ', end);
        if (blank != std::string_view::npos && blank > hitEnd) end = blank;
    }
    return (start > 0 ? "..." : "") + std::string(text.substr(start, end - start)) +
           (end < text.size() ? "..." : "");
}

// The title comes from the page's markup, or is the key when there is none. The upper-case copies
// sit in vectors parallel to pages_, under the same index. When the plain text opens with the
// title followed by a blank or its end, bodyStarts_ skips that heading, so snippets do not repeat
// it. Title "DUP" with text "DUP ( x -- x x )" gives 4.
void THelpIndex::Add(const std::string& key, std::string_view html) {
    std::string title = HelpPageTitle(html);
    if (title.empty()) title = key;
    pages_.push_back({key, title, HelpPlainText(html)});
    upperTitles_.push_back(UpperCase(title));
    upperTexts_.push_back(UpperCase(pages_.back().Text));
    const std::string& text = upperTexts_.back();
    const std::string& upperTitle = upperTitles_.back();
    bool headed = text.rfind(upperTitle, 0) == 0 &&
                  (text.size() == upperTitle.size() || text[upperTitle.size()] == ' ');
    bodyStarts_.push_back(headed ? std::min(text.size(), upperTitle.size() + 1) : 0);
}

std::vector<THelpHit> THelpIndex::Search(std::string_view query) const {
    // The query is upper-cased before it is split, so every comparison is made between upper-case
    // copies.
    std::vector<std::string> words = HelpQueryWords(UpperCase(query));
    if (words.empty()) return {};
    struct TRanked {
        int TitleRank;
        THelpHit Hit;
    };
    std::vector<TRanked> found;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        const std::string& text = upperTexts_[p];
        const std::string& title = upperTitles_[p];
        const std::size_t body = bodyStarts_[p];
        THelpHit hit{pages_[p].Key, pages_[p].Title, {}, 0};
        std::size_t first = std::string::npos;
        std::size_t firstLength = 0;
        bool all = true;
        for (const std::string& w : words) {
            // A word found only in the title still counts as present.
            if (text.find(w) == std::string::npos && title.find(w) == std::string::npos) {
                all = false;
                break;
            }
            // Hits are counted over the whole text, heading included. The snippet position is
            // searched only from the body on. The earliest body hit of any word wins, and npos,
            // being the largest value, never replaces a found one.
            hit.Hits += CountOccurrences(text, w);
            std::size_t at = text.find(w, body);
            if (at < first) std::tie(first, firstLength) = std::pair{at, w.size()};
        }
        if (!all) continue;
        std::string_view plain = std::string_view(pages_[p].Text).substr(body);
        // When no word occurs in the body, the snippet shows the body's opening text.
        hit.Snippet = first == std::string::npos ? HelpSnippet(plain, 0, 0)
                                                 : HelpSnippet(plain, first - body, firstLength);
        found.push_back({TitleRank(title, words), std::move(hit)});
    }
    // Pages are ordered by title rank, then by hit count, then by title ignoring case, then by
    // key.
    std::stable_sort(found.begin(), found.end(), [](const TRanked& a, const TRanked& b) {
        if (a.TitleRank != b.TitleRank) return a.TitleRank > b.TitleRank;
        if (a.Hit.Hits != b.Hit.Hits) return a.Hit.Hits > b.Hit.Hits;
        return std::pair{UpperCase(a.Hit.Title), a.Hit.Key} <
               std::pair{UpperCase(b.Hit.Title), b.Hit.Key};
    });
    std::vector<THelpHit> hits;
    for (TRanked& r : found) hits.push_back(std::move(r.Hit));
    return hits;
}

// Each page is loaded through THelpPages, so includes are expanded and line ends are CR LF. Keys
// without a row are left out, with no not-found text.
THelpIndex IndexHelpPages(const std::vector<std::string>& keys, THelpPages::TFetch fetch) {
    THelpPages pages(std::move(fetch));
    THelpIndex index;
    for (const std::string& key : keys)
        if (THelpPages::TPage page = pages.LoadPage(key, false); page.Found)
            index.Add(key, page.Text);
    return index;
}

}  // namespace zt
