// Text search and line positions for the editor's find, find next, replace and go-to-line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// The next occurrence of `needle` (ASCII case ignored) at or after `from`; when there is none
// up to the end, the first one from the start of the text. None when it does not occur or the
// needle is empty.
std::optional<std::size_t> FindWrapped(std::string_view text, std::string_view needle,
                                       std::size_t from);

// The find bar's choices. A whole word is bounded by blanks or the text's ends, as the
// compiler separates words.
struct TFindOptions {
    bool MatchCase = false;
    bool WholeWord = false;
};

struct TFindHit {
    std::size_t At = 0;
    bool Wrapped = false;  // found only by starting again from the top
};

// The next occurrence at or after `from` under `options`, else the first from the start.
std::optional<TFindHit> FindNextHit(std::string_view text, std::string_view needle,
                                    std::size_t from, TFindOptions options);

// Every occurrence, from the start, replaced at once (the replacements are not searched).
struct TReplaceAllResult {
    std::string Text;
    int Count = 0;
};
TReplaceAllResult ReplaceAll(std::string_view text, std::string_view needle,
                             std::string_view replacement, TFindOptions options);

// The 0-based line that holds position `pos` of a text with one-character line ends.
int LineOfPosition(std::string_view text, std::size_t pos);

// The first visible line (0-based) that shows the 1-based `line` fifth from the top.
inline int FirstVisibleLineFor(int line) {
    return line - 5 < 0 ? 0 : line - 5;
}

}  // namespace zt
