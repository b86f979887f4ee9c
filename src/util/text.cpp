// Small text helpers over single-byte strings.
#include "util/text.h"

#include <algorithm>

namespace zt {

namespace {
// Every byte up to the space counts as blank, tab, CR, LF and NUL among them; the unsigned cast
// keeps bytes from 128 up from counting.
bool IsBlankChar(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
// Only ASCII letters change, so bytes from 128 up pass through unchanged.
char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
char LowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Scans from the end for the last character IsPathSeparator accepts; npos when none.
std::size_t LastSeparator(std::string_view path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1])) return i - 1;
    return std::string_view::npos;
}
}  // namespace

// Empty when `sep` does not occur, not the whole text.
std::string TextBefore(std::string_view text, std::string_view sep) {
    std::size_t p = text.find(sep);
    return p == std::string_view::npos ? std::string() : std::string(text.substr(0, p));
}

std::string TextAfter(std::string_view text, std::string_view sep) {
    std::size_t p = text.find(sep);
    // Takes what follows the first occurrence: "a=b=c" with "=" gives "b=c".
    if (p != std::string_view::npos) return std::string(text.substr(p + sep.size()));
    std::size_t from = sep.empty() ? 0 : sep.size() - 1;
    return from >= text.size() ? std::string() : std::string(text.substr(from));
}

std::string PadRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsBlankChar);
}

std::string ShortForMessage(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    // The result can be three characters longer than `most`: "abcdef" with 4 gives "abcd...".
    return std::string(text.substr(0, most)) + "...";
}

std::string Trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlankChar(text[b])) ++b;
    while (e > b && IsBlankChar(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperChar(c);
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerChar(c);
    return out;
}

// Texts of different lengths never match; otherwise each byte pair is compared after ASCII
// upper-casing.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

std::string ExtractFileExt(std::string_view path) {
    std::size_t dot = path.rfind('.');
    std::size_t sep = LastSeparator(path);
    // A dot before the last separator belongs to a folder name, so "a.b/c" has no extension;
    // otherwise the last dot counts, "x.tar.gz" giving ".gz".
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return {};
    return std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    // "dir/b.txt" with ".bak" gives "dir/b.bak"; a path without an extension just gets `ext`
    // appended.
    std::string stem(path.substr(0, path.size() - ExtractFileExt(path).size()));
    return stem + std::string(ext);
}

std::string ExtractFileName(std::string_view path) {
    std::size_t sep = LastSeparator(path);
    // With no separator the whole path is the file name.
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string ExtractFileDir(std::string_view path) {
    std::size_t sep = LastSeparator(path);
    // No separator gives an empty folder; "/x" also gives an empty one, since the separator at
    // index 0 is dropped.
    return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep));
}

}  // namespace zt
