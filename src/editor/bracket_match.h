// The partner of the bracket or definition mark at the caret, for the editor to show both:
// a "(" or ".(" comment and its ")", a ":" (or "CORE:", "PASM:") and the ";" that ends it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zt {

struct TMatchedPair {
    std::size_t OpenAt = 0;
    std::size_t OpenLength = 0;
    std::size_t CloseAt = 0;
    std::size_t CloseLength = 0;
    bool operator==(const TMatchedPair&) const = default;
};

// The pair one of whose ends stands just after `caret`, else just before it, in a Forth
// text with one-character line ends. Read as the compiler reads it: blank-separated tokens,
// with "\" comments, strings and assembly sections skipped. None when the caret is at no
// end, or that end has no partner.
std::optional<TMatchedPair> MatchAtCaret(std::string_view text, std::size_t caret);

}  // namespace zt
