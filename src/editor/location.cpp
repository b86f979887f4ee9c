// Location parsing.
#include "editor/location.h"

#include <charconv>

#include "util/text.h"

namespace zt {

std::optional<TLocation> ParseLocation(std::string_view text) {
    std::size_t at = text.find("Line ");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(at + 5);
    std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string number = Trim(rest.substr(0, colon));
    TLocation location;
    // The whole trimmed number must parse, so "12a" and an empty number fail; "-1" parses but is
    // refused by the sign check.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), location.Line);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() ||
        location.Line < 0)
        return std::nullopt;
    location.File = Trim(rest.substr(colon + 1));
    return location;
}

std::string FetchStoreBase(const std::string& word) {
    // A word of one character such as "@" gives empty, so it is never cut down to nothing.
    // "COUNT@" gives "COUNT".
    if (word.size() < 2 || (word.back() != '!' && word.back() != '@')) return {};
    return word.substr(0, word.size() - 1);
}

}  // namespace zt
