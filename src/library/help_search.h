// Finding help pages by the words of their text: the plain text of every page indexed once,
// a search in which every word of the query must occur, the pages ranked title hits first and
// then by the number of hits, each with a short snippet around its first hit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "library/help_pages.h"

namespace zt {

struct THelpHit {
    std::string Key;
    std::string Title;    // the page's title, else its key
    std::string Snippet;  // the text around the first hit after the title, "..." where cut
    int Hits = 0;         // occurrences of the query's words in the page's text
};

// The words of a query, separated by blanks; text in double quotes is one word, blanks and all.
std::vector<std::string> HelpQueryWords(std::string_view query);

// The part of `text` around the hit at `at` of `length` characters: some words before it and
// more after, cut at blanks where there are any, "..." marking each end that was cut.
std::string HelpSnippet(std::string_view text, std::size_t at, std::size_t length);

class THelpIndex {
  public:
    struct TPage {
        std::string Key;
        std::string Title;  // never empty: the key when the page has no title or heading
        std::string Text;   // as HelpPlainText gives it
    };

    // Adds a page from its markup (includes already expanded).
    void Add(const std::string& key, std::string_view html);
    const std::vector<TPage>& Pages() const { return pages_; }

    // Every page whose text or title holds each word of `query`, ASCII case ignored: first
    // those whose title is the query, then those whose title holds every word, each group by
    // falling number of hits, then by title. None for a query without words.
    std::vector<THelpHit> Search(std::string_view query) const;

  private:
    std::vector<TPage> pages_;
    // Beside pages_: the upper-cased title and text, for matching without case, and where the
    // text goes on after the heading that is its title (snippets leave the title out).
    std::vector<std::string> upperTitles_;
    std::vector<std::string> upperTexts_;
    std::vector<std::size_t> bodyStarts_;
};

// The index of the pages of `keys` as the viewer shows them, includes expanded; a key
// without a page is left out.
THelpIndex IndexHelpPages(const std::vector<std::string>& keys, THelpPages::TFetch fetch);

}  // namespace zt
