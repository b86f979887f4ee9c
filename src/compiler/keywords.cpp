// Keyword tables, sorted at compile time (byte order of the upper-case texts) so a
// binary search answers membership.
#include "compiler/keywords.h"

#include <algorithm>
#include <array>

#include "util/sorted_names.h"

namespace zt {

namespace {

constexpr auto kTextWords = Sorted<5>({".\"", ",\"", "S\"", "(", ".("});
// CONSTANT and VARIABLE are the common Forth spellings of CON32 and VAR32 (a cell is 32 bits).
constexpr auto kDefiningWords = Sorted<11>({":", "CORE:", "CON16", "CON32", "VAR16", "VAR32",
                                            "USER16", "CREATE", "PASM:", "CONSTANT", "VARIABLE"});
constexpr auto kCompilerWords =
    Sorted<13>({";", "[']", "IMMEDIATE", ",", "C,", "ALLOT", "H,", "SPIN", "<PRIVATE", "PRIVATE>",
                "RECURSE", "CHAR", "[CHAR]"});
constexpr auto kControlWords =
    Sorted<13>({"IF", "ELSE", "THEN", "BEGIN", "WHILE", "REPEAT", "AGAIN", "UNTIL", "DO", "?DO",
                "LOOP", "+LOOP", "LEAVE"});

constexpr std::size_t kLongestMember = 9;

}  // namespace

std::span<const std::string_view> KeywordMembers(TKeywordTable table) {
    switch (table) {
        case TKeywordTable::TextWords:
            return kTextWords;
        case TKeywordTable::DefiningWords:
            return kDefiningWords;
        case TKeywordTable::CompilerWords:
            return kCompilerWords;
        case TKeywordTable::ControlWords:
            return kControlWords;
    }
    return {};
}

bool IsKeyword(TKeywordTable table, std::string_view text) {
    if (text.empty() || text.size() > kLongestMember) return false;
    char buf[kLongestMember];
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        buf[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    auto members = KeywordMembers(table);
    return std::binary_search(members.begin(), members.end(), std::string_view(buf, text.size()));
}

}  // namespace zt
