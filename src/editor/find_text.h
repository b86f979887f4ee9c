// Text search and line positions for the editor's find, find next and go-to-line.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zt {

// The next occurrence of `needle` (ASCII case ignored) at or after `from`; when there is none
// up to the end, the first one from the start of the text. None when it does not occur or the
// needle is empty.
std::optional<std::size_t> FindWrapped(std::string_view text, std::string_view needle,
                                       std::size_t from);

// The 0-based line that holds position `pos` of a text with one-character line ends.
int LineOfPosition(std::string_view text, std::size_t pos);

// The first visible line (0-based) that shows the 1-based `line` fifth from the top.
inline int FirstVisibleLineFor(int line) {
    return line - 5 < 0 ? 0 : line - 5;
}

}  // namespace zt
