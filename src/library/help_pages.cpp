// Help pages: look-up, history and include expansion.
#include "library/help_pages.h"

#include "library/zt_sqlite.h"
#include "util/text.h"

namespace zt {

namespace {

// An include nested deeper than this is taken for a page including itself.
constexpr int kMaxIncludeDepth = 8;
// At most this many includes are expanded for one page shown: a page that includes itself
// several times per level would otherwise grow exponentially with the depth.
constexpr int kMaxIncludedPages = 64;

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

// A word's name has at most this many characters: no key needs more marks taken off.
constexpr std::size_t kMaxFallbacks = 31;

std::optional<std::string> NonEmpty(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

bool EndsWithFallbackMark(const std::string& key) {
    return !key.empty() && (key.back() == '!' || key.back() == '@' || key.back() == '~');
}

}  // namespace

std::string THelpPages::NotFoundText(const std::string& key) {
    return "<br>Sorry, no help on <font color=blue><b>" + key + "</b></font>.";
}

std::optional<std::string> THelpPages::Fetch(const std::string& key) {
    try {
        return fetch_ ? fetch_(key) : std::nullopt;
    } catch (const EZTSQL&) {
        return std::nullopt;
    }
}

THelpPages::TPage THelpPages::LoadPage(const std::string& key, bool sorry) {
    if (includeDepth_ == 0) includedPages_ = 0;  // a page shown, not an included one
    std::optional<std::string> bytes = Fetch(key);
    if (!bytes) return {false, sorry ? NotFoundText(key) : std::string()};
    return {true, ExpandIncludes(WithCrLf(*bytes))};
}

std::optional<std::string> THelpPages::ShowPage(const std::string& key, bool sorry) {
    if (IsBlank(key)) return NonEmpty(LoadPage("CONTENTS", sorry).Text);
    TPage page = LoadPage(key, sorry);
    history_.push_back(key);
    forward_.clear();
    if (page.Found && !page.Text.empty()) return page.Text;
    if (auto text = ShowFallback(key)) return text;
    return NonEmpty(page.Text);
}

// "C!" without a page of its own shows the page of "C" rather than the not-found text; "C!!"
// the page of "C!", else of "C": each key tried enters the history. The keys are tried in a
// loop, and no more of them than a word's name can end in marks: a token of thousands of
// marks at the caret would otherwise load as many pages and fill the history with their keys.
std::optional<std::string> THelpPages::ShowFallback(const std::string& key) {
    std::string shorter = key;
    for (std::size_t n = 0; n < kMaxFallbacks && EndsWithFallbackMark(shorter); ++n) {
        shorter.pop_back();
        if (IsBlank(shorter)) return NonEmpty(LoadPage("CONTENTS", false).Text);
        TPage page = LoadPage(shorter, false);
        history_.push_back(shorter);
        forward_.clear();
        if (page.Found && !page.Text.empty()) return page.Text;
    }
    return std::nullopt;
}

std::optional<std::string> THelpPages::GoBack() {
    if (history_.size() < 2) return std::nullopt;
    forward_.push_back(history_.back());
    history_.pop_back();
    return LoadPage(history_.back(), false).Text;
}

std::optional<std::string> THelpPages::GoForward() {
    if (forward_.empty()) return std::nullopt;
    history_.push_back(forward_.back());
    forward_.pop_back();
    return LoadPage(history_.back(), false).Text;
}

std::string THelpPages::Picture(const std::string& source) {
    return Fetch(UpperCase(source)).value_or(std::string());
}

// Each directive's name="value" pairs are kept for later includes; the text of the page
// named by "page" takes the directive's place.
std::string THelpPages::Include(const std::string& parameters) {
    std::size_t at = 0;
    while ((at = parameters.find('=', at)) != std::string::npos) {
        std::size_t nameStart = parameters.find_last_of(" \t", at);
        nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
        std::string name = Trim(parameters.substr(nameStart, at - nameStart));
        std::size_t open = parameters.find('"', at);
        std::size_t close = open == std::string::npos ? open : parameters.find('"', open + 1);
        if (close == std::string::npos) break;
        includeParams_[name] = parameters.substr(open + 1, close - open - 1);
        at = close + 1;
    }
    if (includeDepth_ >= kMaxIncludeDepth || includedPages_ >= kMaxIncludedPages)
        return std::string();
    ++includedPages_;
    ++includeDepth_;
    std::string text = LoadPage(includeParams_["page"], true).Text;
    --includeDepth_;
    return text;
}

std::string THelpPages::ExpandIncludes(const std::string& text) {
    static const std::string kOpen = "<!--#";
    std::string out;
    std::size_t from = 0;
    for (;;) {
        std::size_t start = text.find(kOpen, from);
        std::size_t end = start == std::string::npos ? start : text.find("-->", start);
        if (end == std::string::npos) return out + text.substr(from);
        out += text.substr(from, start - from);
        std::string directive = Trim(text.substr(start + kOpen.size(), end - start - kOpen.size()));
        std::string command = directive.substr(0, directive.find_first_of(" \t"));
        if (SameText(command, "include")) out += Include(directive.substr(command.size()));
        from = end + 3;
    }
}

std::string HelpDocument(const std::string& text) {
    return "<html><head></head><body>" + text + "</body>";
}

}  // namespace zt
