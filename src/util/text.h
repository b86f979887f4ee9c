// Small text helpers over single-byte (code page 1252) strings.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// Characters before the first `sep`; empty when `sep` does not occur.
std::string TextBefore(std::string_view text, std::string_view sep);
// Characters after the first `sep`; when `sep` does not occur, the text from
// (1-based) position length-of-sep on, which is the whole text for a one-character sep.
std::string TextAfter(std::string_view text, std::string_view sep);
// Text padded with blanks to at least `width` characters.
std::string PadRight(std::string_view text, std::size_t width);
// True when only characters with codes 0..32 remain after trimming.
bool IsBlank(std::string_view text);
// Removes leading and trailing characters with codes 0..32.
std::string Trim(std::string_view text);
// `text` as a message shows it: at most `most` characters, a longer one cut short with "...".
std::string ShortForMessage(std::string_view text, std::size_t most);

std::string UpperCase(std::string_view text);           // ASCII letters only
std::string LowerCase(std::string_view text);           // ASCII letters only
bool SameText(std::string_view a, std::string_view b);  // ASCII case-insensitive equality
bool StartsWithText(std::string_view text, std::string_view prefix);  // case-insensitive

// The extension of a path including its dot ("" when none), and the path with it replaced.
std::string ExtractFileExt(std::string_view path);
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string ExtractFileName(std::string_view path);
std::string ExtractFileDir(std::string_view path);  // without the trailing separator

inline bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace zt
