// The help viewer's pages: looking a key up (with the not-found text), the history of keys
// shown with going back and forward, and the expansion of include directives
// (<!--#include page="KEY"-->) in a page's text. The page source is a function, so that the
// viewer reads the library database and a test its own rows.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class THelpPages {
  public:
    // The stored bytes of a key (a page or a picture); none when there is no such row.
    using TFetch = std::function<std::optional<std::string>(const std::string& key)>;

    explicit THelpPages(TFetch fetch) : fetch_(std::move(fetch)) {}

    struct TPage {
        bool Found = false;
        std::string Text;  // line ends CR LF, includes expanded; the not-found text if asked
    };
    TPage LoadPage(const std::string& key, bool sorry);

    // The text to show for `key`, or none when nothing is to change. A blank key shows
    // "CONTENTS" without touching the history; a key ending in "!", "@" or "~" without a page
    // of its own falls back to the key without that character, and so on for up to 31 marks.
    std::optional<std::string> ShowPage(const std::string& key, bool sorry);
    // The text to show (possibly empty), or none when there is nowhere to go.
    std::optional<std::string> GoBack();
    std::optional<std::string> GoForward();

    // A picture's bytes; empty when there is none.
    std::string Picture(const std::string& source);

    const std::vector<std::string>& History() const { return history_; }
    const std::vector<std::string>& ForwardList() const { return forward_; }

    // "<br>Sorry, no help on <font color=blue><b>KEY</b></font>."
    static std::string NotFoundText(const std::string& key);

  private:
    TFetch fetch_;
    std::vector<std::string> history_;
    std::vector<std::string> forward_;
    std::map<std::string, std::string> includeParams_;
    int includeDepth_ = 0;
    int includedPages_ = 0;  // includes expanded for the page being shown

    std::optional<std::string> Fetch(const std::string& key);
    std::optional<std::string> ShowFallback(const std::string& key);
    std::string ExpandIncludes(const std::string& text);
    std::string Include(const std::string& parameters);
};

// Wraps a page's text as the document the viewer is given.
std::string HelpDocument(const std::string& text);

}  // namespace zt
