// Search with wrap-around, with or without case and whole words, and replace all.
#include "editor/find_text.h"

#include <algorithm>

namespace zt {

namespace {

// Only the ASCII letters A to Z are folded, so bytes above 127 must match exactly even when case
// is ignored.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every byte up to 32 counts as a word boundary, including tabs, CR and LF and other control
// bytes, not just the space.
bool IsBlankChar(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::optional<std::size_t> FindFrom(std::string_view text, std::string_view needle,
                                    std::size_t from, TFindOptions options = {}) {
    // Without MatchCase each pair of bytes is folded before comparing, so "Dup" matches "DUP".
    auto same = [&options](char a, char b) {
        return options.MatchCase ? a == b : Lower(a) == Lower(b);
    };
    // A start of exactly text.size() still runs one search that finds nothing, and a start past
    // the end returns none without searching.
    while (from <= text.size()) {
        auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                              needle.begin(), needle.end(), same);
        if (it == text.end()) return std::nullopt;
        std::size_t at = static_cast<std::size_t>(it - text.begin());
        std::size_t end = at + needle.size();
        // Example: "DUP" in "2DUP DUP" is found at 1 first, but '2' before it is not blank, so
        // with WholeWord the search resumes and returns 5.
        bool whole = (at == 0 || IsBlankChar(text[at - 1])) &&
                     (end == text.size() || IsBlankChar(text[end]));
        if (!options.WholeWord || whole) return at;
        // Resuming one past the rejected start, rather than past its end, lets an overlapping
        // candidate still be tried.
        from = at + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindWrapped(std::string_view text, std::string_view needle,
                                       std::size_t from) {
    if (needle.empty()) return std::nullopt;
    // FindWrapped always uses default options, so case is ignored and word bounds are not checked;
    // the second search covers the text before `from`.
    if (auto found = FindFrom(text, needle, from)) return found;
    return FindFrom(text, needle, 0);
}

std::optional<TFindHit> FindNextHit(std::string_view text, std::string_view needle,
                                    std::size_t from, TFindOptions options) {
    if (needle.empty()) return std::nullopt;
    if (auto found = FindFrom(text, needle, from, options)) return TFindHit{*found, false};
    // A hit from this second search lies before `from`, or starts before it and runs across it, so
    // Wrapped tells the caller the search went round.
    if (auto found = FindFrom(text, needle, 0, options)) return TFindHit{*found, true};
    return std::nullopt;
}

TReplaceAllResult ReplaceAll(std::string_view text, std::string_view needle,
                             std::string_view replacement, TFindOptions options) {
    TReplaceAllResult result;
    if (needle.empty()) {
        result.Text = text;
        return result;
    }
    std::size_t from = 0;
    // Each search resumes after the matched needle in the original text. So replacing "A" with
    // "AA" in "AA" gives "AAAA" with a count of 2, and with WholeWord the blanks around a match
    // are judged on the original text.
    while (auto found = FindFrom(text, needle, from, options)) {
        result.Text.append(text.substr(from, *found - from));
        result.Text.append(replacement);
        from = *found + needle.size();
        ++result.Count;
    }
    result.Text.append(text.substr(from));
    return result;
}

int LineOfPosition(std::string_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    return static_cast<int>(
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

}  // namespace zt
