// The four Forth keyword tables: tokens the compiler handles itself instead of looking
// them up in the dictionary. The Forth colourer uses the same tables to choose colours.
#pragma once

#include <span>
#include <string_view>

namespace zt {

enum class TKeywordTable { TextWords, DefiningWords, CompilerWords, ControlWords };

// The members of a table, upper case and sorted.
std::span<const std::string_view> KeywordMembers(TKeywordTable table);
// True when `text` equals a member without regard to case.
bool IsKeyword(TKeywordTable table, std::string_view text);

inline bool IsTextWord(std::string_view t) {
    return IsKeyword(TKeywordTable::TextWords, t);
}
inline bool IsDefiningWord(std::string_view t) {
    return IsKeyword(TKeywordTable::DefiningWords, t);
}
inline bool IsCompilerWord(std::string_view t) {
    return IsKeyword(TKeywordTable::CompilerWords, t);
}
inline bool IsControlWord(std::string_view t) {
    return IsKeyword(TKeywordTable::ControlWords, t);
}

}  // namespace zt
