// Case-insensitive search with wrap-around.
#include "editor/find_text.h"

#include <algorithm>

namespace zt {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<std::size_t> FindFrom(std::string_view text, std::string_view needle,
                                    std::size_t from) {
    if (from > text.size()) return std::nullopt;
    auto it =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(),
                    needle.end(), [](char a, char b) { return Lower(a) == Lower(b); });
    if (it == text.end()) return std::nullopt;
    return static_cast<std::size_t>(it - text.begin());
}

}  // namespace

std::optional<std::size_t> FindWrapped(std::string_view text, std::string_view needle,
                                       std::size_t from) {
    if (needle.empty()) return std::nullopt;
    if (auto found = FindFrom(text, needle, from)) return found;
    return FindFrom(text, needle, 0);
}

int LineOfPosition(std::string_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    return static_cast<int>(
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

}  // namespace zt
