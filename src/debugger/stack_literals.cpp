// Stack entry forms and literals.
#include "debugger/stack_literals.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "debugger/hex_text.h"
#include "util/text.h"

namespace zt {

namespace {

// NaN and the infinities get fixed words. Finite values are widened to double and printed with
// %.15g, which shows the float's exact binary value: 0.1f prints as 0.100000001490116, not 0.1.
std::string FloatText(float f) {
    if (std::isnan(f)) return "NAN";
    if (std::isinf(f)) return f > 0 ? "INF" : "-INF";
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", static_cast<double>(f));
    return text;
}

// Takes the four bytes from the highest to the lowest and drops every byte up to 32 (spaces and
// control bytes). For example, 0x41420043 shows as "ABC".
std::string CharsText(std::uint32_t v) {
    std::string out = "\"";
    for (int shift = 24; shift >= 0; shift -= 8) {
        auto c = static_cast<unsigned char>(v >> shift);
        if (c > 32) out.push_back(static_cast<char>(c));
    }
    return out + "\"";
}

std::string WithoutGroups(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '_') out.push_back(c);
    return out;
}

TLiteral Error(std::string text) {
    return {std::nullopt, std::move(text)};
}

// Only the low 32 bits are kept and read as signed, so the pattern 0xFFFFFFFF becomes -1.
TLiteral Value(std::uint64_t pattern) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern)), {}};
}

// A single quote inside the text is doubled, so it can be told apart from the closing quote.
std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// The caller has already checked the opening quote. A total length of 2 to 6 allows zero to four
// characters before the closing quote. They are packed first-character-highest, so "AB" becomes
// 0x4142 and "" becomes 0.
TLiteral StringLiteral(std::string_view text) {
    if (text.size() < 2 || text.size() > 6 || text.back() != '"')
        return Error(Quoted(text) + " is not a valid string literal.");
    std::uint32_t v = 0;
    for (char c : text.substr(1, text.size() - 2)) v = (v << 8) | static_cast<unsigned char>(c);
    return Value(v);
}

// Digits in `base` (16 or 2) after the prefix; at most 32 significant bits.
TLiteral BaseLiteral(std::string_view text, int base, const char* errorTail) {
    // The prefix character is skipped and the underscores are removed before parsing. Any sign,
    // trailing junk, empty digits or a value above 32 bits is rejected. For example, $1_0000_0000
    // is 0x100000000 and fails.
    std::string digits = WithoutGroups(text.substr(1));
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
    if (digits.empty() || digits[0] == '-' || digits[0] == '+' || ec != std::errc() ||
        end != digits.data() + digits.size() || v > 0xFFFFFFFFu)
        return Error(std::string(text) + errorTail);
    return Value(v);
}

// An integer is tried first, in the range INT32_MIN..UINT32_MAX, so "-1" and "4294967295" give the
// same pattern 0xFFFFFFFF. Anything else is tried as a float, and its bit pattern is stored, so
// "1.5" gives 0x3FC00000.
TLiteral NumberLiteral(std::string_view text) {
    std::string digits = WithoutGroups(text);
    const char* first = digits.data();
    const char* last = first + digits.size();
    // A leading '+' is stepped over here, because from_chars takes only '-' as a sign.
    if (!digits.empty() && digits[0] == '+') ++first;
    std::int64_t whole = 0;
    auto [end, ec] = std::from_chars(first, last, whole);
    if (ec == std::errc() && end == last && whole >= INT32_MIN && whole <= UINT32_MAX)
        return Value(static_cast<std::uint64_t>(whole));
    float f = 0;
    auto [fend, fec] = std::from_chars(first, last, f);
    if (first != last && fec == std::errc() && fend == last)
        return Value(std::bit_cast<std::uint32_t>(f));
    return Error(std::string(text) + " is not a valid number.");
}

}  // namespace

std::string FormatEntry(std::int32_t value, TEntryForm form) {
    auto v = static_cast<std::uint32_t>(value);
    switch (form) {
        case TEntryForm::Hex:
            return "$" + Hex8(v);
        case TEntryForm::Chars:
            return CharsText(v);
        case TEntryForm::Float:
            return FloatText(std::bit_cast<float>(v));
        // Decimal leaves the switch and prints the signed value, so 0xFFFFFFFF shows as -1.
        case TEntryForm::Decimal:
            break;
    }
    return std::to_string(value);
}

TLiteral ParseLiteral(std::string_view typed) {
    // Surrounding blanks are trimmed first. The first character then picks the form: '"' for
    // characters, '$' for hex, '%' for binary, and anything else for decimal or float.
    std::string trimmed = Trim(typed);
    std::string_view text = trimmed;
    if (!text.empty() && text[0] == '"') return StringLiteral(text);
    if (!text.empty() && text[0] == '$')
        return BaseLiteral(text, 16, " is not a valid hexadecimal literal.");
    if (!text.empty() && text[0] == '%')
        return BaseLiteral(text, 2, " is not a valid boolean literal.");
    return NumberLiteral(text);
}

}  // namespace zt
