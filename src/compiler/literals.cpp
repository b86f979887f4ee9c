// Literals ("ab" characters, $hex, %binary, decimal integers, floats as IEEE single bit
// patterns; "_" separates digits) and the string words ." S" ,".
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "compiler/project.h"
#include "util/text.h"

namespace zt {

namespace {

std::string WithoutUnderscores(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '_') out.push_back(c);
    return out;
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    return out + "'";
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// [+|-] digits
std::optional<std::int64_t> ParseDecimalInteger(const std::string& text) {
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j)
        if (!IsDigit(text[j])) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t j = i; j < text.size(); ++j) {
        value = value * 10 + (text[j] - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (text[0] == '-') value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return value;
}

// [+|-] digits [. digits] [e [+|-] digits], at least one digit before the exponent
bool IsFloatText(const std::string& text) {
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == text.size();
}

}  // namespace

bool TZT4File::ParseLiteralToken() {
    const std::string& t = Token;
    LiteralValue = 0;
    std::uint64_t value = 0;
    if (t[0] == '"') {
        if (t.size() == 1) return true;
        if (t.size() > 6 || t.back() != '"') {
            ReportWarning(Quoted(t) + " is not a valid string literal.");
            return false;
        }
        for (std::size_t i = 1; i + 1 < t.size(); ++i)
            value = value * 256 + static_cast<unsigned char>(t[i]);
        LiteralValue = static_cast<std::int64_t>(value);
        return true;
    }
    if (t[0] == '$') {
        for (char c : UpperCase(WithoutUnderscores(t.substr(1)))) {
            int digit = IsDigit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (digit < 0) {
                ReportWarning(t + " is not a valid hexadecimal literal.");
                return false;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        LiteralValue = static_cast<std::int64_t>(value);
        return true;
    }
    if (t[0] == '%') {
        for (char c : WithoutUnderscores(t.substr(1))) {
            if (c != '0' && c != '1') {
                ReportWarning(t + " is not a valid boolean literal.");
                return false;
            }
            value = value * 2 + static_cast<unsigned>(c - '0');
        }
        LiteralValue = static_cast<std::int64_t>(value);
        return true;
    }
    std::string text = WithoutUnderscores(t);
    if (auto integer = ParseDecimalInteger(text)) {
        LiteralValue = *integer;
        return true;
    }
    if (!IsFloatText(text)) return false;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    double d = 0;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), d);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d) ||
        std::fabs(d) > static_cast<double>(FLT_MAX)) {
        ReportWarning(t + " is out of range for a single-precision float literal.");
        return false;
    }
    LiteralValue = std::bit_cast<std::uint32_t>(static_cast<float>(d));
    return true;
}

// literal -> (LIT16) low16 | (LIT32) low16 high16
void TZT4File::CompileLiteral() {
    auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(LiteralValue));
    auto bits = static_cast<std::uint32_t>(v);
    if (v >= -32768 && v <= 32767) {
        CompileRequired("(LIT16)");
        Project.Emit(static_cast<std::uint16_t>(bits & 0xFFFF), Line);
    } else {
        CompileRequired("(LIT32)");
        Project.Emit(static_cast<std::uint16_t>(bits & 0xFFFF), Line);
        Project.Emit(static_cast<std::uint16_t>(bits >> 16), Line);
    }
}

// ." text" -> (.") counted | S" text" -> (S") counted | ," text" -> counted
void TZT4File::CompileString(const std::string& stringWord, const std::string& text) {
    if (text.empty()) {
        ReportWarning("Empty string was eliminated!");
        return;
    }
    if (text.size() >= 256) {
        ReportError("Strings are limited to 255 characters!");
        return;
    }
    if (stringWord == ".\"")
        CompileRequired("(.\")");
    else if (stringWord == "S\"")
        CompileRequired("(S\")");
    Project.EmitString(text, Line);
}

}  // namespace zt
