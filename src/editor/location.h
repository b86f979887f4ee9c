// Locations as compiler messages and the definitions list write them: "... Line 12 : file",
// a 0-based line number and a display name, for jumping to a file and line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

struct TLocation {
    int Line = 0;      // 0-based
    std::string File;  // display name (a library name or a real path)
};

// The location after the first "Line " of `text`: the number before the next ":" and the
// trimmed name after it. None without "Line " or ":", or when the number is not valid.
std::optional<TLocation> ParseLocation(std::string_view text);

// The word "Goto Definition" tries when `word` has no definition: the word without its
// final "!" or "@" (a store or fetch form of a defined word); empty when it has neither.
std::string FetchStoreBase(const std::string& word);

}  // namespace zt
